#pragma once
#include <array>
#include <cstdint>

#include "core/render/colour.h"
#include "core/screen/screen_image.h"

namespace qm {

// A ULAplus palette for a picture: four tables of 16 GRB332 entries, 0-7 the inks and 8-15 the
// papers of the cells that choose the table. The cells are grouped by their colours, one group
// to a table, and each group's table holds what its cells' two colours most need, each cell's
// pair split between the inks and the papers. Deterministic.
std::array<std::uint8_t, 64> ChooseUlaPlusPalette(const std::array<TColor, ScreenPixels>& picture);

}  // namespace qm
