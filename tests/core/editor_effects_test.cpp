#include <gtest/gtest.h>

#include <cstring>

#include "editor_fixture.h"

namespace qm {
namespace {

using EffectsTest = test::EditorTest;

// ---- Text merge ----

TEST_F(EffectsTest, TextMergesOnlyExactlyBlackPixelsThroughTheNormalPen) {
    ViewPicture text;
    text.Pixels.fill(ToViewPixel(0xFFFFFF));
    text.At(10, 20) = ToViewPixel(0);
    text.At(11, 20) = 0x00000000;             // black whatever the high byte
    text.At(12, 20) = ToViewPixel(0x010101);  // smoothed edge: not merged
    const int undo = e->NormalUndo.Count;
    e->NormalPen.Ink = 2;
    e->TextOK(text);
    EXPECT_EQ(NormalPixel(10, 20), 1);
    EXPECT_EQ(NormalPixel(11, 20), 1);
    EXPECT_EQ(NormalPixel(12, 20), 0);
    EXPECT_EQ(e->NormalUndo.Count, undo + 1);
    EXPECT_EQ(e->NormalScreen.Attributes[2 * 32 + 1], 2);  // cell (1, 2) took the pen
    EXPECT_EQ(e->NormalScreen.Attributes[0], 0);           // untouched cells stay

    e->NormalPen.PenMode = 1;  // DEL cuts the letters out
    e->TextOK(text);
    EXPECT_EQ(NormalPixel(10, 20), 0);
    EXPECT_EQ(e->NormalUndo.Count, undo + 2);
}

TEST_F(EffectsTest, EmptyTextStillRecordsOneSnapshot) {
    ViewPicture white;
    white.Pixels.fill(ToViewPixel(0xFFFFFF));
    e->TextOK(white);
    EXPECT_EQ(e->NormalUndo.Count, 1);
    for (auto b : e->NormalScreen.Bitmap) ASSERT_EQ(b, 0);
}

TEST_F(EffectsTest, TextAfterARightButtonStrokeClearsWhateverThePenMode) {
    e->NormalPlanes.PixelPlane[20 * 256 + 10] = 1;
    Click(100, 100, ButtonRight);
    ViewPicture text;
    text.Pixels.fill(ToViewPixel(0xFFFFFF));
    text.At(10, 20) = ToViewPixel(0);
    e->TextOK(text);
    EXPECT_EQ(NormalPixel(10, 20), 0);
}

TEST_F(EffectsTest, TextInFlashColorLeavesTheShownPictureAlone) {
    e->SetEditMode(EditMode::Flash);
    const ViewPicture edit = e->EditPicture, preview = e->PreviewPicture;
    ViewPicture text;
    text.Pixels.fill(0);  // all black: every cell changes
    e->NormalPen.Paper = 2;
    e->TextOK(text);
    EXPECT_EQ(edit.Pixels, e->EditPicture.Pixels);
    EXPECT_EQ(preview.Pixels, e->PreviewPicture.Pixels);
    EXPECT_EQ(e->NormalScreen.Bitmap[100], 0xFF);
    e->SetEditMode(EditMode::Normal);
    EXPECT_EQ(e->EditPicture.ColourAt(3, 3), e->Palette.PaletteColour(7));
}

// ---- Chunking the Normal screen ----

TEST_F(EffectsTest, ChunkingKeepsColoursAndRecordsOneSnapshotPerRun) {
    for (int i = 0; i < 768; ++i) e->NormalPlanes.AttrPlane[i] = i & 0x7F;
    e->NormalPlanes.PixelPlane[0 * 256 + 1] = 1;  // top-right of the first 2x2 block
    for (int x = 0; x < 256; ++x) e->NormalPlanes.PixelPlane[100 * 256 + x] = 1;
    e->CommitNormal();
    const auto attributes = e->NormalScreen.Attributes;

    e->TakeChanges();
    e->ChunkNormal2x2();
    EXPECT_EQ(e->NormalUndo.Count, 1);
    EXPECT_EQ(NormalPixel(0, 0), 1);
    EXPECT_EQ(NormalPixel(1, 0), 0);
    EXPECT_EQ(attributes, e->NormalScreen.Attributes);
    EXPECT_TRUE(e->TakeChanges().FullRender);
    EXPECT_EQ(e->NormalScreen.Bitmap[0], 0x80);

    e->ChunkNormal4x4();
    EXPECT_EQ(e->NormalUndo.Count, 2);
    EXPECT_EQ(attributes, e->NormalScreen.Attributes);
}

TEST_F(EffectsTest, ChunkingLeavesFullScreensAloneAndWorksOnNormalFromAnyMode) {
    for (int fill : {0, 1}) {
        e->NormalPlanes.PixelPlane.fill(fill);
        e->CommitNormal();
        const ScreenImage before = e->NormalScreen;
        e->EditMode = EditMode::Ifli;
        e->ChunkNormal2x2();
        e->ChunkNormal4x4();
        EXPECT_EQ(0, std::memcmp(&before, &e->NormalScreen, sizeof before)) << fill;
        EXPECT_EQ(e->IfliUndo.Count, 0);
    }
    EXPECT_EQ(e->NormalUndo.Count, 4);
}

}  // namespace
}  // namespace qm
