#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "core/render/colour.h"
#include "core/render/palette.h"
#include "core/screen/spectrum_picture.h"

namespace qm {

// A ULAplus palette entry (GRB332) as the colour it shows: each channel's bits repeated to fill a
// byte, blue's missing low bit the OR of its two.
TColor UlaPlusColour(std::uint8_t grb);

// The colour each attribute gives its ink (bit 1) or paper (bit 0) pixels: the program's palette
// by bright, or for a ULAplus picture the entry its flash and bright bits choose a table of 16 in.
TColor AttributeColour(const SpectrumPicture& picture, const PaletteTable& palette, int attribute,
                       int bit);

// One screen of the picture as its pixels' colours, y * 256 + x.
std::vector<TColor> ScreenColours(const SpectrumPicture& picture, const PaletteTable& palette,
                                  int screen);

// The picture as the eye sees it: one screen as it is, two screens shown in turn as their mix.
std::vector<TColor> SeenColours(const SpectrumPicture& picture, const PaletteTable& palette);
// The same as the picture the colour conversions take, so a picture of one kind can be converted
// into another as it is seen.
void SeenInto(const SpectrumPicture& picture, const PaletteTable& palette,
              std::array<TColor, ScreenPixels>& out);

}  // namespace qm
