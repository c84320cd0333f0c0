#pragma once
#include "core/render/colour.h"
#include "core/render/raster.h"

namespace qm {

// A picture to import, of any size, as read from a file: TColor 0x00BBGGRR per pixel, row by row
// from the top. Transparent parts are expected already laid on the paper colour by the reader.
using SourcePicture = Raster<TColor>;

}  // namespace qm
