#pragma once
#include <array>

#include "core/render/colour.h"
#include "core/screen/screen_image.h"

namespace quality {

// How different two 256 x 192 pictures look from a normal viewing distance: both in linear
// light, blurred by a Gaussian of sigma 1 pixel (edges repeat the nearest pixel), to OkLab; the
// Euclidean distance per pixel times 100, its mean and its 95th percentile.
struct SeenDifference {
    double Mean = 0;
    double Percentile95 = 0;
};

using Picture = std::array<qm::TColor, qm::ScreenPixels>;

SeenDifference MeasureSeenDifference(const Picture& a, const Picture& b);

}  // namespace quality
