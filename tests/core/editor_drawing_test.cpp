#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>

#include "core/render/colour_rules.h"
#include "editor_fixture.h"
#include "editor_access.h"

namespace qm {
namespace {

using DrawingTest = test::EditorTest;

int CountInk(const ScreenPlanes& p) {
    int n = 0;
    for (int v : p.PixelPlane) n += v;
    return n;
}

// ---- Where a stamp plots ----

struct BrushCase {
    const char* name;
    int shape, size, x, y;  // pointer on Spectrum pixel (x, y)
    int expectedCount;
    std::function<bool(int, int)> plotted;  // which screen pixels the stamp must set
};

TEST_F(DrawingTest, StampPlotsThePatternInsideTheBrushSquare) {
    const BrushCase cases[] = {
        {"solid 1x1 plots the pixel under the pointer", 0, 1, 37, 21, 1,
         [](int x, int y) { return x == 37 && y == 21; }},
        {"checkerboard 4x4 plots odd x + y only", 5, 4, 40, 40, 8,
         [](int x, int y) { return x >= 40 && x < 44 && y >= 40 && y < 44 && (x + y) % 2 == 1; }},
        {"checkerboard is anchored to the screen, not the brush", 5, 4, 41, 40, 8,
         [](int x, int y) { return x >= 41 && x < 45 && y >= 40 && y < 44 && (x + y) % 2 == 1; }},
        {"pattern 4 at 8x8: even rows, odd columns", 4, 8, 81, 50, 16,
         [](int x, int y) {
             return x >= 81 && x < 89 && y >= 50 && y < 58 && y % 2 == 0 && x % 2;
         }},
        {"pattern 1 plots one pixel of each 4x4 block", 1, 4, 0, 0, 1,
         [](int x, int y) { return x == 3 && y == 0; }},
        {"3x3 at the bottom-right corner keeps the four pixels on screen", 0, 3, 254, 190, 4,
         [](int x, int y) { return x >= 254 && y >= 190; }},
        {"pattern 9 leaves out only x mod 4 = 0 on rows y mod 4 = 0", 9, 4, 8, 4, 15,
         [](int x, int y) { return x >= 8 && x < 12 && y >= 4 && y < 8 && !(x == 8 && y == 4); }},
    };
    for (const BrushCase& c : cases) {
        SCOPED_TRACE(c.name);
        Start();  // a fresh editor for each case
        e->SetBrushShape(c.shape);
        e->SetBrushSize(c.size);
        Click(c.x, c.y);
        EXPECT_EQ(CountInk(NormalDoc(e).Planes[0]), c.expectedCount);
        for (int y = 0; y < 192; ++y)
            for (int x = 0; x < 256; ++x)
                if (NormalPixel(x, y) != (c.plotted(x, y) ? 1 : 0))
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ")";
    }
}

// A stroke joins its points, so the moves here run along outside the picture's edges.
TEST_F(DrawingTest, PointsOffThePictureAreDropped) {
    e->PressOnView(ButtonLeft, 0, 0, 0);
    e->MoveOnView(ssLeft, -1, 0);      // column -1
    e->MoveOnView(ssLeft, -1, 192);    // down it, below the bottom
    e->MoveOnView(ssLeft, 256, 192);   // along the row below the bottom
    e->MoveOnView(ssLeft, 256, -900);  // up beyond the right edge, far above the top
    e->ReleaseOnView(ButtonLeft, 0, 256, -900);
    EXPECT_EQ(NormalPixel(0, 0), 1);
    EXPECT_EQ(CountInk(NormalDoc(e).Planes[0]), 1);
}

// ---- What a plot does to the pixel ----

struct PenCase {
    const char* name;
    int normalMode, twoScreenMode;  // the same operation in both encodings
    int button;
    int before;
    int afterNormal, afterTwoScreen;
};

TEST_F(DrawingTest, PenModeAndButtonDecideThePixel) {
    const PenCase cases[] = {
        {"SET left", 0, 1, ButtonLeft, 0, 1, 1},
        {"SET middle", 0, 1, ButtonMiddle, 0, 1, 1},
        {"DEL left", 1, 2, ButtonLeft, 1, 0, 0},
        {"Merge left on paper", 2, 0, ButtonLeft, 0, 1, 1},
        {"Merge left on ink", 2, 0, ButtonLeft, 1, 0, 0},
        {"Transp left keeps ink", 3, 3, ButtonLeft, 1, 1, 1},
        {"Transp left keeps paper", 3, 3, ButtonLeft, 0, 0, 0},
        {"SET right clears", 0, 1, ButtonRight, 1, 0, 0},
        {"Merge right clears", 2, 0, ButtonRight, 0, 0, 0},
        {"Transp right: Normal clears, two screens keep", 3, 3, ButtonRight, 1, 0, 1},
    };
    for (const PenCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int i = 30 * 256 + 20;
        SpaceOf(e).Mode = EditMode::Normal;
        NormalDoc(e).Pens[0].PenMode = c.normalMode;
        NormalDoc(e).Planes[0].PixelPlane[i] = c.before;
        Click(20, 30, c.button);
        EXPECT_EQ(NormalDoc(e).Planes[0].PixelPlane[i], c.afterNormal);

        for (EditMode mode : {EditMode::Giga, EditMode::Ifli}) {
            SpaceOf(e).Mode = mode;
            ScreenPlanes& s1 = mode == EditMode::Giga ? GigaDoc(e).Planes[0] : IfliDoc(e).Planes[0];
            ScreenPlanes& s2 = mode == EditMode::Giga ? GigaDoc(e).Planes[1] : IfliDoc(e).Planes[1];
            PenOf(e, mode == EditMode::Giga ? PenId::Giga1 : PenId::Ifli1).PenMode =
                c.twoScreenMode;
            PenOf(e, mode == EditMode::Giga ? PenId::Giga2 : PenId::Ifli2).PenMode =
                c.twoScreenMode;
            s1.PixelPlane[i] = s2.PixelPlane[i] = c.before;
            Click(20, 30, c.button);
            EXPECT_EQ(s1.PixelPlane[i], c.afterTwoScreen) << "mode " << mode;
            EXPECT_EQ(s2.PixelPlane[i], c.afterTwoScreen) << "mode " << mode;
        }
    }
}

TEST_F(DrawingTest, MergeDragInvertsWhereStampsOverlap) {
    NormalDoc(e).Pens[0].PenMode = 2;
    e->SetBrushSize(2);
    e->PressOnView(ButtonLeft, 0, 10, 10);
    e->MoveOnView(ssLeft, 11, 10);
    e->ReleaseOnView(ButtonLeft, 0, 11, 10);
    EXPECT_EQ(NormalPixel(10, 10), 1);
    EXPECT_EQ(NormalPixel(11, 10), 0);  // stamped twice
    EXPECT_EQ(NormalPixel(11, 11), 0);
    EXPECT_EQ(NormalPixel(12, 10), 1);
}

TEST_F(DrawingTest, MovesWithoutAStrokeDrawNothing) {
    e->MoveOnView(0, 5, 5);
    e->MoveOnView(ssLeft, 6, 5);  // buttons alone do not start a stroke
    EXPECT_EQ(CountInk(NormalDoc(e).Planes[0]), 0);
    EXPECT_EQ(e->Drawing(), 0);
}

// ---- Attributes and cell colours ----

TEST_F(DrawingTest, NewInkRecoloursEveryInkPixelOfTheCell) {
    // Cell (2, 1) with ink 1 on paper 6: its top row ink, the rest paper.
    for (int x = 16; x < 24; ++x) NormalDoc(e).Planes[0].PixelPlane[8 * 256 + x] = 1;
    NormalDoc(e).Planes[0].AttrPlane[1 * 32 + 2] = 6 * 8 + 1;
    NormalDoc(e).Image.Screen1 = {};
    CommitMode(e, qm::EditMode::Normal);
    UnpackMode(e, qm::EditMode::Normal);
    e->RefreshViews();

    NormalDoc(e).Pens[0].Ink = 2;
    NormalDoc(e).Pens[0].Paper = 6;
    Click(20, 12);
    const TColor ink = SpaceOf(e).Palette.PaletteColour(2), paper = SpaceOf(e).Palette.PaletteColour(6);
    for (int y = 8; y < 16; ++y) {
        for (int x = 16; x < 24; ++x) {
            const bool isInk = y == 8 || (x == 20 && y == 12);
            EXPECT_EQ(e->EditView().ColourAt(x, y), isInk ? ink : paper) << x << "," << y;
            EXPECT_EQ(e->PreviewView().ColourAt(x, y), isInk ? ink : paper) << x << "," << y;
        }
    }

    // With the ink "T" flag the cell keeps ink 2 although the pen now says 4.
    NormalDoc(e).Pens[0].Ink = 4;
    NormalDoc(e).Pens[0].InkTransp = 1;
    Click(21, 12);
    EXPECT_EQ(NormalDoc(e).Planes[0].AttrPlane[1 * 32 + 2] & 7, 2);
    EXPECT_EQ(e->EditView().ColourAt(21, 12), ink);
}

TEST_F(DrawingTest, AttributeRuleHonoursEachTransparencyFlagAndKeepsFlash) {
    struct {
        int inkT, paperT, brightT, expected;
    } cases[] = {
        {0, 0, 0, 0x80 + 1 * 64 + 5 * 8 + 3}, {1, 0, 0, 0x80 + 1 * 64 + 5 * 8 + 6},
        {0, 1, 0, 0x80 + 1 * 64 + 2 * 8 + 3}, {0, 0, 1, 0x80 + 0 * 64 + 5 * 8 + 3},
        {1, 1, 1, 0x80 + 0 * 64 + 2 * 8 + 6},
    };
    for (const auto& c : cases) {
        NormalDoc(e).Planes[0].AttrPlane[0] = 0x80 + 2 * 8 + 6;  // a flash bit set by hand
        NormalDoc(e).Pens[0] = Pen::NormalDefault();
        NormalDoc(e).Pens[0].Ink = 3, NormalDoc(e).Pens[0].Paper = 5, NormalDoc(e).Pens[0].Bright = 1;
        NormalDoc(e).Pens[0].InkTransp = c.inkT, NormalDoc(e).Pens[0].PaperTransp = c.paperT;
        NormalDoc(e).Pens[0].BrightTransp = c.brightT;
        Click(1, 1);
        EXPECT_EQ(NormalDoc(e).Planes[0].AttrPlane[0], c.expected) << c.inkT << c.paperT << c.brightT;
    }
}

// ---- Changed-area reporting ----

TEST_F(DrawingTest, APlotReportsOnlyItsCellAndAnUnchangedPlotNothing) {
    e->PressOnView(ButtonLeft, 0, 13, 10);
    const EditorChanges first = e->TakeChanges();
    EXPECT_FALSE(first.FullRender);
    EXPECT_EQ(first.Left, 8);
    EXPECT_EQ(first.Top, 8);
    EXPECT_EQ(first.Right, 16);
    EXPECT_EQ(first.Bottom, 16);

    e->MoveOnView(ssLeft, 13, 10);  // the same pixel, the same colours
    EXPECT_TRUE(e->TakeChanges().Empty());
    e->ReleaseOnView(ButtonLeft, 0, 13, 10);
    EXPECT_TRUE(e->TakeChanges().Empty());  // the snapshot repaints nothing
}

TEST_F(DrawingTest, GridDotComesBackAfterThePlotRecoloursItsCell) {
    e->ToggleGrid();
    e->TakeChanges();
    NormalDoc(e).Pens[0].Paper = 2;  // the whole cell turns red, dot pixel included
    Click(3, 3);
    EXPECT_EQ(e->EditView().ColourAt(0, 0), 0xFFFFFFu);
    EXPECT_EQ(e->PreviewView().ColourAt(0, 0), SpaceOf(e).Palette.PaletteColour(2));
    EXPECT_EQ(e->EditView().ColourAt(1, 0), SpaceOf(e).Palette.PaletteColour(2));
    const EditorChanges area = e->TakeChanges();
    EXPECT_EQ(area.Right - area.Left, 8);
    EXPECT_EQ(area.Bottom - area.Top, 8);
}

// Many random strokes in every drawing mode, with random pens, Hide flags, masks and grid:
// the pictures the plots wrote one cell at a time must equal a full render.
TEST_F(DrawingTest, IncrementalPlotsMatchAFullRender) {
    SpaceOf(e).Autosave = 0;  // hundreds of strokes: their autosaves would only cost time
    std::mt19937 rng(20240611);
    auto pick = [&](int n) { return static_cast<int>(rng() % n); };
    for (EditMode mode : {EditMode::Normal, EditMode::Giga, EditMode::Ifli}) {
        for (int round = 0; round < 3; ++round) {
            SCOPED_TRACE("mode " + std::string(ModeName(mode)) + " round " + std::to_string(round));
            SpaceOf(e).Mode = mode;
            SpaceOf(e).Grid = round == 1;
            if (mode == EditMode::Ifli) {
                e->SetMaskPreset(qm::MaskPreset::Alternate);
                for (int r = 0; r < 192; r += 7) IfliDoc(e).Mask[r] = 1 + pick(3);
            }
            for (PenId id : {PenId::Giga1, PenId::Giga2, PenId::Ifli1, PenId::Ifli2})
                PenOf(e, id).Hide = pick(2);
            e->RefreshViews();
            for (int stroke = 0; stroke < 60; ++stroke) {
                for (PenId id :
                     {PenId::Normal, PenId::Giga1, PenId::Giga2, PenId::Ifli1, PenId::Ifli2}) {
                    Pen& p = PenOf(e, id);
                    p.Ink = pick(8), p.Paper = pick(8), p.Bright = pick(2);
                    p.InkTransp = pick(4) == 0, p.PaperTransp = pick(4) == 0;
                    p.BrightTransp = pick(4) == 0, p.PenMode = pick(4);
                }
                e->SetBrushSize(1 + pick(8));
                e->SetBrushShape(pick(10));
                const int button = pick(3);
                e->PressOnView(button, 0, pick(256), pick(192));
                for (int m = 0; m < 3; ++m) e->MoveOnView(ssLeft, pick(256), pick(192));
                e->ReleaseOnView(button, 0, 0, 0);
            }
            const ViewPicture edit = e->EditView(), preview = e->PreviewView();
            e->RefreshViews();
            EXPECT_EQ(edit.Pixels, e->EditView().Pixels);
            EXPECT_EQ(preview.Pixels, e->PreviewView().Pixels);
        }
    }
}

TEST_F(DrawingTest, TwoScreenPlotShowsTheMixOrTheHiddenRule) {
    SpaceOf(e).Mode = EditMode::Giga;
    GigaDoc(e).Pens[0].Ink = 7, GigaDoc(e).Pens[0].Bright = 1;  // bright white on Screen1
    GigaDoc(e).Pens[1].PenMode = 2;                      // DEL: Screen2 stays black paper
    GigaDoc(e).Pens[1].Ink = 0;
    GigaDoc(e).Pens[1].Hide = 1;
    e->RefreshViews();
    Click(50, 50);
    EXPECT_EQ(e->PreviewView().ColourAt(50, 50), 0x7F7F7Fu);
    EXPECT_EQ(e->EditView().ColourAt(50, 50), HalveColour(0xFFFFFF));

    SpaceOf(e).Mode = EditMode::Ifli;
    e->SetMaskPreset(qm::MaskPreset::Alternate);  // row 50 shows Screen1
    IfliDoc(e).Pens[0].Hide = 1;
    IfliDoc(e).Pens[0].Ink = 2;
    e->RefreshViews();
    Click(60, 50);
    EXPECT_EQ(e->EditView().ColourAt(60, 50), 0u);  // its screen is hidden: black
    EXPECT_EQ(e->PreviewView().ColourAt(60, 50), SpaceOf(e).Palette.PaletteColour(2));
}

TEST_F(DrawingTest, IfliPlotChangesBothScreensWhateverTheRowShows) {
    SpaceOf(e).Mode = EditMode::Ifli;
    e->SetMaskPreset(qm::MaskPreset::Alternate);  // odd rows show Screen2
    IfliDoc(e).Pens[0].Ink = 2;
    IfliDoc(e).Pens[1].Ink = 4;
    Click(30, 41);
    EXPECT_EQ(IfliDoc(e).Planes[0].PixelPlane[41 * 256 + 30], 1);
    EXPECT_EQ(IfliDoc(e).Planes[1].PixelPlane[41 * 256 + 30], 1);
    EXPECT_EQ(e->EditView().ColourAt(30, 41), SpaceOf(e).Palette.PaletteColour(4));
    e->SetMaskPreset(qm::MaskPreset::AllInterlaced);
    EXPECT_EQ(e->EditView().ColourAt(30, 41),
              MixColours(SpaceOf(e).Palette.PaletteColour(2), SpaceOf(e).Palette.PaletteColour(4)));
}

// ---- Strokes, releases and snapshots ----

TEST_F(DrawingTest, ReleaseAlwaysSnapshotsExceptInFlashColor) {
    for (EditMode mode : {EditMode::Normal, EditMode::Giga, EditMode::Ifli}) {
        SpaceOf(e).Mode = mode;
        const int before = e->UndoCount();
        e->PressOnView(ButtonLeft, ssCtrl, 4, 4);  // no stroke starts
        EXPECT_EQ(e->Drawing(), 0);
        e->ReleaseOnView(ButtonLeft, ssCtrl, 4, 4);
        EXPECT_EQ(e->UndoCount(), before + 1) << "mode " << mode;
    }
    EXPECT_EQ(CountInk(NormalDoc(e).Planes[0]), 0);
    EXPECT_EQ(CountInk(GigaDoc(e).Planes[0]), 0);

    const std::array<int, 3> counts = {NormalDoc(e).UndoCount(), GigaDoc(e).UndoCount(), IfliDoc(e).UndoCount()};
    const ViewPicture edit = e->EditView();
    const ScreenImage flash = FlashDoc(e).Image.Screen1;
    SpaceOf(e).Mode = EditMode::Flash;
    Click(10, 10);
    EXPECT_EQ(e->Drawing(), 0);
    EXPECT_EQ(edit.Pixels, e->EditView().Pixels);
    EXPECT_EQ(0, std::memcmp(&flash, &FlashDoc(e).Image.Screen1, sizeof flash));
    EXPECT_EQ(counts,
              (std::array<int, 3>{NormalDoc(e).UndoCount(), GigaDoc(e).UndoCount(), IfliDoc(e).UndoCount()}));
}

TEST_F(DrawingTest, ReleaseCommitsTheStrokeIntoTheScreen) {
    Click(0, 0);
    EXPECT_EQ(NormalDoc(e).Image.Screen1.Bitmap[0], 0x80);
    EXPECT_EQ(NormalDoc(e).Image.Screen1.Attributes[0], 7);
    EXPECT_EQ(NormalDoc(e).UndoCount(), 1);
}

// ---- Status read-out ----

TEST_F(DrawingTest, StatusReadOutNamesPixelCellAndIfliMask) {
    struct {
        EditMode mode;
        int x, y;
        const char* expected;
    } cases[] = {
        {EditMode::Normal, 12, 6, "12(1),6(0)"},
        {EditMode::Normal, 255, 191, "255(31),191(23)"},
        {EditMode::Giga, 10, 9, "10(1),9(1)"},
        {EditMode::Ifli, 12, 6, "12(1),6(0)  Screen1"},     // mask1: even rows Screen1
        {EditMode::Ifli, 12, 7, "12(1),7(0)  Screen2"},     // odd rows Screen2
        {EditMode::Ifli, -12, 0, "-12(-1),0(0)  Screen1"},  // left of the picture: its row's mask
        {EditMode::Ifli, 12, -1, "12(1),-1(0)"},            // above the picture: no mask
        {EditMode::Ifli, 12, 192, "12(1),192(24)"},         // below the picture
        {EditMode::Multicolour8x1, 12, 6, "12(1),6(6)"},    // a cell row to each pixel row
        {EditMode::Multicolour8x4, 12, 191, "12(1),191(47)"},
    };
    e->SetMaskPreset(qm::MaskPreset::Alternate);
    for (const auto& c : cases) {
        SpaceOf(e).Mode = c.mode;
        e->MoveOnView(0, c.x, c.y);
        EXPECT_EQ(e->StatusCoordinates(), c.expected);
    }
    SpaceOf(e).Mode = EditMode::Ifli;
    e->SetMaskPreset(qm::MaskPreset::AllInterlaced);
    e->MoveOnView(0, 0, 0);
    EXPECT_EQ(e->StatusCoordinates(), "0(0),0(0)  Interlace");
}

}  // namespace
}  // namespace qm
