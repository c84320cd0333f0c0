#pragma once
#include <array>

#include "core/render/colour.h"

namespace qm {

// Sixteen colours, index = bright * 8 + colour number (0 black, 1 blue, 2 red, 3 magenta,
// 4 green, 5 cyan, 6 yellow, 7 white).
struct PaletteTable {
    std::array<TColor, 16> Entries{};

    TColor PaletteColour(int index) const { return Entries[index & 15]; }
};

PaletteTable DefaultPalette();

}  // namespace qm
