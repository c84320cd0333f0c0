#pragma once
#include <array>
#include <cstdint>

#include "core/edit/cell_recolour.h"
#include "core/edit/tools/pixel_set.h"

namespace qm {

// What Fill compares: one key per screen pixel (y * 256 + x); pixels with equal keys look alike.
using FillKeys = std::array<std::uint32_t, ScreenPixels>;

// The keys of the screens as the user sees them. In Normal mode a pixel's bit, ink or paper
// whatever the cell's colours; with two screens the colour the edit view shows by the line mask
// and the Hide flags, without the grid dots. Over a fixed pattern of pixels, which no fill could
// cross, the cell's attribute: the fill spreads over touching cells of the same colours.
void FillKeysOf(const PlotTarget& screens, FillKeys& keys);

// Fill's stack of row seeds: every row run a fill finishes pushes at most one seed per run it
// meets on the rows above and below, so twice the screen's pixels bound the stack.
struct FillSeeds {
    std::array<std::uint16_t, 2 * ScreenPixels + 1> Stack;
};

// Replaces the set with the area reached from (x, y) through pixels of the same key, stepping
// left, right, up and down only, so a diagonal gap in a boundary does not let it through. An
// empty set when (x, y) is off the screen.
void FillArea(PixelSet& area, const FillKeys& keys, int x, int y, FillSeeds& seeds);

}  // namespace qm
