#include <algorithm>

#include "core/editor.h"

namespace qm {

// Sets the mask of the pointer's row y and of the rows a fast drag jumped over since its last
// event, and redraws those rows at once, with neither the Hide flags nor the grid dots: the next
// full render brings those back. The row of the last event keeps the mask that event gave it,
// as with a key changed on the way. A pointer dragged above or below the picture has no row: a
// jump from there onto the picture starts at its edge, and one that begins and ends off the
// picture changes nothing.
void Editor::SetMaskLine(int y, int value) {
    if (value != MaskScreen1 && value != MaskScreen2 && value != MaskInterlace) return;
    const Stroke& drag = session_.TheStroke();
    const int to = y;
    int from = drag.At() ? drag.At()->Y : y;
    if (drag.MaskSet() && from != to) from += to > from ? 1 : -1;
    auto onPicture = [](int r) { return r >= 0 && r < ScreenHeight; };
    if (!onPicture(from) && !onPicture(to)) return;
    const int top = std::max(std::min(from, to), 0);
    const int bottom = std::min(std::max(from, to), ScreenHeight - 1);
    for (int r = top; r <= bottom; ++r) SetMaskRow(r, value);
    changes_.Mask = true;
    if (TraitsOf(EditMode).HasMask) Mark(0, top, ScreenWidth, bottom + 1);
}

void Editor::SetMaskRow(int r, int value) {
    LineMask[r] = value;
    IfliScreens.MaskBytes[r] = static_cast<std::uint8_t>(value);
    if (!TraitsOf(EditMode).HasMask) return;  // the views show another picture
    const TColor* c1 = &IfliPlanes1.ColourPlane[r * ScreenWidth];
    const TColor* c2 = &IfliPlanes2.ColourPlane[r * ScreenWidth];
    for (int x = 0; x < ScreenWidth; ++x) {
        const TColor c = value == MaskScreen1   ? c1[x]
                         : value == MaskScreen2 ? c2[x]
                                                : MixColours(c1[x], c2[x]);
        EditPicture.At(x, r) = ToViewPixel(c);
        PreviewPicture.At(x, r) = ToViewPixel(c);
    }
}

void Editor::SetMaskRows(int first, int step, int count, int value) {
    for (int r = first; r < ScreenHeight; r += step) {
        for (int k = 0; k < count && r + k < ScreenHeight; ++k) {
            LineMask[r + k] = value;
            IfliScreens.MaskBytes[r + k] = static_cast<std::uint8_t>(value);
        }
    }
    changes_.Mask = true;
}

void Editor::MaskAllInterlaced() {
    SetMaskRows(0, 1, 1, MaskInterlace);
    RefreshViews();
}

// Even rows Screen1, odd rows Screen2.
void Editor::MaskAlternate() {
    SetMaskRows(0, 2, 1, MaskScreen1);
    SetMaskRows(1, 2, 1, MaskScreen2);
    RefreshViews();
}

// Four rows of Screen1, then four of Screen2, down the picture.
void Editor::MaskFourRows() {
    SetMaskRows(0, 8, 4, MaskScreen1);
    SetMaskRows(4, 8, 4, MaskScreen2);
    RefreshViews();
}

}  // namespace qm
