#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/editor.h"
#include "core/formats/screen_kinds.h"
#include "file_bytes.h"
#include "mode_printer.h"
#include "temp_dir.h"
#include "editor_access.h"

namespace qm::test {

// An editor started as the program starts it (Autosave on, no palette.dat: the default palette)
// in a temporary working folder of its own, with the start-up's changes already taken.
class EditorTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Start().Messages.empty()); }

    // Starts a new editor in the test's folder, as the program does, and returns what the
    // start-up changed and reported. The editor before it goes without ending its session, as
    // in a crash.
    EditorChanges Start() {
        e.reset();
        e = std::make_unique<Editor>(dir.Path());
        e->Start();
        return e->TakeChanges();
    }

    // A press and release of one button at a picture pixel.
    void Click(int x, int y, int button = ButtonLeft, unsigned shift = 0) {
        e->PressOnView(button, shift, x, y);
        e->ReleaseOnView(button, shift, x, y);
    }

    int NormalPixel(int x, int y) const { return NormalDoc(e).Planes[0].PixelPlane[y * 256 + x]; }

    // A file of random bytes in the test's folder.
    std::string RandomFile(const std::string& name, std::size_t size, unsigned seed) {
        WriteBytes(dir / name, RandomBytes(size, seed));
        return dir / name;
    }

    // What Save screen writes under the name, in the current mode.
    Bytes Saved(const std::string& path) {
        EXPECT_TRUE(e->SaveScreen(path));
        return ReadBytes(path);
    }

    // A file's bytes read as a picture of the kind; a blank one, and a failure, if they are not.
    static SpectrumPicture PictureIn(const Bytes& bytes, ScreenKind kind) {
        ReadResult read = ReadPicture(bytes, kind);
        EXPECT_TRUE(read.Picture) << read.Error;
        return read.Picture ? *read.Picture : BlankPicture(kind);
    }

    // Sets one pixel in the planes as a stroke would, without committing.
    static void Scribble(ScreenPlanes& planes, int x, int y, int attribute) {
        planes.PixelPlane[y * 256 + x] = 1;
        planes.AttrPlane[(y / 8) * 32 + x / 8] = attribute;
    }

    TempDir dir;
    std::unique_ptr<Editor> e;
};

}  // namespace qm::test
