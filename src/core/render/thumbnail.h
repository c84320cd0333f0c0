#pragma once
#include <string>

#include "core/render/raster.h"
#include "core/render/view_picture.h"

namespace qm {

// A scaled picture, or the reason it could not be made.
struct ScaledPicture : Raster<ViewPixel> {
    std::string Error;  // empty on success
};

constexpr int DefaultThumbnailSize = 256;
constexpr int MaxThumbnailSize = 4096;

// The picture scaled so that its longer side (the width) is longerSide pixels, 1 to 4096, the
// height in proportion, rounded. Each thumbnail pixel is the area-weighted mean of the picture's
// pixels under it, which makes whole-factor enlargements (512, 768, ...) pixel-exact copies of
// each pixel, and plain box-filtered reductions at other sizes. A size out of range is refused
// with the reason in words.
ScaledPicture MakeThumbnail(const ViewPicture& picture, int longerSide = DefaultThumbnailSize);

}  // namespace qm
