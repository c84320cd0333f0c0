#include "core/edit/tools/selection.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "tool_scene.h"

namespace qm {
namespace {

using testing::CopyOf;
using testing::RandomScene;

TEST(SelectionTest, ADragSelectsBothEndsClippedAndSnapsToCells) {
    struct {
        PixelPoint a, b;
        bool snap;
        ScreenRect expected;
    } cases[] = {
        {{10, 20}, {30, 25}, false, {10, 20, 31, 26}},
        {{30, 25}, {10, 20}, false, {10, 20, 31, 26}},
        {{-5, 180}, {300, 400}, false, {0, 180, 256, 192}},
        {{10, 20}, {30, 25}, true, {8, 16, 32, 32}},
        {{16, 16}, {23, 23}, true, {16, 16, 24, 24}},
        {{250, 190}, {251, 191}, true, {248, 184, 256, 192}},
        {{-40, -40}, {-1, 100}, true, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SelectionRect(c.a, c.b, c.snap), c.expected)
            << c.a.X << "," << c.a.Y << " - " << c.b.X << "," << c.b.Y << " snap " << c.snap;
}

// Delete clears the selection's pixels as the right button clears them and gives the pens'
// colours only to the cells wholly inside it: a cell the selection cuts through keeps its
// attribute, and nothing outside the selection loses a pixel.
TEST(SelectionTest, DeleteRecoloursOnlyTheCellsWhollyInside) {
    struct {
        ScreenRect selection;
        ScreenRect cells;  // in cells: those whose attribute takes the pen
    } cases[] = {
        {{16, 8, 40, 32}, {2, 1, 5, 4}},     // whole cells
        {{37, 11, 300, 50}, {5, 2, 32, 6}},  // cut on every side but the screen's edge
        {{3, 3, 13, 13}, {}},                // four cells, none whole
        {{9, 9, 15, 15}, {}},                // inside one cell
        {{4, 8, 20, 16}, {1, 1, 2, 2}},      // one cell row high, one whole cell
        {{0, 0, 256, 192}, {0, 0, 32, 24}},
    };
    std::mt19937 rng(61);
    int trial = 0;
    for (const auto& c : cases) {
        for (EditMode mode : testing::SceneModes) {
            SCOPED_TRACE(::testing::Message() << "mode " << mode << " selection "
                                              << c.selection.Left << "," << c.selection.Top);
            auto s = RandomScene(mode, rng);
            for (Pen* pen : {&s->Pen1, &s->Pen2}) {
                pen->InkTransp = pen->PaperTransp = pen->BrightTransp = 0;
                pen->PenMode = trial++ % 4;  // every pen mode, Transp included
            }
            s->GridOn = true;
            s->Render();
            auto before = CopyOf(*s);
            const ScreenRect changed = DeleteSelection(s->Target(), c.selection);
            const ScreenRect inside = c.selection.OnScreen();
            for (int screen = 0; screen < (s->TwoScreens() ? 2 : 1); ++screen) {
                const ScreenPlanes& now = screen ? s->Planes2 : s->Planes1;
                const ScreenPlanes& was = screen ? before->Planes2 : before->Planes1;
                const Pen& pen = screen ? s->Pen2 : s->Pen1;
                for (int i = 0; i < ScreenPixels; ++i) {
                    const int p = was.PixelPlane[i];
                    const bool in = inside.Contains(i % 256, i / 256);
                    ASSERT_EQ(now.PixelPlane[i], in ? pen.ApplyToPixel(p, true) : p) << i;
                }
                for (int cell = 0; cell < CellCount; ++cell) {
                    const int a = was.AttrPlane[cell];
                    const bool whole = c.cells.Contains(cell % 32, cell / 32);
                    EXPECT_EQ(now.AttrPlane[cell], whole ? pen.ApplyToAttribute(a) : a)
                        << "cell " << cell % 32 << "," << cell / 32;
                }
            }
            EXPECT_EQ(testing::ChangesOutside(*before, *s, changed), 0);
            testing::ExpectConsistent(*s);
        }
    }
}

struct TurnFixture {
    std::unique_ptr<Block> work = std::make_unique<Block>(), scratch = std::make_unique<Block>();
};

// In place, a flip mirrors the selection's pixels and nothing else; an aligned selection's
// attributes are mirrored with them, an unaligned one's stay.
TEST(SelectionTest, FlippingTheSelectionMirrorsItWhereItStands) {
    std::mt19937 rng(62);
    for (EditMode mode : testing::SceneModes) {
        for (ScreenRect sel : {ScreenRect{16, 24, 64, 48}, ScreenRect{13, 21, 66, 50}}) {
            SCOPED_TRACE(::testing::Message() << "mode " << mode << " left " << sel.Left);
            TurnFixture f;
            auto s = RandomScene(mode, rng);
            auto before = CopyOf(*s);
            ScreenRect selection = sel;
            TurnSelection(s->Target(), &s->Mask, selection, BlockTurn::FlipHorizontal, *f.work,
                          *f.scratch);
            EXPECT_EQ(selection, sel);
            const bool aligned = sel.Left % 8 == 0;
            for (int y = 0; y < ScreenHeight; ++y)
                for (int x = 0; x < ScreenWidth; ++x) {
                    const int from = sel.Contains(x, y) ? sel.Left + sel.Right - 1 - x : x;
                    ASSERT_EQ(s->Planes1.PixelPlane[y * 256 + x],
                              before->Planes1.PixelPlane[y * 256 + from]);
                    if (mode != EditMode::Normal) {
                        ASSERT_EQ(s->Planes2.PixelPlane[y * 256 + x],
                                  before->Planes2.PixelPlane[y * 256 + from]);
                    }
                }
            for (int cell = 0; cell < CellCount; ++cell) {
                const int col = cell % 32, row = cell / 32;
                const bool in = aligned && sel.Contains(col * 8, row * 8);
                const int from = in ? row * 32 + (sel.Left + sel.Right) / 8 - 1 - col : cell;
                EXPECT_EQ(s->Planes1.AttrPlane[cell], before->Planes1.AttrPlane[from]) << cell;
            }
            testing::ExpectConsistent(*s);
        }
    }
}

// An IFLI selection of whole cells flipped upside down takes its rows' mask along.
TEST(SelectionTest, FlippingIfliCellsUpsideDownFlipsTheirMaskRows) {
    std::mt19937 rng(64);
    TurnFixture f;
    auto s = RandomScene(EditMode::Ifli, rng);
    auto before = CopyOf(*s);
    ScreenRect selection{0, 16, 256, 48};
    TurnSelection(s->Target(), &s->Mask, selection, BlockTurn::FlipVertical, *f.work, *f.scratch);
    for (int y = 0; y < ScreenHeight; ++y) {
        const int from = y >= 16 && y < 48 ? 63 - y : y;
        EXPECT_EQ(s->Mask[y], before->Mask[from]) << y;
        EXPECT_EQ(s->Planes2.PixelPlane[y * 256 + 77], before->Planes2.PixelPlane[from * 256 + 77]);
    }
    EXPECT_EQ(s->Planes2.AttrPlane[2 * 32 + 9], before->Planes2.AttrPlane[5 * 32 + 9]);
    testing::ExpectConsistent(*s);
}

// A quarter turn keeps the top-left corner: what runs off the bottom is cut off, what the old
// selection leaves uncovered becomes paper, and the selection follows the turned block.
TEST(SelectionTest, AQuarterTurnThatDoesNotFitIsCutAtTheEdge) {
    std::mt19937 rng(63);
    for (EditMode mode : testing::SceneModes) {
        SCOPED_TRACE(::testing::Message() << "mode " << mode);
        TurnFixture f;
        auto s = RandomScene(mode, rng);
        s->GridOn = true;
        s->Render();
        auto before = CopyOf(*s);
        const ScreenRect old{96, 152, 160, 168};  // 64 x 16, turns into 16 x 64
        ScreenRect selection = old;
        TurnSelection(s->Target(), &s->Mask, selection, BlockTurn::RotateClockwise, *f.work,
                      *f.scratch);
        const ScreenRect turned{96, 152, 112, 192};
        EXPECT_EQ(selection, turned);
        for (int y = 0; y < ScreenHeight; ++y)
            for (int x = 0; x < ScreenWidth; ++x) {
                const int i = y * 256 + x;
                int expected = before->Planes1.PixelPlane[i];
                if (turned.Contains(x, y)) {
                    // Turned pixel (tx, ty) came from (ty, 15 - tx) of the old selection.
                    const int tx = x - 96, ty = y - 152;
                    expected = before->Planes1.PixelPlane[(152 + 15 - tx) * 256 + 96 + ty];
                } else if (old.Contains(x, y)) {
                    expected = 0;
                }
                ASSERT_EQ(s->Planes1.PixelPlane[i], expected) << x << "," << y;
            }
        // Whole cells turned with their pixels: cell (0, 0) of the 8 x 2 selection is now at the
        // turned block's top right.
        EXPECT_EQ(s->Planes1.AttrPlane[19 * 32 + 13], before->Planes1.AttrPlane[19 * 32 + 12]);
        EXPECT_EQ(s->Planes1.AttrPlane[20 * 32 + 16], before->Planes1.AttrPlane[20 * 32 + 16]);
        testing::ExpectConsistent(*s);
    }
}

}  // namespace
}  // namespace qm
