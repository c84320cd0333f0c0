#pragma once
#include <array>
#include <cstdint>

#include "core/edit/cell_recolour.h"
#include "core/edit/tools/screen_rect.h"

namespace qm {

// The cells a tool operation changed: bit col of Rows[row] for cell (col, row).
struct CellSet {
    std::array<std::uint32_t, CellRows> Rows{};

    void Add(int col, int row) { Rows[row] |= std::uint32_t{1} << col; }
    // Every cell the rectangle overlaps on the screen.
    void AddCovering(const ScreenRect& r);
};

// RecolourCell for each cell of the set, with the grid dot of each put back afterwards as a plot
// of the brush does, in one pass over the rows so that a large set costs little more per pixel
// than its memory: for each cell, the planes and views come out exactly as RecolourCell leaves
// them. Edit and preview are null when the views show another mode. Returns the cells whose view
// pixels changed.
ScreenRect RecolourCells(const PlotTarget& target, const PaletteTable& palette,
                         const CellSet& cells, ViewPicture* edit, ViewPicture* preview,
                         bool gridOn);

}  // namespace qm
