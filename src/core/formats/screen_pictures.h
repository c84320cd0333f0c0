#pragma once
#include "core/screen/screen_image.h"
#include "core/screen/spectrum_picture.h"

namespace qm {

// The screens the existing modes keep (.scr, and .gsc and .lce's two screens in turn) as pictures
// of the standard and GigaScreen kinds, and back.
SpectrumPicture PictureOfScreen(const ScreenImage& screen);
SpectrumPicture PictureOfGiga(const GigaImage& giga);
// One screen of an 8x8 picture.
ScreenImage ScreenOf(const SpectrumPicture& picture, int screen);

}  // namespace qm
