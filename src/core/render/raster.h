#pragma once
#include <cstddef>
#include <vector>

namespace qm {

// A picture of any size held in memory, one Pixel per point, rows from the top.
template <typename Pixel>
struct Raster {
    int Width = 0;
    int Height = 0;
    std::vector<Pixel> Pixels;

    Pixel At(int x, int y) const { return Pixels[static_cast<std::size_t>(y) * Width + x]; }
};

}  // namespace qm
