#pragma once
#include <array>
#include <cstdint>

#include "core/convert/import_conversion.h"
#include "core/edit/cell_recolour.h"
#include "core/edit/tools/screen_rect.h"
#include "core/screen/screen_image.h"

namespace qm {

// Room for any part of a screen turned a quarter.
constexpr int BlockSide = 256;

// A rectangle of pixels taken from a mode's screens, for the clipboard and for flipping and
// turning the selection. It keeps each screen's pixels, the attributes of every whole cell inside
// it (of each screen) and, from IFLI, the line mask of each of its rows.
struct Block {
    static constexpr int WordsPerRow = BlockSide / 64;

    int Width = 0, Height = 0;
    int Screens = 1;  // 2 from GigaScreen and IFLI
    // Screen s, row y, pixel x: bit x % 64 of Pixels[s][y * WordsPerRow + x / 64].
    std::array<std::array<std::uint64_t, BlockSide * WordsPerRow>, 2> Pixels{};
    // The whole cells: cell (i, j) has its top-left corner at block pixel (CellX + 8 i, CellY + 8
    // j). Each of its eight pixel rows keeps the attribute it had, so that a multicolour picture's
    // cells, one attribute to 1, 2 or 4 rows, travel whole; a standard cell's rows are all alike.
    int CellX = 0, CellY = 0, CellsWide = 0, CellsHigh = 0;
    std::array<std::array<std::int32_t, 32 * 32 * 8>, 2> Attributes{};
    bool HasMask = false;
    std::array<std::int32_t, BlockSide> MaskRows{};  // the line mask of each block row

    int Pixel(int s, int x, int y) const {
        return static_cast<int>(Pixels[s][y * WordsPerRow + x / 64] >> (x & 63) & 1);
    }
    void SetPixel(int s, int x, int y, int value) {
        std::uint64_t& w = Pixels[s][y * WordsPerRow + x / 64];
        const std::uint64_t bit = std::uint64_t{1} << (x & 63);
        w = value ? w | bit : w & ~bit;
    }
    // Pixel row k of cell (i, j).
    std::int32_t& Attribute(int s, int i, int j, int k = 0) {
        return Attributes[s][(j * 8 + k) * 32 + i];
    }
    std::int32_t Attribute(int s, int i, int j, int k = 0) const {
        return Attributes[s][(j * 8 + k) * 32 + i];
    }
    void SetCellAttribute(int s, int i, int j, std::int32_t attribute) {
        for (int k = 0; k < 8; ++k) Attribute(s, i, j, k) = attribute;
    }

    // Made of whole cells only, so it can carry its attributes to a place on the cell grid.
    bool CellAligned() const {
        return Width > 0 && Height > 0 && CellX == 0 && CellY == 0 && CellsWide * 8 == Width &&
               CellsHigh * 8 == Height;
    }
};

// Copies the part of the screens under the selection, clipped to the screen (an empty block when
// nothing is left). The mask rows come along from IFLI.
void CopyBlock(const PlotTarget& screens, ScreenRect selection, Block& block);

// A picture from another program, converted as the Import dialog converts a file, as a
// cell-aligned block of the cells that cover area (a screen rectangle: where the conversion laid
// the picture), with their attributes. From the colour conversions: the screen's pixels and
// attributes, and with second (a two-screen conversion) a two-screen block. From the ink-on-paper
// ones: white is ink, as Import puts it, and the cells of screen s take attributes[s].
void BlockFromScreens(const ScreenImage& first, const ScreenImage* second, ScreenRect area,
                      Block& block);
void BlockFromBw(const BwPicture& picture, ScreenRect area, int screens,
                 const std::array<int, 2>& attributes, Block& block);

// Flips and the quarter turn keep the attributes only of a cell-aligned block, whose cells stay
// whole cells on the grid; the others lose them. A quarter turn drops the mask rows, which say
// nothing about columns.
void FlipHorizontal(Block& block);
void FlipVertical(Block& block);
void RotateClockwise(const Block& from, Block& to);

enum class BlockTurn { FlipHorizontal, FlipVertical, RotateClockwise };
void TurnBlock(Block& block, BlockTurn turn, Block& scratch);

}  // namespace qm
