#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "core/editor.h"
#include "mode_printer.h"

namespace qm::testing {

// An editor started as the program starts it, working in a folder of its own, Autosave off.
class EditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> serial{0};
        dir_ = std::filesystem::temp_directory_path() /
               ("quillmark-core3-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
        std::filesystem::create_directories(dir_);
        e = std::make_unique<Editor>(dir_.string());
        e->Autosave = 0;
        e->FormCreate();
        e->TakeChanges();
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    void Click(int x, int y, int button = ButtonLeft, unsigned shift = 0) {
        e->Image2MouseDown(button, shift, x, y);
        e->Image2MouseUp(button, shift, x, y);
    }

    int NormalPixel(int x, int y) const { return e->NormalPlanes.PixelPlane[y * 256 + x]; }

    std::unique_ptr<Editor> e;

private:
    std::filesystem::path dir_;
};

}  // namespace qm::testing
