#pragma once
#include <algorithm>
#include <array>

#include "core/render/colour.h"
#include "core/screen/screen_image.h"

namespace qm {

// A 256 x 192 picture of ViewPixels, row by row from the top.
struct ViewPicture {
    std::array<ViewPixel, ScreenPixels> Pixels{};

    ViewPixel& At(int x, int y) { return Pixels[y * ScreenWidth + x]; }
    ViewPixel At(int x, int y) const { return Pixels[y * ScreenWidth + x]; }
    TColor ColourAt(int x, int y) const { return FromViewPixel(At(x, y)); }
    const ViewPixel* Row(int y) const { return &Pixels[y * ScreenWidth]; }
    ViewPixel* Row(int y) { return &Pixels[y * ScreenWidth]; }
};

// The part of the view pictures that changed since the window last looked, in picture pixels
// (right and bottom exclusive). FullRender says RefreshViews ran: the window then also repaints
// the swatches and the status bar. EditViewRendered says the edit view was composed afresh, which
// scrolls it back to its top-left corner; in FlashColor RefreshViews renders nothing and the
// scroll position stays, while New renders both views without a full refresh.
struct ChangedArea {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool FullRender = false;
    bool EditViewRendered = false;

    bool Empty() const { return Right <= Left || Bottom <= Top; }
    void Add(int left, int top, int right, int bottom) {
        if (Empty()) {
            Left = left, Top = top, Right = right, Bottom = bottom;
        } else {
            Left = std::min(Left, left), Top = std::min(Top, top);
            Right = std::max(Right, right), Bottom = std::max(Bottom, bottom);
        }
    }
};

}  // namespace qm
