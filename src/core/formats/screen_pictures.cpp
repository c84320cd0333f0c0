#include "core/formats/screen_pictures.h"

#include <algorithm>

#include "core/formats/screen_kinds.h"

namespace qm {

namespace {

void PutScreen(const ScreenImage& screen, SpectrumPicture& picture, int s) {
    picture.Bitmaps[s] = screen.Bitmap;
    picture.Attributes[s].assign(screen.Attributes.begin(), screen.Attributes.end());
}

}  // namespace

SpectrumPicture PictureOfScreen(const ScreenImage& screen) {
    SpectrumPicture picture = BlankPicture(ScreenKind::Standard);
    PutScreen(screen, picture, 0);
    return picture;
}

SpectrumPicture PictureOfGiga(const GigaImage& giga) {
    SpectrumPicture picture = BlankPicture(ScreenKind::Giga);
    PutScreen(giga.Screen1, picture, 0);
    PutScreen(giga.Screen2, picture, 1);
    return picture;
}

ScreenImage ScreenOf(const SpectrumPicture& picture, int screen) {
    ScreenImage image{};
    image.Bitmap = picture.Bitmaps[screen];
    const auto& attributes = picture.Attributes[screen];
    std::copy_n(attributes.begin(), std::min(attributes.size(), image.Attributes.size()),
                image.Attributes.begin());
    return image;
}

}  // namespace qm
