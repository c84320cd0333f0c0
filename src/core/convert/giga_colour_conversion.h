#pragma once
#include <array>

#include "core/convert/dither.h"
#include "core/render/palette.h"
#include "core/screen/screen_image.h"

namespace qm {

// How much a GigaScreen pixel is charged for flicker: this times the square of the OkLab
// lightness difference of its two screens' colours, added to the squared OkLab error the
// conversion minimises. Black with white (difference 1) costs as much as an error of
// sqrt(FlickerWeight) = 0.1 in every blurred pixel it touches would; two colours of near equal
// lightness cost next to nothing, so they win wherever they look about as good.
constexpr float FlickerWeight = 0.01f;

// The "GigaScreen colour" import: both screens of a GigaScreen picture, so that their mix as the
// preview shows it (MixColours of the two palette colours) looks as close to the picture as it
// can. The two cells at each place are chosen together. Deterministic and stateless, like
// ConvertColour.
GigaImage ConvertGigaColour(const std::array<TColor, ScreenPixels>& picture,
                            const PaletteTable& palette, DitherMethod dither, int strength);

}  // namespace qm
