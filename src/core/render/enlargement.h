#pragma once
#include <array>

#include "core/render/view_picture.h"

namespace qm {

// The fullscreen preview's picture: 512 x 384, row by row from the top.
struct LargePicture {
    static constexpr int Width = 512;
    static constexpr int Height = 384;
    std::array<ViewPixel, Width * Height> Pixels{};
    ViewPixel At(int x, int y) const { return Pixels[y * Width + x]; }
};

// Doubles the picture: each pixel becomes a 2 x 2 block, plain or smoothed towards its right,
// lower and diagonal neighbours.
void Enlarge(const ViewPicture& source, bool filter, LargePicture& out);

}  // namespace qm
