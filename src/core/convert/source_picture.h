#pragma once
#include <vector>

#include "core/render/colour.h"

namespace qm {

// A picture to import, of any size, as read from a file: TColor 0x00BBGGRR per pixel, row by row
// from the top. Transparent parts are expected already laid on the paper colour by the reader.
struct SourcePicture {
    int Width = 0;
    int Height = 0;
    std::vector<TColor> Pixels;

    TColor At(int x, int y) const { return Pixels[static_cast<std::size_t>(y) * Width + x]; }
};

}  // namespace qm
