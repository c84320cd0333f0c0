#include "core/edit/tools/block_paste.h"

#include <algorithm>

#include "core/render/colour_rules.h"

namespace qm {

namespace {

bool OnCellGrid(const Block& b, int x, int y) {
    return b.CellAligned() && x % 8 == 0 && y % 8 == 0;
}

// The screen rectangle of the block's whole cells when they land on screen cells; empty when
// the block has none or they straddle the grid.
ScreenRect CellsPlace(const Block& b, int x, int y) {
    const int left = x + b.CellX, top = y + b.CellY;
    if (b.CellsWide == 0 || b.CellsHigh == 0 || left % 8 != 0 || top % 8 != 0) return {};
    return {left, top, left + b.CellsWide * 8, top + b.CellsHigh * 8};
}

ScreenRect PlaceOf(const Block& b, int x, int y) {
    return ScreenRect{x, y, x + b.Width, y + b.Height}.OnScreen();
}

// Rows top..bottom (exclusive) of both views composed afresh from the colour planes, after their
// line mask changed; the grid dots of those rows come back.
void ComposeViewRows(const ToolTarget& t, int top, int bottom) {
    const PlotTarget& s = t.Screens;
    for (int y = top; y < bottom; ++y) {
        const TColor* c1 = &s.First->ColourPlane[y * ScreenWidth];
        const TColor* c2 = &s.Second->ColourPlane[y * ScreenWidth];
        ComposeRow(EditRowRule(s.Mode, (*s.Mask)[y], s.Hide1, s.Hide2), c1, c2, t.Edit->Row(y));
        ComposeRow(PreviewRowRule(s.Mode, (*s.Mask)[y]), c1, c2, t.Preview->Row(y));
        if (t.GridOn && y % 8 == 0)
            for (int col = 0; col < CellColumns; ++col)
                t.Edit->At(col * 8, y) = ToViewPixel(0xFFFFFF);
    }
}

// Writes the block's mask rows; returns the rows whose value changed, full width.
ScreenRect PutMaskRows(LineMaskArray& mask, const Block& b, int y, const ScreenRect& place) {
    ScreenRect changed;
    for (int row = place.Top; row < place.Bottom; ++row) {
        if (mask[row] == b.MaskRows[row - y]) continue;
        mask[row] = b.MaskRows[row - y];
        changed.Add({0, row, ScreenWidth, row + 1});
    }
    return changed;
}

// The block's pixels on the part of the screens place covers (every pixel, paper included) and,
// with cells, the attributes of its whole cells, which must be on the grid.
void PutPixelsAndCells(const ToolTarget& t, const Block& b, int x, int y, const ScreenRect& place,
                       bool cells) {
    ScreenPlanes* screens[2] = {t.Screens.First, t.Screens.Second};
    for (int s = 0; s < (t.Screens.TwoScreens ? 2 : 1); ++s) {
        const int from = std::min(s, b.Screens - 1);
        // A screen whose pixels are a fixed pattern takes the block's colours only.
        for (int py = place.Top; py < place.Bottom && !screens[s]->FixedPixels; ++py) {
            std::int32_t* row = &screens[s]->PixelPlane[py * ScreenWidth];
            for (int px = place.Left; px < place.Right; ++px)
                row[px] = b.Pixel(from, px - x, py - y);
        }
        if (!cells) continue;
        for (int j = 0; j < b.CellsHigh; ++j) {
            for (int i = 0; i < b.CellsWide; ++i) {
                const int col = (x + b.CellX) / 8 + i, row = (y + b.CellY) / 8 + j;
                if (col < 0 || col >= CellColumns || row < 0 || row >= CellRows) continue;
                // Each attribute of the screen's own cell height takes its top row's.
                for (int k = 0; k < 8; k += screens[s]->CellHeight)
                    screens[s]->Attr(col * 8, row * 8 + k) = b.Attribute(from, i, j, k);
            }
        }
    }
}

}  // namespace

ScreenRect PutBlock(const ToolTarget& t, LineMaskArray* mask, const Block& b, int x, int y) {
    const ScreenRect place = PlaceOf(b, x, y);
    if (place.Empty()) return {};
    const bool cells = OnCellGrid(b, x, y);
    const bool withMask = cells && b.HasMask && mask && TraitsOf(t.Screens.Mode).HasMask;
    const ScreenRect maskRows = withMask ? PutMaskRows(*mask, b, y, place) : ScreenRect{};
    PutPixelsAndCells(t, b, x, y, place, cells);
    CellSet touched;
    touched.AddCovering(place);
    ScreenRect changed = RecolourCells(t, touched);
    if (!maskRows.Empty() && t.Edit) {
        ComposeViewRows(t, maskRows.Top, maskRows.Bottom);
        changed.Add(maskRows);
    }
    return changed;
}

ScreenRect PasteBlock(const ToolTarget& t, LineMaskArray* mask, const Block& b, int x, int y,
                      PixelSet& pixels) {
    if (OnCellGrid(b, x, y)) return PutBlock(t, mask, b, x, y);
    // The pixels outside whole cells on the grid draw through the pens; the cells come after, so
    // their own colours win.
    const ScreenRect cells = CellsPlace(b, x, y).OnScreen();
    pixels.Clear();
    const ScreenRect place = PlaceOf(b, x, y);
    for (int py = place.Top; py < place.Bottom; ++py) {
        for (int px = place.Left; px < place.Right; ++px) {
            const int bx = px - x, by = py - y;
            if (cells.Contains(px, py)) continue;
            if (b.Pixel(0, bx, by) || (b.Screens == 2 && b.Pixel(1, bx, by))) pixels.Add(px, py);
        }
    }
    ScreenRect changed = PlotPixels(t, pixels, false);
    if (cells.Empty()) return changed;
    PutPixelsAndCells(t, b, x, y, cells, true);
    CellSet touched;
    touched.AddCovering(cells);
    changed.Add(RecolourCells(t, touched));
    return changed;
}

}  // namespace qm
