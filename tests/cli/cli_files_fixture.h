#pragma once
#include <gtest/gtest.h>

#include <string>

#include "file_bytes.h"
#include "temp_dir.h"

namespace qm::test {

// A command-line test with a fresh folder for the files it runs the commands on.
class CliFilesTest : public ::testing::Test {
protected:
    // Writes the file into the folder; returns its path.
    std::string Write(const std::string& name, const Bytes& bytes) {
        WriteBytes(dir / name, bytes);
        return dir / name;
    }
    std::string Write(const std::string& name, std::size_t size, unsigned seed) {
        return Write(name, RandomBytes(size, seed));
    }
    TempDir dir;
};

}  // namespace qm::test
