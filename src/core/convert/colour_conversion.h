#pragma once
#include <array>

#include "core/convert/dither.h"
#include "core/render/palette.h"
#include "core/screen/screen_image.h"
#include "core/screen/spectrum_picture.h"

namespace qm {

// The "Colour" import: a prepared 256 x 192 picture to a Normal screen, each cell's paper, ink
// and bright, and its pixels, chosen to look as close to the picture as the palette allows. The
// same picture, palette and settings always give the same screen; no state is kept between calls.
// Flash is left clear.
ScreenImage ConvertColour(const std::array<TColor, ScreenPixels>& picture,
                          const PaletteTable& palette, DitherMethod dither, int strength);

// The same at cells of 8 x cellHeight pixels (1, 2, 4 or 8; std::out_of_range otherwise): a
// multicolour picture, or at 8 the Normal screen ConvertColour makes.
SpectrumPicture ConvertColourAt(const std::array<TColor, ScreenPixels>& picture,
                                const PaletteTable& palette, DitherMethod dither, int strength,
                                int cellHeight);

}  // namespace qm
