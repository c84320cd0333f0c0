#pragma once
#include <array>
#include <cstdint>

#include "core/screen/screen_image.h"

namespace qm {

using PixelPlaneArray = std::array<std::int32_t, ScreenPixels>;

// Redraws the ink of every 2 x 2 block as an ordered pattern chosen by the block's ink count.
void Chunk2x2(PixelPlaneArray& pixels);

// The same for 4 x 4 blocks, with the brush's dither patterns.
void Chunk4x4(PixelPlaneArray& pixels);

}  // namespace qm
