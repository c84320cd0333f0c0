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

}  // namespace

bool FinishCell(const ToolTarget& t, int col, int row) {
    if (!t.Edit) {
        RecolourCell(t.Screens, *t.Palette, col, row, nullptr, nullptr);
        return false;
    }
    bool written = RecolourCell(t.Screens, *t.Palette, col, row, t.Edit, t.Preview);
    if (t.GridOn) {
        ViewPixel& dot = t.Edit->At(col * 8, row * 8);
        const ViewPixel white = ToViewPixel(0xFFFFFF);
        if (dot != white) {
            dot = white;
            written = true;
        }
    }
    return written;
}

ScreenRect PlotPixels(const ToolTarget& t, const PixelSet& pixels, bool rightButton) {
    ScreenRect changed;
    ForEachCell(pixels, [&](int col, int row, const unsigned* bits) {
        for (int k = 0; k < 8; ++k) {
            const int y = row * 8 + k;
            for (unsigned b = bits[k]; b; b &= b - 1) {
                const int x = col * 8 + std::countr_zero(b);
                PaintPixel(*t.Screens.First, *t.Pen1, x, y, rightButton);
                if (t.Screens.TwoScreens) PaintPixel(*t.Screens.Second, *t.Pen2, x, y, rightButton);
            }
        }
        if (FinishCell(t, col, row)) changed.Add(CellRect(col, row));
    });
    return changed;
}

ScreenRect ColourCells(const ToolTarget& t, const PixelSet& footprint) {
    ScreenRect changed;
    ForEachCell(footprint, [&](int col, int row, const unsigned*) {
        const int cell = row * CellColumns + col;
        std::int32_t& a1 = t.Screens.First->AttrPlane[cell];
        a1 = t.Pen1->ApplyToAttribute(a1);
        if (t.Screens.TwoScreens) {
            std::int32_t& a2 = t.Screens.Second->AttrPlane[cell];
            a2 = t.Pen2->ApplyToAttribute(a2);
        }
        if (FinishCell(t, col, row)) changed.Add(CellRect(col, row));
    });
    return changed;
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
