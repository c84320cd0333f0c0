#include "core/edit/tools/tool_plot.h"

#include <gtest/gtest.h>

#include <random>

#include "core/edit/tools/area_fill.h"
#include "core/edit/tools/shapes.h"
#include "tool_scene.h"

namespace qm {
namespace {

using testing::CopyOf;
using testing::RandomScene;
using testing::Scene;
using testing::SceneModes;

// A random set of one of several kinds: scattered pixels, runs, a thinned box, lines.
void RandomPixels(PixelSet& s, std::mt19937& rng) {
    s.Clear();
    const int kind = rng() % 4;
    const int n = 1 + rng() % 60;
    for (int i = 0; i < n; ++i) {
        const int x = rng() % 300 - 20, y = rng() % 230 - 20;
        switch (kind) {
            case 0:
                s.Add(x, y);
                break;
            case 1:
                s.AddSpan(x, x + rng() % 40, y);
                break;
            case 2:
                AddLine(s, {x, y}, {int(rng() % 300) - 20, int(rng() % 230) - 20});
                break;
            default:
                AddFilledRectangle(s, {x, y}, {x + int(rng() % 30), y + int(rng() % 30)});
                break;
        }
    }
    if (kind == 3) ThinByPattern(s, BrushPatterns[rng() % BrushPatternCount]);
}

// The whole set at once gives exactly what the brush gives plotting the same pixels one by one,
// in any order, in every mode and pen, with either button, Hide flags, grid and hidden views.
TEST(ToolPlotTest, PlottingASetMatchesTheBrushPlottingEachPixel) {
    std::mt19937 rng(21);
    auto pixels = std::make_unique<PixelSet>();
    for (int trial = 0; trial < 240; ++trial) {
        const EditMode mode = SceneModes[trial % 3];
        auto tool = RandomScene(mode, rng);
        tool->GridOn = rng() % 2;
        tool->Shown = rng() % 5 != 0;
        tool->Render();
        if (!tool->Shown) tool->Edit.Pixels.fill(0x12345678);  // another mode's picture
        const bool right = rng() % 2;
        RandomPixels(*pixels, rng);
        auto brush = CopyOf(*tool), before = CopyOf(*tool);
        SCOPED_TRACE(::testing::Message() << "trial " << trial << " mode " << mode);

        const ScreenRect changed = PlotPixels(tool->Target(), *pixels, right);
        brush->PlotOneByOne(testing::PixelsOf(*pixels, &rng), right);
        testing::ExpectSameScreens(*tool, *brush);
        EXPECT_EQ(testing::ChangesOutside(*before, *tool, changed), 0);
        if (!tool->Shown) {
            EXPECT_TRUE(changed.Empty());
        }
        testing::ExpectConsistent(*tool);
        if (HasFailure()) break;
    }
}

TEST(ToolPlotTest, PlottingWhatIsAlreadyThereReportsNoChange) {
    std::mt19937 rng(22);
    for (EditMode mode : SceneModes) {
        auto s = RandomScene(mode, rng);
        s->GridOn = true;
        s->Render();
        s->Pen1.PenMode = s->Pen2.PenMode = mode == EditMode::Normal ? 0 : 1;  // SET
        auto pixels = std::make_unique<PixelSet>();
        AddFilledRectangle(*pixels, {20, 20}, {100, 60});
        EXPECT_FALSE(PlotPixels(s->Target(), *pixels, false).Empty());
        EXPECT_TRUE(PlotPixels(s->Target(), *pixels, false).Empty()) << "mode " << mode;
    }
}

// ---- Every tool against the brush's plot ----

enum class Tool { Line, Rectangle, FilledRectangle, Ellipse, FilledEllipse, Fill };

// The pixels a tool plots on the scene: the shapes from a drag, Fill from a click, filled ones
// thinned by a checkerboard.
void ToolPixels(Tool tool, Scene& s, PixelSet& pixels) {
    const BrushPattern& checker = BrushPatterns[5];
    const PixelPoint a{-6, 30}, b{120, 150};
    switch (tool) {
        case Tool::Line:
            return ShapePixels(pixels, Shape::Line, a, b, false, checker);
        case Tool::Rectangle:
            return ShapePixels(pixels, Shape::Rectangle, a, b, false, checker);
        case Tool::FilledRectangle:
            return ShapePixels(pixels, Shape::FilledRectangle, a, b, false, checker);
        case Tool::Ellipse:
            return ShapePixels(pixels, Shape::Ellipse, a, b, false, checker);
        case Tool::FilledEllipse:
            return ShapePixels(pixels, Shape::FilledEllipse, a, b, false, checker);
        case Tool::Fill: {
            auto keys = std::make_unique<FillKeys>();
            auto seeds = std::make_unique<FillSeeds>();
            FillKeysOf(s.Screens(), *keys);
            FillArea(pixels, *keys, 50, 20, *seeds);
            ThinByPattern(pixels, checker);
            return;
        }
    }
}

TEST(ToolPlotTest, EveryToolPlotsAsTheBrushInEveryModePenButtonAndHide) {
    const Tool tools[] = {Tool::Line,    Tool::Rectangle,     Tool::FilledRectangle,
                          Tool::Ellipse, Tool::FilledEllipse, Tool::Fill};
    std::mt19937 rng(23);
    auto pixels = std::make_unique<PixelSet>();
    for (EditMode mode : SceneModes) {
        auto start = RandomScene(mode, rng);
        // Bands of plain paper, rows 0-39, 64-103 and 128-167, so Fill finds a large area.
        for (int i = 0; i < ScreenPixels; ++i)
            if ((i / 256) % 64 < 40)
                start->Planes1.PixelPlane[i] = start->Planes2.PixelPlane[i] = 0;
        for (int cell = 0; cell < CellCount; ++cell) {
            if ((cell / 32) % 8 >= 5) continue;
            start->Planes1.AttrPlane[cell] = 7 * 8;
            start->Planes2.AttrPlane[cell] = 2 * 8;
        }
        for (int y = 0; y < 40; ++y) start->Mask[y] = MaskInterlace;
        for (int row = 0; row < CellRows; ++row)
            for (int col = 0; col < CellColumns; ++col)
                RecolourCell(start->Screens(), start->Palette, col, row, nullptr, nullptr);
        for (int penMode = 0; penMode < 4; ++penMode) {
            for (bool right : {false, true}) {
                for (int hide = 0; hide < (mode == EditMode::Normal ? 1 : 4); ++hide) {
                    for (Tool tool : tools) {
                        SCOPED_TRACE(::testing::Message()
                                     << "mode " << mode << " pen mode " << penMode << " right "
                                     << right << " hide " << hide << " tool " << int(tool));
                        auto s = CopyOf(*start);
                        s->Pen1.PenMode = s->Pen2.PenMode = penMode;
                        s->Pen1.Hide = hide & 1, s->Pen2.Hide = hide >> 1;
                        s->GridOn = tool == Tool::Fill;
                        s->Render();
                        ToolPixels(tool, *s, *pixels);
                        ASSERT_GT(pixels->Count(), tool == Tool::Fill ? 1000 : 100);
                        auto brush = CopyOf(*s);
                        PlotPixels(s->Target(), *pixels, right);
                        brush->PlotOneByOne(testing::PixelsOf(*pixels), right);
                        testing::ExpectSameScreens(*s, *brush);
                    }
                }
            }
        }
        if (HasFailure()) break;
    }
}

// ---- Colour cells and Pick colour ----

TEST(ToolPlotTest, ColourCellsRecoloursTheCellsUnderTheFootprintOnly) {
    std::mt19937 rng(24);
    for (int trial = 0; trial < 24; ++trial) {
        const EditMode mode = SceneModes[trial % 3];
        auto s = RandomScene(mode, rng);
        s->GridOn = trial % 2;
        s->Render();
        auto before = CopyOf(*s);
        auto footprint = std::make_unique<PixelSet>();
        AddFilledRectangle(*footprint, {13, 6}, {17, 10});  // cells (1..2, 0..1)
        footprint->Add(255, 191);                           // and the last cell
        const ScreenRect changed = ColourCells(s->Target(), *footprint);
        SCOPED_TRACE(::testing::Message() << "trial " << trial);

        for (int cell = 0; cell < CellCount; ++cell) {
            const int col = cell % 32, row = cell / 32;
            const bool under = (col >= 1 && col <= 2 && row <= 1) || cell == CellCount - 1;
            const int a1 = before->Planes1.AttrPlane[cell], a2 = before->Planes2.AttrPlane[cell];
            EXPECT_EQ(s->Planes1.AttrPlane[cell], under ? s->Pen1.ApplyToAttribute(a1) : a1);
            if (s->TwoScreens()) {
                EXPECT_EQ(s->Planes2.AttrPlane[cell], under ? s->Pen2.ApplyToAttribute(a2) : a2);
            }
        }
        EXPECT_TRUE(
            testing::SameArray("pixels 1", s->Planes1.PixelPlane, before->Planes1.PixelPlane));
        EXPECT_TRUE(
            testing::SameArray("pixels 2", s->Planes2.PixelPlane, before->Planes2.PixelPlane));
        testing::ExpectConsistent(*s);
        EXPECT_EQ(testing::ChangesOutside(*before, *s, changed), 0);
    }
}

TEST(ToolPlotTest, PickColourTakesTheCellsInkPaperAndBright) {
    auto planes = std::make_unique<ScreenPlanes>();
    planes->AttrPlane[5 * 32 + 7] = 64 + 3 * 8 + 6;
    Pen pen = Pen::TwoScreenDefault();
    pen.PenMode = 2, pen.InkTransp = 1;
    ASSERT_TRUE(PickCellColour(pen, *planes, 7 * 8 + 7, 5 * 8));
    EXPECT_EQ(pen.Ink, 6);
    EXPECT_EQ(pen.Paper, 3);
    EXPECT_EQ(pen.Bright, 1);
    EXPECT_EQ(pen.PenMode, 2);  // the rest of the pen stays
    EXPECT_EQ(pen.InkTransp, 1);
    const Pen picked = pen;
    for (PixelPoint off : {PixelPoint{-1, 0}, PixelPoint{256, 0}, PixelPoint{0, 192}}) {
        EXPECT_FALSE(PickCellColour(pen, *planes, off.X, off.Y));
        EXPECT_EQ(pen.Ink, picked.Ink);
    }
}

}  // namespace
}  // namespace qm
