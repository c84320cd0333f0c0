#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "core/editor.h"
#include "mode_printer.h"
#include "temp_dir.h"

namespace qm::test {

// An editor started in its own temporary working folder (no palette.dat: the default palette),
// with the start-up's changes and messages already taken.
class EditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        editor = std::make_unique<Editor>(dir.Path());
        editor->FormCreate();
        ASSERT_TRUE(editor->TakeChanges().Messages.empty());
    }

    // A file of random bytes in the test's folder.
    std::string RandomFile(const std::string& name, std::size_t size, unsigned seed) {
        WriteBytes(dir / name, RandomBytes(size, seed));
        return dir / name;
    }

    // Sets one pixel in the planes as a stroke would, without committing.
    static void Scribble(ScreenPlanes& planes, int x, int y, int attribute) {
        planes.PixelPlane[y * 256 + x] = 1;
        planes.AttrPlane[(y / 8) * 32 + x / 8] = attribute;
    }

    TempDir dir;
    std::unique_ptr<Editor> editor;
    Editor& e() { return *editor; }
};

}  // namespace qm::test
