#include "core/render/enlargement.h"

namespace qm {

namespace {

ViewPixel Mix(ViewPixel a, ViewPixel b) {
    return ToViewPixel(MixColours(FromViewPixel(a), FromViewPixel(b)));
}

}  // namespace

// With filtering, a block on the last column or row has no right or lower neighbour; the pixel
// itself stands in for each missing one, so the picture's edge is not smeared into black.
void Enlarge(const ViewPicture& s, bool filter, LargePicture& out) {
    for (int y = 0; y < ScreenHeight; ++y) {
        ViewPixel* top = &out.Pixels[(2 * y) * LargePicture::Width];
        ViewPixel* bottom = top + LargePicture::Width;
        for (int x = 0; x < ScreenWidth; ++x) {
            const ViewPixel p = s.At(x, y);
            if (!filter) {
                top[2 * x] = top[2 * x + 1] = bottom[2 * x] = bottom[2 * x + 1] = p;
                continue;
            }
            const bool hasRight = x + 1 < ScreenWidth, hasBelow = y + 1 < ScreenHeight;
            const ViewPixel r = hasRight ? s.At(x + 1, y) : p;
            const ViewPixel b = hasBelow ? s.At(x, y + 1) : p;
            const ViewPixel d = hasRight && hasBelow ? s.At(x + 1, y + 1) : p;
            top[2 * x] = p;
            top[2 * x + 1] = Mix(p, r);
            bottom[2 * x] = Mix(p, b);
            bottom[2 * x + 1] = Mix(Mix(p, r), Mix(d, b));
        }
    }
}

}  // namespace qm
