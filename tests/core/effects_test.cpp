#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "core/convert/chunking.h"
#include "core/edit/brush_patterns.h"
#include "core/render/enlargement.h"
#include "editor_fixture.h"

namespace qm {
namespace {

using EffectsTest = testing::EditorTest;

int InkIn(const PixelPlaneArray& p, int x0, int y0, int size) {
    int n = 0;
    for (int y = y0; y < y0 + size; ++y)
        for (int x = x0; x < x0 + size; ++x) n += p[y * 256 + x];
    return n;
}

int InkTotal(const PixelPlaneArray& p) {
    int n = 0;
    for (int v : p) n += v;
    return n;
}

// ---- Import result into the Normal screen ----

TEST_F(EffectsTest, ApplyImportWritesTheNormalScreenWithThePenColours) {
    e->EditMode = EditMode::Giga;
    e->GigaPlanes1.PixelPlane[5] = 1;
    e->CommitGiga();
    const GigaImage giga = e->GigaScreens;
    const int undo = e->NormalUndo.Count;
    e->NormalPen.Ink = 3, e->NormalPen.Paper = 5, e->NormalPen.Bright = 1;
    e->NormalPen.InkTransp = e->NormalPen.PaperTransp = e->NormalPen.BrightTransp = 1;

    BwPicture result{};
    result[0] = 1;                  // pixel (0, 0) white: ink
    result[191 * 256 + 255] = 255;  // any value above 0 counts
    e->TakeChanges();
    e->ApplyImport(result);

    EXPECT_EQ(e->NormalScreen.Bitmap[0], 0x80);
    EXPECT_EQ(e->NormalScreen.Bitmap[6143], 0x01);
    for (auto a : e->NormalScreen.Attributes) ASSERT_EQ(a, 64 + 5 * 8 + 3);
    EXPECT_EQ(e->NormalPlanes.ColourPlane[0], e->Palette.PaletteColour(8 + 3));
    EXPECT_EQ(e->NormalPlanes.ColourPlane[1], e->Palette.PaletteColour(8 + 5));
    EXPECT_EQ(e->NormalUndo.Count, undo);  // no undo step
    EXPECT_EQ(0, std::memcmp(&giga, &e->GigaScreens, sizeof giga));
    EXPECT_TRUE(e->TakeChanges().FullRender);
    e->SetEditMode(EditMode::Normal);
    EXPECT_EQ(e->EditPicture.ColourAt(0, 0), e->Palette.PaletteColour(11));
}

TEST_F(EffectsTest, ApplyImportOfAllBlackClearsEveryPixelToPaper) {
    e->NormalPlanes.PixelPlane.fill(1);
    e->ApplyImport(BwPicture{});
    for (auto b : e->NormalScreen.Bitmap) ASSERT_EQ(b, 0);
    for (auto a : e->NormalScreen.Attributes) ASSERT_EQ(a, 7);  // start-up pen
}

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

// ---- Chunking ----

TEST(ChunkingTest, TwoByTwoBlocksFollowTheirInkCount) {
    // Pixels set in the block at (2, 2), as TL TR BL BR, and the block afterwards.
    struct {
        const char* before;
        const char* after;
    } cases[] = {
        {"0000", "0000"}, {"0100", "1000"}, {"0001", "1000"}, {"1000", "1000"}, {"1100", "1001"},
        {"0110", "1001"}, {"1110", "1101"}, {"0111", "1101"}, {"1111", "1111"},
    };
    auto write = [](PixelPlaneArray& p, const char* bits) {
        p[2 * 256 + 2] = bits[0] - '0', p[2 * 256 + 3] = bits[1] - '0';
        p[3 * 256 + 2] = bits[2] - '0', p[3 * 256 + 3] = bits[3] - '0';
    };
    auto read = [](const PixelPlaneArray& p) {
        std::string s;
        for (int i : {2 * 256 + 2, 2 * 256 + 3, 3 * 256 + 2, 3 * 256 + 3}) s += char('0' + p[i]);
        return s;
    };
    auto p = std::make_unique<PixelPlaneArray>();
    for (const auto& c : cases) {
        p->fill(0);
        write(*p, c.before);
        Chunk2x2(*p);
        EXPECT_EQ(read(*p), c.after) << c.before;
        EXPECT_EQ(InkTotal(*p) - InkIn(*p, 2, 2, 2), 0);  // other blocks stay empty
        Chunk2x2(*p);
        EXPECT_EQ(read(*p), c.after) << "second run of " << c.before;
    }
}

TEST(ChunkingTest, FourByFourBlocksBecomeBrushPatterns) {
    const int inkAfter[17] = {0, 1, 2, 3, 3, 4, 4, 8, 8, 12, 12, 13, 13, 14, 14, 15, 16};
    auto p = std::make_unique<PixelPlaneArray>();
    for (int n = 0; n <= 16; ++n) {
        p->fill(0);
        for (int k = 0; k < n; ++k) (*p)[(8 + k / 4) * 256 + 12 + k % 4] = 1;  // block (3, 2)
        Chunk4x4(*p);
        EXPECT_EQ(InkIn(*p, 12, 8, 4), inkAfter[n]) << n;
        EXPECT_EQ(InkTotal(*p), inkAfter[n]) << n;
    }
    // A block of 8 becomes the checkerboard, anchored like the brush.
    p->fill(0);
    for (int k = 0; k < 8; ++k) (*p)[(4 + k / 4) * 256 + 4 + k % 4] = 1;
    Chunk4x4(*p);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ((*p)[(4 + r) * 256 + 4 + c], BrushPatterns[5][r * 4 + c]) << r << c;
    EXPECT_EQ((*p)[4 * 256 + 5], 1);
    EXPECT_EQ((*p)[4 * 256 + 4], 0);
}

TEST(ChunkingTest, TwelveInkClimbsToFourteenAndStays) {
    auto p = std::make_unique<PixelPlaneArray>();
    p->fill(0);
    for (int k = 0; k < 12; ++k) (*p)[(k / 4) * 256 + k % 4] = 1;
    const int expected[] = {13, 14, 14};
    for (int run : expected) {
        Chunk4x4(*p);
        EXPECT_EQ(InkIn(*p, 0, 0, 4), run);
    }
}

TEST_F(EffectsTest, ChunkingKeepsColoursAndRecordsOneSnapshotPerRun) {
    for (int i = 0; i < 768; ++i) e->NormalPlanes.AttrPlane[i] = i & 0x7F;
    e->NormalPlanes.PixelPlane[0 * 256 + 1] = 1;  // top-right of the first 2x2 block
    for (int x = 0; x < 256; ++x) e->NormalPlanes.PixelPlane[100 * 256 + x] = 1;
    e->CommitNormal();
    const auto attributes = e->NormalScreen.Attributes;

    e->TakeChanges();
    e->UC1Click();
    EXPECT_EQ(e->NormalUndo.Count, 1);
    EXPECT_EQ(NormalPixel(0, 0), 1);
    EXPECT_EQ(NormalPixel(1, 0), 0);
    EXPECT_EQ(attributes, e->NormalScreen.Attributes);
    EXPECT_TRUE(e->TakeChanges().FullRender);
    EXPECT_EQ(e->NormalScreen.Bitmap[0], 0x80);

    e->Chunking4x41Click();
    EXPECT_EQ(e->NormalUndo.Count, 2);
    EXPECT_EQ(attributes, e->NormalScreen.Attributes);
}

TEST_F(EffectsTest, ChunkingLeavesFullScreensAloneAndWorksOnNormalFromAnyMode) {
    for (int fill : {0, 1}) {
        e->NormalPlanes.PixelPlane.fill(fill);
        e->CommitNormal();
        const ScreenImage before = e->NormalScreen;
        e->EditMode = EditMode::Ifli;
        e->UC1Click();
        e->Chunking4x41Click();
        EXPECT_EQ(0, std::memcmp(&before, &e->NormalScreen, sizeof before)) << fill;
        EXPECT_EQ(e->IfliUndo.Count, 0);
    }
    EXPECT_EQ(e->NormalUndo.Count, 4);
}

// ---- Enlargement ----

TEST(EnlargementTest, FilteringBlendsTowardsTheRightAndLowerNeighbours) {
    ViewPicture s;
    s.Pixels.fill(ToViewPixel(0));
    s.At(10, 10) = ToViewPixel(0xFFFFFF);
    auto out = std::make_unique<LargePicture>();
    Enlarge(s, true, *out);
    EXPECT_EQ(out->At(20, 20), ToViewPixel(0xFFFFFF));
    EXPECT_EQ(out->At(21, 20), ToViewPixel(0x7F7F7F));
    EXPECT_EQ(out->At(20, 21), ToViewPixel(0x7F7F7F));
    EXPECT_EQ(out->At(21, 21), ToViewPixel(0x3F3F3F));
    // The block to its left mixes towards it.
    EXPECT_EQ(out->At(19, 20), ToViewPixel(0x7F7F7F));
    EXPECT_EQ(out->At(18, 20), ToViewPixel(0));
}

TEST(EnlargementTest, DiagonalIsRoundedTwice) {
    ViewPicture s;
    s.Pixels.fill(ToViewPixel(0));
    s.At(0, 0) = ToViewPixel(0x010203);
    s.At(1, 0) = ToViewPixel(0x000000);
    s.At(0, 1) = ToViewPixel(0x030303);
    s.At(1, 1) = ToViewPixel(0x010101);
    auto out = std::make_unique<LargePicture>();
    Enlarge(s, true, *out);
    // mix(p, r) = 000101, mix(d, b) = 020202, mixed again = 010101
    EXPECT_EQ(out->At(1, 1), ToViewPixel(0x010101));
    EXPECT_EQ(out->At(1, 0), ToViewPixel(0x000101));
}

TEST(EnlargementTest, LastColumnAndRowUseThePixelForMissingNeighbours) {
    ViewPicture s;
    s.Pixels.fill(ToViewPixel(0));
    s.At(255, 100) = ToViewPixel(0xFFFFFF);  // black below it
    s.At(100, 191) = ToViewPixel(0xFFFFFF);  // black right of it
    s.At(255, 191) = ToViewPixel(0x808080);
    auto out = std::make_unique<LargePicture>();
    Enlarge(s, true, *out);
    EXPECT_EQ(out->At(511, 200), ToViewPixel(0xFFFFFF));
    EXPECT_EQ(out->At(510, 201), ToViewPixel(0x7F7F7F));
    EXPECT_EQ(out->At(511, 201), ToViewPixel(0xBFBFBF));
    EXPECT_EQ(out->At(200, 383), ToViewPixel(0xFFFFFF));
    EXPECT_EQ(out->At(201, 382), ToViewPixel(0x7F7F7F));
    EXPECT_EQ(out->At(201, 383), ToViewPixel(0xBFBFBF));
    for (int x : {510, 511})
        for (int y : {382, 383}) EXPECT_EQ(out->At(x, y), ToViewPixel(0x808080));
}

TEST(EnlargementTest, PlainEnlargementRepeatsEveryPixel) {
    ViewPicture s;
    for (int i = 0; i < ScreenPixels; ++i) s.Pixels[i] = ToViewPixel(i * 2654435761u);
    auto out = std::make_unique<LargePicture>();
    Enlarge(s, false, *out);
    for (int y = 0; y < 384; ++y)
        for (int x = 0; x < 512; ++x) ASSERT_EQ(out->At(x, y), s.At(x / 2, y / 2)) << x << "," << y;
}

}  // namespace
}  // namespace qm
