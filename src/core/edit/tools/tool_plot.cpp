#include "core/edit/tools/tool_plot.h"

#include <bit>

namespace qm {

namespace {

// Calls visit(col, row, bits) for each cell holding a pixel of the set; bits[k] holds row k of
// the cell, bit i for pixel i from the left.
template <typename Visit>
void ForEachCell(const PixelSet& pixels, Visit visit) {
    const ScreenRect b = pixels.Bounds.OnScreen();
    if (b.Empty()) return;
    for (int row = b.Top / 8; row <= (b.Bottom - 1) / 8; ++row) {
        for (int col = b.Left / 8; col <= (b.Right - 1) / 8; ++col) {
            unsigned bits[8], any = 0;
            for (int k = 0; k < 8; ++k) any |= bits[k] = pixels.CellRowBits(col, row * 8 + k);
            if (any) visit(col, row, bits);
        }
    }
}

// PaintPixel for each set pixel of a cell of one screen. The attribute rule gives the same byte
// however often it is applied, so it is applied once for the cell; the pen is a local copy so
// that writing the pixels cannot change it and its mode is decided outside the loop.
void PaintCell(ScreenPlanes& s, const Pen pen, int col, int row, const unsigned* bits, bool right) {
    std::int32_t& a = s.AttrPlane[row * CellColumns + col];
    a = pen.ApplyToAttribute(a);
    for (int k = 0; k < 8; ++k) {
        std::int32_t* p = &s.PixelPlane[(row * 8 + k) * ScreenWidth + col * 8];
        if (bits[k] == 0xFF) {
            for (int i = 0; i < 8; ++i) p[i] = pen.ApplyToPixel(p[i], right);
            continue;
        }
        for (unsigned b = bits[k]; b; b &= b - 1) {
            const int i = std::countr_zero(b);
            p[i] = pen.ApplyToPixel(p[i], right);
        }
    }
}

}  // namespace

ScreenRect PlotPixels(const ToolTarget& t, const PixelSet& pixels, bool rightButton) {
    CellSet cells;
    ForEachCell(pixels, [&](int col, int row, const unsigned* bits) {
        PaintCell(*t.Screens.First, *t.Pen1, col, row, bits, rightButton);
        if (t.Screens.TwoScreens)
            PaintCell(*t.Screens.Second, *t.Pen2, col, row, bits, rightButton);
        cells.Add(col, row);
    });
    return RecolourCells(t, cells);
}

ScreenRect ColourCells(const ToolTarget& t, const PixelSet& footprint) {
    CellSet cells;
    ForEachCell(footprint, [&](int col, int row, const unsigned*) {
        const int cell = row * CellColumns + col;
        std::int32_t& a1 = t.Screens.First->AttrPlane[cell];
        a1 = t.Pen1->ApplyToAttribute(a1);
        if (t.Screens.TwoScreens) {
            std::int32_t& a2 = t.Screens.Second->AttrPlane[cell];
            a2 = t.Pen2->ApplyToAttribute(a2);
        }
        cells.Add(col, row);
    });
    return RecolourCells(t, cells);
}

bool PickCellColour(Pen& pen, const ScreenPlanes& screen, int x, int y) {
    if (!PixelSet::OnScreen(x, y)) return false;
    const int a = screen.AttrPlane[(y / 8) * CellColumns + x / 8];
    pen.Ink = a & 7;
    pen.Paper = (a >> 3) & 7;
    pen.Bright = (a >> 6) & 1;
    return true;
}

}  // namespace qm
