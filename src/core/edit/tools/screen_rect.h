#pragma once
#include <algorithm>

#include "core/screen/screen_image.h"

namespace qm {

// A point in screen pixels; the tools take points off the screen too (a drag past the edge).
struct PixelPoint {
    int X = 0, Y = 0;
    friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

// A rectangle of screen pixels, right and bottom exclusive, like ChangedArea.
struct ScreenRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;

    static ScreenRect Whole() { return {0, 0, ScreenWidth, ScreenHeight}; }
    // The rectangle with a and b as opposite corners, both inside it.
    static ScreenRect Spanning(PixelPoint a, PixelPoint b) {
        return {std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X) + 1,
                std::max(a.Y, b.Y) + 1};
    }

    bool Empty() const { return Right <= Left || Bottom <= Top; }
    int Width() const { return Empty() ? 0 : Right - Left; }
    int Height() const { return Empty() ? 0 : Bottom - Top; }
    bool Contains(int x, int y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }

    // Grows to cover r as well; an empty r changes nothing.
    void Add(const ScreenRect& r) {
        if (r.Empty()) return;
        if (Empty()) {
            *this = r;
            return;
        }
        Left = std::min(Left, r.Left), Top = std::min(Top, r.Top);
        Right = std::max(Right, r.Right), Bottom = std::max(Bottom, r.Bottom);
    }

    ScreenRect Intersected(const ScreenRect& r) const {
        const ScreenRect i{std::max(Left, r.Left), std::max(Top, r.Top), std::min(Right, r.Right),
                           std::min(Bottom, r.Bottom)};
        return i.Empty() ? ScreenRect{} : i;
    }
    ScreenRect OnScreen() const { return Intersected(Whole()); }

    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

}  // namespace qm
