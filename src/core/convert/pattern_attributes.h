#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "core/render/palette.h"
#include "core/screen/screen_image.h"

namespace qm {

// The attributes that show a prepared picture best over a bitmap that cannot change (an
// attributes-only picture's fixed pattern): for each 8 x 8 cell the ink, paper and bright whose
// colours, laid out by the pattern, come closest to the cell as seen from a distance (the mean
// of its pixels in OkLab), then closest pixel by pixel. Flash is left clear. Deterministic.
std::vector<std::uint8_t> FitAttributesToPattern(const std::array<TColor, ScreenPixels>& picture,
                                                 const std::array<std::uint8_t, 6144>& pattern,
                                                 const PaletteTable& palette);

}  // namespace qm
