#pragma once
#include <array>

#include "core/convert/dither.h"
#include "core/render/colour.h"
#include "core/screen/screen_image.h"
#include "core/screen/spectrum_picture.h"

namespace qm {

// The "Colour" import for ULAplus: a prepared 256 x 192 picture to a screen and its 64-entry
// palette, chosen together (ChooseUlaPlusPalette), each cell's table (flash and bright), paper,
// ink and pixels then fitted as ConvertColour fits them. Deterministic and stateless.
SpectrumPicture ConvertUlaPlus(const std::array<TColor, ScreenPixels>& picture,
                               DitherMethod dither, int strength);

}  // namespace qm
