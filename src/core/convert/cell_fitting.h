#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "core/convert/dither.h"
#include "core/convert/linear_light.h"
#include "core/screen/screen_image.h"

namespace qm {

// The colours a conversion can show, each with a cost for showing it (a GigaScreen colour's
// flicker; 0 for a single screen), in OkLab units squared like the colour errors.
struct ShownColours {
    std::vector<LinearRgb> Linear;
    std::vector<float> Penalty;
};

// A set of colours one cell may show (two for a Normal cell's paper and ink, four for the mixes
// of two GigaScreen cells), as indices into ShownColours. A pixel shows one of them, by its
// position in the set.
struct CellChoice {
    int Count = 2;
    std::array<std::uint16_t, 4> Colours{};
};

// What was chosen for one cell: the index of its CellChoice and, for each pixel (row by row),
// the position of its colour in that set. A cell of 8 x h pixels uses the first 8 h.
struct CellFit {
    int Choice = 0;
    std::array<std::uint8_t, 64> Pixels{};
};

struct FitSettings {
    DitherMethod Dither = DitherMethod::CellAware;
    int Strength = MaxDitherStrength;
    int Trials = 6;  // choices per cell tried in full after the quick estimate
    int CellHeight = 8;  // 1, 2, 4 or 8 pixel rows to a cell, each cell 8 pixels wide
};

// Picks for every cell (8 x CellHeight pixels), in reading order, the choice and the pixels that make it look closest to
// the source as seen from a distance: the error is weighed through a Gaussian blur of one pixel
// in OkLab units, linearised at the cell's colour, including the cells already placed around it.
std::vector<CellFit> FitCells(const std::array<TColor, ScreenPixels>& source,
                              const ShownColours& colours, const std::vector<CellChoice>& choices,
                              const FitSettings& settings);

}  // namespace qm
