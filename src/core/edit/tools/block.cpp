#include "core/edit/tools/block.h"

#include <algorithm>
#include <utility>

#include "core/screen/screen_address.h"

namespace qm {

namespace {

void DropCells(Block& b) {
    b.CellX = b.CellY = b.CellsWide = b.CellsHigh = 0;
}

}  // namespace

void CopyBlock(const PlotTarget& t, ScreenRect selection, Block& b) {
    const ScreenRect r = selection.OnScreen();
    b.Width = r.Width();
    b.Height = r.Height();
    b.Screens = t.TwoScreens ? 2 : 1;
    b.Pixels = {};
    const ScreenPlanes* screens[2] = {t.First, t.Second};
    for (int s = 0; s < b.Screens; ++s)
        for (int y = 0; y < b.Height; ++y)
            for (int x = 0; x < b.Width; ++x)
                b.SetPixel(s, x, y, screens[s]->PixelPlane[(r.Top + y) * ScreenWidth + r.Left + x]);
    // The whole cells: from the first cell boundary inside the selection to the last.
    const int firstCol = (r.Left + 7) / 8, firstRow = (r.Top + 7) / 8;
    b.CellX = firstCol * 8 - r.Left;
    b.CellY = firstRow * 8 - r.Top;
    b.CellsWide = r.Empty() ? 0 : std::max(r.Right / 8 - firstCol, 0);
    b.CellsHigh = r.Empty() ? 0 : std::max(r.Bottom / 8 - firstRow, 0);
    if (b.CellsWide == 0 || b.CellsHigh == 0) DropCells(b);
    for (int s = 0; s < b.Screens; ++s)
        for (int j = 0; j < b.CellsHigh; ++j)
            for (int i = 0; i < b.CellsWide; ++i)
                for (int k = 0; k < 8; ++k)
                    b.Attribute(s, i, j, k) =
                        screens[s]->Attr((firstCol + i) * 8, (firstRow + j) * 8 + k);
    b.HasMask = TraitsOf(t.Mode).HasMask && b.Height > 0;
    for (int y = 0; y < b.Height && b.HasMask; ++y) b.MaskRows[y] = (*t.Mask)[r.Top + y];
}

namespace {

// The cells covering area, on the screen, as the block's place: sized and without pixels, every
// one of its cells whole.
ScreenRect StartCellBlock(ScreenRect area, int screens, Block& b) {
    const ScreenRect a = area.OnScreen();
    const ScreenRect cells = a.Empty() ? ScreenRect{}
                                       : ScreenRect{a.Left / 8 * 8, a.Top / 8 * 8,
                                                    (a.Right + 7) / 8 * 8, (a.Bottom + 7) / 8 * 8};
    b.Width = cells.Width();
    b.Height = cells.Height();
    b.Screens = screens;
    b.Pixels = {};
    b.CellX = b.CellY = 0;
    b.CellsWide = b.Width / 8;
    b.CellsHigh = b.Height / 8;
    b.HasMask = false;
    return cells;
}

}  // namespace

void BlockFromScreens(const ScreenImage& first, const ScreenImage* second, ScreenRect area,
                      Block& b) {
    const ScreenRect r = StartCellBlock(area, second ? 2 : 1, b);
    const ScreenImage* screens[2] = {&first, second};
    for (int s = 0; s < b.Screens; ++s) {
        const ScreenImage& from = *screens[s];
        for (int y = 0; y < b.Height; ++y)
            for (int x = 0; x < b.Width; ++x) {
                const int px = r.Left + x, py = r.Top + y;
                b.SetPixel(s, x, y, from.Bitmap[BitmapIndex(px, py)] >> (7 - px % 8) & 1);
            }
        for (int j = 0; j < b.CellsHigh; ++j)
            for (int i = 0; i < b.CellsWide; ++i)
                b.SetCellAttribute(s, i, j,
                                   from.Attributes[AttrIndex(r.Left / 8 + i, r.Top / 8 + j)]);
    }
}

void BlockFromBw(const BwPicture& picture, ScreenRect area, int screens,
                 const std::array<int, 2>& attributes, Block& b) {
    const ScreenRect r = StartCellBlock(area, screens, b);
    for (int s = 0; s < b.Screens; ++s) {
        for (int y = 0; y < b.Height; ++y)
            for (int x = 0; x < b.Width; ++x)
                b.SetPixel(s, x, y, picture[PixelIndex(r.Left + x, r.Top + y)] != 0);
        for (int j = 0; j < b.CellsHigh; ++j)
            for (int i = 0; i < b.CellsWide; ++i) b.SetCellAttribute(s, i, j, attributes[s]);
    }
}

void FlipHorizontal(Block& b) {
    for (int s = 0; s < b.Screens; ++s) {
        for (int y = 0; y < b.Height; ++y) {
            for (int x = 0, m = b.Width - 1; x < m; ++x, --m) {
                const int left = b.Pixel(s, x, y);
                b.SetPixel(s, x, y, b.Pixel(s, m, y));
                b.SetPixel(s, m, y, left);
            }
        }
    }
    if (!b.CellAligned()) return DropCells(b);
    for (int s = 0; s < b.Screens; ++s)
        for (int j = 0; j < b.CellsHigh; ++j)
            for (int i = 0, m = b.CellsWide - 1; i < m; ++i, --m)
                for (int k = 0; k < 8; ++k) std::swap(b.Attribute(s, i, j, k), b.Attribute(s, m, j, k));
}

void FlipVertical(Block& b) {
    for (int s = 0; s < b.Screens; ++s)
        for (int y = 0, m = b.Height - 1; y < m; ++y, --m)
            for (int w = 0; w < Block::WordsPerRow; ++w)
                std::swap(b.Pixels[s][y * Block::WordsPerRow + w],
                          b.Pixels[s][m * Block::WordsPerRow + w]);
    for (int y = 0, m = b.Height - 1; y < m; ++y, --m) std::swap(b.MaskRows[y], b.MaskRows[m]);
    if (!b.CellAligned()) return DropCells(b);
    for (int s = 0; s < b.Screens; ++s)
        for (int j = 0, m = b.CellsHigh - 1; j <= m; ++j, --m)
            for (int i = 0; i < b.CellsWide; ++i)
                for (int k = 0; k < (j < m ? 8 : 4); ++k)
                    std::swap(b.Attribute(s, i, j, k), b.Attribute(s, i, m, 7 - k));
}

// Pixel (x, y) goes to (Height - 1 - y, x): the left column becomes the top row.
void RotateClockwise(const Block& from, Block& to) {
    to.Width = from.Height;
    to.Height = from.Width;
    to.Screens = from.Screens;
    to.Pixels = {};
    for (int s = 0; s < from.Screens; ++s)
        for (int y = 0; y < from.Height; ++y)
            for (int x = 0; x < from.Width; ++x)
                if (from.Pixel(s, x, y)) to.SetPixel(s, from.Height - 1 - y, x, 1);
    to.HasMask = false;
    if (!from.CellAligned()) return DropCells(to);
    to.CellX = to.CellY = 0;
    to.CellsWide = from.CellsHigh;
    to.CellsHigh = from.CellsWide;
    for (int s = 0; s < from.Screens; ++s)
        for (int j = 0; j < from.CellsHigh; ++j)
            for (int i = 0; i < from.CellsWide; ++i)
                // A row's attribute cannot become a column's: the turned cell takes its top
                // row's colours.
                to.SetCellAttribute(s, from.CellsHigh - 1 - j, i, from.Attribute(s, i, j));
}

void TurnBlock(Block& block, BlockTurn turn, Block& scratch) {
    switch (turn) {
        case BlockTurn::FlipHorizontal:
            FlipHorizontal(block);
            break;
        case BlockTurn::FlipVertical:
            FlipVertical(block);
            break;
        case BlockTurn::RotateClockwise:
            RotateClockwise(block, scratch);
            block = scratch;
            break;
    }
}

}  // namespace qm
