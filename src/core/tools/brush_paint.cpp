#include "core/tools/brush_paint.h"

#include "core/edit/brush_patterns.h"
#include "core/edit/tools/shapes.h"

namespace qm {

namespace {

bool OnScreen(int x, int y) {
    return x >= 0 && x < ScreenWidth && y >= 0 && y < ScreenHeight;
}

// The square painted without recolouring; the cells painted are added to cells.
void PaintStamp(const ToolTarget& t, const BrushPattern& pattern, int size, PixelPoint at,
                bool right, CellSet& cells) {
    for (int j = 0; j < size; ++j) {
        for (int i = 0; i < size; ++i) {
            const int px = at.X + i, py = at.Y + j;
            if (!OnScreen(px, py) || !PatternAllows(pattern, px, py)) continue;
            PaintPixel(*t.Screens.First, *t.Pen1, px, py, right);
            if (t.Screens.TwoScreens) PaintPixel(*t.Screens.Second, *t.Pen2, px, py, right);
            cells.Add(px / 8, py / 8);
        }
    }
}

}  // namespace

ScreenRect StampBrush(const ToolTarget& target, BrushSettings brush, PixelPoint at, bool right) {
    CellSet cells;
    PaintStamp(target, PatternOf(brush.Shape), BrushSide(brush.Size), at, right, cells);
    return RecolourCells(target, cells);
}

// The cells are recoloured once for the whole step, which leaves them as plotting each pixel in
// turn would (see PlotPixels), and only the cells the stamps touched.
ScreenRect StrokeBrush(const ToolTarget& target, BrushSettings brush, PixelPoint from,
                       PixelPoint to, bool right) {
    const int size = BrushSide(brush.Size);
    const BrushPattern& pattern = PatternOf(brush.Shape);
    const int reach = size - 1;  // a stamp left of or above the screen
    const ScreenRect starts{-reach, -reach, ScreenWidth, ScreenHeight};
    CellSet cells;
    ForEachLinePixel(from, to, starts, [&](PixelPoint p) {
        if (p != from) PaintStamp(target, pattern, size, p, right, cells);
    });
    return RecolourCells(target, cells);
}

void BrushFootprint(PixelSet& pixels, int brushSize, PixelPoint from, PixelPoint to) {
    pixels.Clear();
    const int size = BrushSide(brushSize);
    const ScreenRect starts{1 - size, 1 - size, ScreenWidth, ScreenHeight};
    ForEachLinePixel(from, to, starts, [&](PixelPoint p) {
        for (int j = 0; j < size; ++j) pixels.AddSpan(p.X, p.X + size - 1, p.Y + j);
    });
}

}  // namespace qm
