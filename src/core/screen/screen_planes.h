#pragma once
#include <array>
#include <cstdint>

#include "core/render/colour.h"
#include "core/screen/screen_image.h"

namespace qm {

// The working form of one screen, what drawing and the views use.
struct ScreenPlanes {
    std::array<std::int32_t, CellCount> AttrPlane;      // row * 32 + col: attribute, flash clear
    std::array<std::int32_t, ScreenPixels> PixelPlane;  // y * 256 + x: 0 paper, 1 ink
    std::array<TColor, ScreenPixels> ColourPlane;       // y * 256 + x: the pixel's own colour
};

// LineMask values: which IFLI screen a pixel row shows.
constexpr int MaskScreen1 = 1;
constexpr int MaskScreen2 = 2;
constexpr int MaskInterlace = 3;

using LineMaskArray = std::array<std::int32_t, ScreenHeight>;

// The whole-picture masks the IFLI panel offers.
enum class MaskPreset { AllInterlaced, Alternate, FourRows };

}  // namespace qm
