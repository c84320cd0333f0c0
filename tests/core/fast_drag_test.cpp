#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "core/edit/brush_patterns.h"
#include "core/edit/tools/shapes.h"
#include "editor_fixture.h"
#include "editor_access.h"

namespace qm {
namespace {

// The pointer jumps many pixels between the events of a fast drag; what the drag leaves must not
// depend on how many events there were.
class FastDragTest : public test::EditorTest {
protected:
    void Drag(const std::vector<PixelPoint>& points, int button, unsigned keys = 0) {
        const unsigned held = keys | (button == ButtonRight ? ssRight : ssLeft);
        e->PressOnView(button, keys, points.front().X, points.front().Y);
        for (std::size_t i = 1; i < points.size(); ++i)
            e->MoveOnView(held, points[i].X, points[i].Y);
        e->ReleaseOnView(button, keys, points.back().X, points.back().Y);
    }
};

using Pixels = std::function<bool(int, int)>;

// The brush's square at every pixel the Line tool draws between the points, through a pattern:
// the continuous stroke the drag stands for.
Pixels StampsAlong(std::vector<PixelPoint> points, int size, int shape = 0) {
    auto line = std::make_shared<PixelSet>();
    for (std::size_t i = 1; i < points.size(); ++i) AddLine(*line, points[i - 1], points[i]);
    return [line, size, shape](int x, int y) {
        if (!PatternAllows(BrushPatterns[shape], x, y)) return false;
        for (int j = 0; j < size; ++j)
            for (int i = 0; i < size; ++i)
                if (line->Has(x - i, y - j)) return true;
        return false;
    };
}

struct StrokeCase {
    const char* name;
    int size, shape, button;
    std::vector<PixelPoint> points;
    Pixels inked;  // which pixels the stroke leaves ink
    bool startInked = false;  // the picture all ink before the stroke
};

TEST_F(FastDragTest, AStrokeInksEveryPixelBetweenItsEvents) {
    const StrokeCase cases[] = {
        {"1x1 across and down", 1, 0, ButtonLeft, {{10, 10}, {40, 10}, {40, 30}},
         [](int x, int y) {
             return (y == 10 && x >= 10 && x <= 40) || (x == 40 && y >= 10 && y <= 30);
         }},
        {"1x1 on a slant, as the Line tool draws it", 1, 0, ButtonLeft,
         {{3, 100}, {60, 77}, {61, 140}}, StampsAlong({{3, 100}, {60, 77}, {61, 140}}, 1)},
        {"4x4 squares join into a band", 4, 0, ButtonLeft, {{10, 10}, {50, 10}},
         [](int x, int y) { return x >= 10 && x < 54 && y >= 10 && y < 14; }},
        {"4x4 on a steep slant", 4, 0, ButtonMiddle, {{100, 20}, {110, 80}, {70, 95}},
         StampsAlong({{100, 20}, {110, 80}, {70, 95}}, 4)},
        {"checkerboard pattern all along", 4, 5, ButtonLeft, {{20, 100}, {60, 100}},
         [](int x, int y) {
             return x >= 20 && x < 64 && y >= 100 && y < 104 && (x + y) % 2 == 1;
         }},
        {"right button clears all along", 2, 0, ButtonRight, {{10, 50}, {60, 50}, {60, 90}},
         [](int x, int y) {
             const bool across = x >= 10 && x < 62 && y >= 50 && y < 52;
             const bool down = x >= 60 && x < 62 && y >= 50 && y < 92;
             return !(across || down);
         },
         true},
        {"out past the left edge, the brush's reach still on the picture", 4, 0, ButtonLeft,
         {{5, 5}, {-30, 5}}, [](int x, int y) { return x <= 8 && y >= 5 && y < 9; }},
    };
    for (const StrokeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        if (c.startInked) NormalDoc(e).Planes[0].PixelPlane.fill(1);
        e->SetBrushSize(c.size);
        e->SetBrushShape(c.shape);
        const int undoBefore = e->UndoCount();
        Drag(c.points, c.button);
        EXPECT_EQ(e->UndoCount(), undoBefore + 1) << "the stroke is one undo step";
        int wrong = 0;
        for (int y = 0; y < ScreenHeight; ++y)
            for (int x = 0; x < ScreenWidth; ++x)
                if ((NormalPixel(x, y) != 0) != c.inked(x, y) && ++wrong <= 5)
                    ADD_FAILURE() << "pixel " << x << "," << y;
        EXPECT_EQ(wrong, 0);
    }
}

// Colour cells takes the brush's square along the way too: every cell it passes over is
// coloured, and no other.
TEST_F(FastDragTest, ColourCellsColoursEveryCellBetweenItsEvents) {
    struct {
        const char* name;
        int size;
        std::vector<PixelPoint> points;
        std::function<bool(int, int)> coloured;  // by cell column and row
    } cases[] = {
        {"1x1 across and down", 1, {{4, 4}, {100, 4}, {100, 60}},
         [](int col, int row) {
             return (row == 0 && col <= 12) || (col == 12 && row <= 7);
         }},
        {"8x8 on a slant", 8, {{0, 0}, {120, 50}},
         [line = StampsAlong({{0, 0}, {120, 50}}, 8)](int col, int row) {
             for (int y = row * 8; y < row * 8 + 8; ++y)
                 for (int x = col * 8; x < col * 8 + 8; ++x)
                     if (line(x, y)) return true;
             return false;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        e->SetTool(Tool::ColourCells);
        e->SetBrushSize(c.size);
        NormalDoc(e).Pens[0].Ink = 2, NormalDoc(e).Pens[0].Paper = 6;
        const int before = NormalDoc(e).Planes[0].AttrPlane[0];
        Drag(c.points, ButtonLeft);
        for (int row = 0; row < CellRows; ++row)
            for (int col = 0; col < CellColumns; ++col)
                EXPECT_EQ(NormalDoc(e).Planes[0].AttrPlane[row * CellColumns + col],
                          c.coloured(col, row) ? 6 * 8 + 2 : before)
                    << "cell " << col << "," << row;
    }
}

// A mask drag sets every row the pointer passed since the last event, the rows of the picture
// only; each event's keys decide the mask of its run, which starts after the row the last event
// set (at the press's row for the first).
TEST_F(FastDragTest, MaskDragSetsEveryRowBetweenItsEvents) {
    struct Move {
        unsigned keys;
        int y;
    };
    struct {
        const char* name;
        int pressY;
        std::vector<Move> moves;
        std::function<int(int)> mask;  // by row
    } cases[] = {
        {"down, back up, and on with another key from the row after", 20,
         {{ssCtrl, 60}, {ssCtrl, 40}, {ssAlt, 100}},
         [](int r) {
             return r >= 20 && r <= 40   ? MaskScreen1
                    : r > 40 && r <= 100 ? MaskScreen2
                                         : MaskInterlace;
         }},
        {"off the bottom stops at the last row", 150, {{ssAlt, 170}, {ssAlt, 400}},
         [](int r) { return r >= 150 ? MaskScreen2 : MaskInterlace; }},
        {"on from above starts at the first row", -50, {{ssCtrl, -20}, {ssCtrl, 12}},
         [](int r) { return r <= 12 ? MaskScreen1 : MaskInterlace; }},
        {"a move without a key ends the run", 30, {{ssCtrl, 50}, {0, 90}, {ssCtrl, 110}},
         [](int r) {
             return (r >= 30 && r <= 50) || r == 110 ? MaskScreen1 : MaskInterlace;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        e->SetEditMode(EditMode::Ifli);
        IfliDoc(e).Planes[0].AttrPlane.fill(2 * 8);  // red paper on Screen1, green on Screen2
        IfliDoc(e).Planes[1].AttrPlane.fill(4 * 8);
        CommitMode(e, qm::EditMode::Ifli);
        UnpackMode(e, qm::EditMode::Ifli);
        e->RefreshViews();
        e->PressOnView(ButtonLeft, c.moves.front().keys, 10, c.pressY);
        for (const Move& m : c.moves) e->MoveOnView(ssLeft | m.keys, 10, m.y);
        e->ReleaseOnView(ButtonLeft, 0, 10, c.moves.back().y);
        const TColor red = SpaceOf(e).Palette.PaletteColour(2), green = SpaceOf(e).Palette.PaletteColour(4);
        for (int r = 0; r < ScreenHeight; ++r) {
            const int mask = c.mask(r);
            EXPECT_EQ(IfliDoc(e).Mask[r], mask) << "row " << r;
            EXPECT_EQ(IfliDoc(e).Image.MaskBytes[r], mask) << "row " << r;
            const TColor shown = mask == MaskScreen1   ? red
                                 : mask == MaskScreen2 ? green
                                                       : MixColours(red, green);
            EXPECT_EQ(e->EditView().ColourAt(5, r), shown) << "row " << r;
        }
    }
}

}  // namespace
}  // namespace qm
