#pragma once
#include "core/render/palette.h"
#include "core/screen/spectrum_picture.h"
#include "seen_difference.h"

namespace quality {

// What the editor's preview shows: a Normal screen's palette colour per pixel, and for a
// GigaScreen picture the mix of its two screens.
Picture ShownNormal(const qm::ScreenImage& screen, const qm::PaletteTable& palette);
Picture ShownGiga(const qm::GigaImage& giga, const qm::PaletteTable& palette);

// How much a GigaScreen picture flickers: the mean OkLab lightness difference, x 100, between
// the two screens' colours of each pixel.
double MeanFlicker(const qm::GigaImage& giga, const qm::PaletteTable& palette);

// A picture of any kind as the eye sees it (two screens as their mix), and its flicker (0 for
// one screen).
Picture ShownSeen(const qm::SpectrumPicture& picture, const qm::PaletteTable& palette);
double MeanFlicker(const qm::SpectrumPicture& picture, const qm::PaletteTable& palette);

}  // namespace quality
