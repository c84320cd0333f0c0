#pragma once
#include <array>
#include <memory>

#include "core/convert/dither.h"
#include "core/render/palette.h"
#include "core/render/picture_render.h"
#include "core/screen/screen_image.h"
#include "core/screen/screen_planes.h"
#include "core/screen/unpack_commit.h"

namespace qm::test {

// A screen's colours pixel by pixel, as the views show it.
using Picture = std::array<TColor, ScreenPixels>;

inline Picture Shown(const ScreenImage& screen, const PaletteTable& palette) {
    auto planes = std::make_unique<ScreenPlanes>();
    UnpackScreen(screen, *planes, palette);
    return planes->ColourPlane;
}

// A picture of any kind as the eye sees it.
inline Picture Seen(const SpectrumPicture& picture, const PaletteTable& palette) {
    Picture out;
    SeenInto(picture, palette, out);
    return out;
}

inline constexpr DitherMethod AllDithers[] = {DitherMethod::None, DitherMethod::Ordered4,
                                              DitherMethod::Ordered8, DitherMethod::FloydSteinberg,
                                              DitherMethod::CellAware};

inline int DifferentPixels(const Picture& a, const Picture& b) {
    int n = 0;
    for (int i = 0; i < ScreenPixels; ++i) n += a[i] != b[i];
    return n;
}

}  // namespace qm::test
