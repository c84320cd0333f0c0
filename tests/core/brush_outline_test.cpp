#include "core/edit/brush_outline.h"

#include <gtest/gtest.h>

#include "editor_fixture.h"
#include "editor_access.h"

namespace qm {
namespace {

TEST(BrushOutlineTest, TheSquareHangsFromThePointerAndIsCutAtTheScreensEdges) {
    const struct {
        int size, x, y;
        ScreenRect square, onScreen;
    } cases[] = {
        {1, 10, 20, {10, 20, 11, 21}, {10, 20, 11, 21}},
        {2, 10, 20, {10, 20, 12, 22}, {10, 20, 12, 22}},
        {3, 10, 20, {10, 20, 13, 23}, {10, 20, 13, 23}},
        {8, 0, 0, {0, 0, 8, 8}, {0, 0, 8, 8}},
        {0, 5, 5, {5, 5, 6, 6}, {5, 5, 6, 6}},       // sizes outside 1..8 are taken as the brush
        {12, 5, 5, {5, 5, 13, 13}, {5, 5, 13, 13}},  // takes them
        {3, 254, 190, {254, 190, 257, 193}, {254, 190, 256, 192}},
        {4, 255, 191, {255, 191, 259, 195}, {255, 191, 256, 192}},
        {4, -2, -3, {-2, -3, 2, 1}, {0, 0, 2, 1}},
        {5, -5, 100, {-5, 100, 0, 105}, {}},
        {8, 256, 0, {256, 0, 264, 8}, {}},
        {2, 100, -2, {100, -2, 102, 0}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BrushSquare(c.size, c.x, c.y), c.square) << c.size << " at " << c.x << ',' << c.y;
        EXPECT_EQ(BrushSquare(c.size, c.x, c.y).OnScreen(), c.onScreen)
            << c.size << " at " << c.x << ',' << c.y;
    }
}

class BrushOutlineEditorTest : public test::EditorTest {
protected:
    // The bounds of the ink pixels of the Normal screen.
    ScreenRect InkBounds() const {
        ScreenRect r;
        for (int y = 0; y < ScreenHeight; ++y)
            for (int x = 0; x < ScreenWidth; ++x)
                if (NormalPixel(x, y)) r.Add({x, y, x + 1, y + 1});
        return r;
    }
};

// The outline is where a click of the brush draws, for odd and even sizes and over the edges.
TEST_F(BrushOutlineEditorTest, OutlinesWhatAClickOfTheBrushDraws) {
    const struct {
        int size, x, y;
    } cases[] = {{1, 40, 30},   {2, 40, 30}, {5, 40, 30}, {8, 100, 7},
                 {6, 253, 189}, {7, -3, -4}, {4, 255, 0}, {3, 0, 191}};
    for (const auto& c : cases) {
        e->NewDocument(true);
        e->SetBrushSize(c.size);
        const ScreenRect outline = e->BrushOutline(c.x, c.y);
        Click(c.x, c.y);
        EXPECT_FALSE(outline.Empty()) << c.size << " at " << c.x << ',' << c.y;
        EXPECT_EQ(outline, InkBounds()) << c.size << " at " << c.x << ',' << c.y;
    }
}

TEST_F(BrushOutlineEditorTest, OnlyWhereAPressWouldStampTheBrush) {
    e->SetBrushSize(3);
    const ScreenRect square{20, 30, 23, 33};
    const struct {
        Tool tool;
        bool outlined;
    } tools[] = {{Tool::Brush, true},      {Tool::ColourCells, true}, {Tool::Line, false},
                 {Tool::Rectangle, false}, {Tool::Fill, false},       {Tool::Select, false},
                 {Tool::PickColour, false}};
    for (const auto& t : tools) {
        e->SetTool(t.tool);
        EXPECT_EQ(e->BrushOutline(20, 30), t.outlined ? square : ScreenRect{})
            << static_cast<int>(t.tool);
    }

    e->SetTool(Tool::Brush);
    e->SelectAll();
    e->CopySelection();
    e->PasteClipboard(0, 0);
    EXPECT_TRUE(e->BrushOutline(20, 30).Empty()) << "a floating block";
    e->CommitFloating();
    EXPECT_EQ(e->BrushOutline(20, 30), square);

    e->SetEditMode(EditMode::Flash);
    EXPECT_TRUE(e->BrushOutline(20, 30).Empty()) << "FlashColor";
    for (const EditMode mode : {EditMode::Giga, EditMode::Ifli}) {
        e->SetEditMode(mode);
        EXPECT_EQ(e->BrushOutline(20, 30), square) << static_cast<int>(mode);
    }
}

}  // namespace
}  // namespace qm
