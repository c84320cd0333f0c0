#pragma once
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "core/edit/brush_patterns.h"
#include "core/edit/tools/pixel_set.h"
#include "core/edit/tools/screen_rect.h"

namespace qm {

// The shapes add their pixels to a set. Their points may lie off the screen: what falls outside
// it is left out. Points further than ShapeReach from the screen count as that far.
constexpr int ShapeReach = 16384;

// One pixel wide, a and b included; the same pixels whichever end comes first.
void AddLine(PixelSet& pixels, PixelPoint a, PixelPoint b);

// The pixels AddLine takes, one at a time, though only those inside area, which may reach past
// the screen: a brush stroke joins its points by this rule and stamps at each. A line running far
// beyond the area costs no more than its part inside it.
template <typename Visit>
void ForEachLinePixel(PixelPoint a, PixelPoint b, const ScreenRect& area, Visit visit);

// The box with corners a and b: its one-pixel outline, or all of it.
void AddRectangle(PixelSet& pixels, PixelPoint a, PixelPoint b);
void AddFilledRectangle(PixelSet& pixels, PixelPoint a, PixelPoint b);

// The ellipse inscribed in the box with corners a and b, touching all four sides: its outline (a
// closed 8-connected ring one pixel wide) or all of it. Mirror-symmetric in both axes, and a
// square box gives a circle that is also symmetric about its diagonals. Boxes one or two pixels
// thin come out solid, so they have no gaps either.
void AddEllipse(PixelSet& pixels, PixelPoint a, PixelPoint b);
void AddFilledEllipse(PixelSet& pixels, PixelPoint a, PixelPoint b);

// Shift on a line: the end moved to the nearest of 0, 45 and 90 degrees from the start, keeping
// the longer of the two distances on the diagonals.
PixelPoint SnapToOctant(PixelPoint start, PixelPoint end);

// Shift on a rectangle or an ellipse: the end moved so the box is square, as large as the larger
// side, on the side of the start the pointer is.
PixelPoint SnapToSquare(PixelPoint start, PixelPoint end);

enum class Shape { Line, Rectangle, FilledRectangle, Ellipse, FilledEllipse };

// Replaces the set with the shape a drag from start to end draws: constrained (Shift) snaps the
// end, and the filled shapes are thinned by the brush pattern.
void ShapePixels(PixelSet& pixels, Shape shape, PixelPoint start, PixelPoint end, bool constrained,
                 const BrushPattern& pattern);

// ---- ForEachLinePixel ----

namespace line_detail {

inline std::int64_t FloorDiv(std::int64_t n, std::int64_t d) {  // d > 0
    const std::int64_t q = n / d;
    return q * d > n ? q - 1 : q;
}

}  // namespace line_detail

// The point moved onto the nearest point a shape's end may take.
inline PixelPoint WithinReach(PixelPoint p) {
    return {std::clamp(p.X, -ShapeReach, ShapeReach), std::clamp(p.Y, -ShapeReach, ShapeReach)};
}

// Steps along the major axis from the end whose major coordinate is the smaller; the minor
// coordinate is rounded half up, so one order of the ends decides every pixel.
template <typename Visit>
void ForEachLinePixel(PixelPoint a, PixelPoint b, const ScreenRect& area, Visit visit) {
    a = WithinReach(a), b = WithinReach(b);
    const bool steep = std::abs(b.Y - a.Y) > std::abs(b.X - a.X);
    auto major = [&](PixelPoint p) { return steep ? p.Y : p.X; };
    auto minor = [&](PixelPoint p) { return steep ? p.X : p.Y; };
    if (major(b) < major(a)) std::swap(a, b);
    const std::int64_t d = major(b) - major(a), m = minor(b) - minor(a);
    const int from = std::max(major(a), steep ? area.Top : area.Left);
    const int to = std::min(major(b), (steep ? area.Bottom : area.Right) - 1);
    for (int t = from; t <= to; ++t) {
        const std::int64_t step = t - major(a);
        const int n =
            minor(a) + static_cast<int>(d ? line_detail::FloorDiv(2 * step * m + d, 2 * d) : 0);
        const PixelPoint p = steep ? PixelPoint{n, t} : PixelPoint{t, n};
        if (area.Contains(p.X, p.Y)) visit(p);
    }
}

}  // namespace qm
