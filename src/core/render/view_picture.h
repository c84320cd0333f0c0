#pragma once
#include <array>

#include "core/render/colour.h"
#include "core/screen/screen_image.h"

namespace qm {

// A 256 x 192 picture of ViewPixels, row by row from the top.
struct ViewPicture {
    std::array<ViewPixel, ScreenPixels> Pixels{};

    ViewPixel& At(int x, int y) { return Pixels[y * ScreenWidth + x]; }
    ViewPixel At(int x, int y) const { return Pixels[y * ScreenWidth + x]; }
    TColor ColourAt(int x, int y) const { return FromViewPixel(At(x, y)); }
    const ViewPixel* Row(int y) const { return &Pixels[y * ScreenWidth]; }
    ViewPixel* Row(int y) { return &Pixels[y * ScreenWidth]; }
};

}  // namespace qm
