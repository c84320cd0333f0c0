#include "shown_picture.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/convert/oklab.h"
#include "core/render/picture_render.h"
#include "core/screen/screen_planes.h"
#include "core/screen/unpack_commit.h"

namespace quality {

Picture ShownNormal(const qm::ScreenImage& screen, const qm::PaletteTable& palette) {
    auto planes = std::make_unique<qm::ScreenPlanes>();
    qm::UnpackScreen(screen, *planes, palette);
    return planes->ColourPlane;
}

Picture ShownGiga(const qm::GigaImage& giga, const qm::PaletteTable& palette) {
    const Picture first = ShownNormal(giga.Screen1, palette);
    const Picture second = ShownNormal(giga.Screen2, palette);
    Picture mixed;
    for (int i = 0; i < qm::ScreenPixels; ++i) mixed[i] = qm::MixColours(first[i], second[i]);
    return mixed;
}

double MeanFlicker(const qm::GigaImage& giga, const qm::PaletteTable& palette) {
    const Picture first = ShownNormal(giga.Screen1, palette);
    const Picture second = ShownNormal(giga.Screen2, palette);
    double sum = 0;
    for (int i = 0; i < qm::ScreenPixels; ++i)
        sum += std::abs(qm::ToOkLab(qm::ToLinear(first[i])).L -
                        qm::ToOkLab(qm::ToLinear(second[i])).L);
    return 100.0 * sum / qm::ScreenPixels;
}

Picture ShownSeen(const qm::SpectrumPicture& picture, const qm::PaletteTable& palette) {
    const std::vector<qm::TColor> seen = qm::SeenColours(picture, palette);
    Picture shown;
    std::copy(seen.begin(), seen.end(), shown.begin());
    return shown;
}

double MeanFlicker(const qm::SpectrumPicture& picture, const qm::PaletteTable& palette) {
    if (picture.ScreenCount < 2) return 0.0;
    const std::vector<qm::TColor> first = qm::ScreenColours(picture, palette, 0);
    const std::vector<qm::TColor> second = qm::ScreenColours(picture, palette, 1);
    double sum = 0;
    for (int i = 0; i < qm::ScreenPixels; ++i)
        sum += std::abs(qm::ToOkLab(qm::ToLinear(first[i])).L -
                        qm::ToOkLab(qm::ToLinear(second[i])).L);
    return 100.0 * sum / qm::ScreenPixels;
}

}  // namespace quality
