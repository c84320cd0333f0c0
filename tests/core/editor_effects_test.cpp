#include <gtest/gtest.h>

#include <cstring>

#include "editor_fixture.h"
#include "editor_access.h"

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
    const int undo = NormalDoc(e).UndoCount();
    NormalDoc(e).Pens[0].Ink = 2;
    e->TextOK(text);
    EXPECT_EQ(NormalPixel(10, 20), 1);
    EXPECT_EQ(NormalPixel(11, 20), 1);
    EXPECT_EQ(NormalPixel(12, 20), 0);
    EXPECT_EQ(NormalDoc(e).UndoCount(), undo + 1);
    EXPECT_EQ(NormalDoc(e).Image.Screen1.Attributes[2 * 32 + 1], 2);  // cell (1, 2) took the pen
    EXPECT_EQ(NormalDoc(e).Image.Screen1.Attributes[0], 0);           // untouched cells stay

    NormalDoc(e).Pens[0].PenMode = 1;  // DEL cuts the letters out
    e->TextOK(text);
    EXPECT_EQ(NormalPixel(10, 20), 0);
    EXPECT_EQ(NormalDoc(e).UndoCount(), undo + 2);
}

TEST_F(EffectsTest, EmptyTextStillRecordsOneSnapshot) {
    ViewPicture white;
    white.Pixels.fill(ToViewPixel(0xFFFFFF));
    e->TextOK(white);
    EXPECT_EQ(NormalDoc(e).UndoCount(), 1);
    for (auto b : NormalDoc(e).Image.Screen1.Bitmap) ASSERT_EQ(b, 0);
}

TEST_F(EffectsTest, TextAfterARightButtonStrokeClearsWhateverThePenMode) {
    NormalDoc(e).Planes[0].PixelPlane[20 * 256 + 10] = 1;
    Click(100, 100, ButtonRight);
    ViewPicture text;
    text.Pixels.fill(ToViewPixel(0xFFFFFF));
    text.At(10, 20) = ToViewPixel(0);
    e->TextOK(text);
    EXPECT_EQ(NormalPixel(10, 20), 0);
}

TEST_F(EffectsTest, TextInFlashColorLeavesTheShownPictureAlone) {
    e->SetEditMode(EditMode::Flash);
    const ViewPicture edit = e->EditView(), preview = e->PreviewView();
    ViewPicture text;
    text.Pixels.fill(0);  // all black: every cell changes
    NormalDoc(e).Pens[0].Paper = 2;
    e->TextOK(text);
    EXPECT_EQ(edit.Pixels, e->EditView().Pixels);
    EXPECT_EQ(preview.Pixels, e->PreviewView().Pixels);
    EXPECT_EQ(NormalDoc(e).Image.Screen1.Bitmap[100], 0xFF);
    e->SetEditMode(EditMode::Normal);
    EXPECT_EQ(e->EditView().ColourAt(3, 3), SpaceOf(e).Palette.PaletteColour(7));
}

// ---- Chunking the Normal screen ----

TEST_F(EffectsTest, ChunkingKeepsColoursAndRecordsOneSnapshotPerRun) {
    for (int i = 0; i < 768; ++i) NormalDoc(e).Planes[0].AttrPlane[i] = i & 0x7F;
    NormalDoc(e).Planes[0].PixelPlane[0 * 256 + 1] = 1;  // top-right of the first 2x2 block
    for (int x = 0; x < 256; ++x) NormalDoc(e).Planes[0].PixelPlane[100 * 256 + x] = 1;
    CommitMode(e, qm::EditMode::Normal);
    const auto attributes = NormalDoc(e).Image.Screen1.Attributes;

    e->TakeChanges();
    e->ChunkNormal2x2();
    EXPECT_EQ(NormalDoc(e).UndoCount(), 1);
    EXPECT_EQ(NormalPixel(0, 0), 1);
    EXPECT_EQ(NormalPixel(1, 0), 0);
    EXPECT_EQ(attributes, NormalDoc(e).Image.Screen1.Attributes);
    EXPECT_TRUE(e->TakeChanges().FullRender);
    EXPECT_EQ(NormalDoc(e).Image.Screen1.Bitmap[0], 0x80);

    e->ChunkNormal4x4();
    EXPECT_EQ(NormalDoc(e).UndoCount(), 2);
    EXPECT_EQ(attributes, NormalDoc(e).Image.Screen1.Attributes);
}

TEST_F(EffectsTest, ChunkingLeavesFullScreensAloneAndWorksOnNormalFromAnyMode) {
    for (int fill : {0, 1}) {
        NormalDoc(e).Planes[0].PixelPlane.fill(fill);
        CommitMode(e, qm::EditMode::Normal);
        const ScreenImage before = NormalDoc(e).Image.Screen1;
        SpaceOf(e).Mode = EditMode::Ifli;
        e->ChunkNormal2x2();
        e->ChunkNormal4x4();
        EXPECT_EQ(0, std::memcmp(&before, &NormalDoc(e).Image.Screen1, sizeof before)) << fill;
        EXPECT_EQ(IfliDoc(e).UndoCount(), 0);
    }
    EXPECT_EQ(NormalDoc(e).UndoCount(), 4);
}

}  // namespace
}  // namespace qm
