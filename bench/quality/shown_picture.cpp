#include "shown_picture.h"

#include <cmath>
#include <memory>

#include "core/convert/oklab.h"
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

}  // namespace quality
