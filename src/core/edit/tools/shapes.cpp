#include "core/edit/tools/shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace qm {

namespace {

// The rows of an ellipse inscribed in a box of w x h pixels, in doubled coordinates so that a
// box of even size, whose centre falls between pixels, needs no fractions: pixel x of row y is
// inside when |2x - cx2| <= HalfWidth(y). Pixel centres inside the ellipse through the box's
// edges count, and so do the middle column(s) and row(s) of the box, so the shape reaches all
// four sides and every row overlaps the next.
struct EllipseRows {
    std::int64_t w, h, cx2, cy2;

    EllipseRows(PixelPoint a, PixelPoint b)
        : w(std::abs(a.X - b.X) + 1), h(std::abs(a.Y - b.Y) + 1), cx2(a.X + b.X), cy2(a.Y + b.Y) {}

    // -1 for rows outside the box. The result has the parity of w - 1, as |2x - cx2| has.
    std::int64_t HalfWidth(int y) const {
        const std::int64_t dy2 = std::abs(2 * std::int64_t{y} - cy2);
        if (dy2 > h - 1) return -1;
        if (dy2 <= 1) return w - 1;
        const std::int64_t room = w * w * (h * h - dy2 * dy2);  // e * e * h * h <= room
        std::int64_t e = static_cast<std::int64_t>(std::sqrt(static_cast<double>(room))) / h;
        if ((e - (w - 1)) & 1) --e;
        while ((e + 2) * (e + 2) * h * h <= room) e += 2;
        while (e >= 0 && e * e * h * h > room) e -= 2;
        return std::max(e, (w - 1) & 1);
    }
    int Left(std::int64_t e) const { return static_cast<int>((cx2 - e) / 2); }
    int Right(std::int64_t e) const { return static_cast<int>((cx2 + e) / 2); }
};

void AddEllipseRows(PixelSet& pixels, PixelPoint a, PixelPoint b, bool filled) {
    a = WithinReach(a), b = WithinReach(b);
    const EllipseRows rows(a, b);
    const int top = std::max(std::min(a.Y, b.Y), 0);
    const int bottom = std::min(std::max(a.Y, b.Y), ScreenHeight - 1);
    for (int y = top; y <= bottom; ++y) {
        const std::int64_t e = rows.HalfWidth(y);
        if (filled) {
            pixels.AddSpan(rows.Left(e), rows.Right(e), y);
            continue;
        }
        // The outline: the pixels of the row with a neighbour left, right, above or below that
        // is outside the shape. All half widths share a parity, so the smallest bounds the rest.
        const std::int64_t up = rows.HalfWidth(y - 1), down = rows.HalfWidth(y + 1);
        const std::int64_t inner = std::min({e - 2, up, down});
        if (up < 0 || down < 0 || inner < 0) {
            pixels.AddSpan(rows.Left(e), rows.Right(e), y);
        } else {
            pixels.AddSpan(rows.Left(e), rows.Left(inner) - 1, y);
            pixels.AddSpan(rows.Right(inner) + 1, rows.Right(e), y);
        }
    }
}

int SignOrPlus(int v) {
    return v < 0 ? -1 : 1;
}

}  // namespace

void AddLine(PixelSet& pixels, PixelPoint a, PixelPoint b) {
    ForEachLinePixel(a, b, ScreenRect::Whole(), [&](PixelPoint p) { pixels.Add(p.X, p.Y); });
}

void AddRectangle(PixelSet& pixels, PixelPoint a, PixelPoint b) {
    const ScreenRect box = ScreenRect::Spanning(WithinReach(a), WithinReach(b));
    pixels.AddSpan(box.Left, box.Right - 1, box.Top);
    pixels.AddSpan(box.Left, box.Right - 1, box.Bottom - 1);
    const int from = std::max(box.Top + 1, 0), to = std::min(box.Bottom - 1, ScreenHeight);
    for (int y = from; y < to; ++y) {
        pixels.Add(box.Left, y);
        pixels.Add(box.Right - 1, y);
    }
}

void AddFilledRectangle(PixelSet& pixels, PixelPoint a, PixelPoint b) {
    const ScreenRect box = ScreenRect::Spanning(WithinReach(a), WithinReach(b));
    const int from = std::max(box.Top, 0), to = std::min(box.Bottom, ScreenHeight);
    for (int y = from; y < to; ++y) pixels.AddSpan(box.Left, box.Right - 1, y);
}

void AddEllipse(PixelSet& pixels, PixelPoint a, PixelPoint b) {
    AddEllipseRows(pixels, a, b, false);
}

void AddFilledEllipse(PixelSet& pixels, PixelPoint a, PixelPoint b) {
    AddEllipseRows(pixels, a, b, true);
}

// 22.5 degrees is the boundary: |dy| / |dx| <= sqrt(2) - 1, squared to stay in integers.
PixelPoint SnapToOctant(PixelPoint start, PixelPoint end) {
    start = WithinReach(start), end = WithinReach(end);
    const std::int64_t dx = end.X - start.X, dy = end.Y - start.Y;
    const std::int64_t ax = std::abs(dx), ay = std::abs(dy);
    if ((ax + ay) * (ax + ay) <= 2 * ax * ax) return {end.X, start.Y};
    if ((ax + ay) * (ax + ay) <= 2 * ay * ay) return {start.X, end.Y};
    const int d = static_cast<int>(std::max(ax, ay));
    return {start.X + SignOrPlus(end.X - start.X) * d, start.Y + SignOrPlus(end.Y - start.Y) * d};
}

PixelPoint SnapToSquare(PixelPoint start, PixelPoint end) {
    start = WithinReach(start), end = WithinReach(end);
    const int d = std::max(std::abs(end.X - start.X), std::abs(end.Y - start.Y));
    return {start.X + SignOrPlus(end.X - start.X) * d, start.Y + SignOrPlus(end.Y - start.Y) * d};
}

void ShapePixels(PixelSet& pixels, Shape shape, PixelPoint start, PixelPoint end, bool constrained,
                 const BrushPattern& pattern) {
    pixels.Clear();
    if (constrained)
        end = shape == Shape::Line ? SnapToOctant(start, end) : SnapToSquare(start, end);
    switch (shape) {
        case Shape::Line:
            AddLine(pixels, start, end);
            break;
        case Shape::Rectangle:
            AddRectangle(pixels, start, end);
            break;
        case Shape::FilledRectangle:
            AddFilledRectangle(pixels, start, end);
            ThinByPattern(pixels, pattern);
            break;
        case Shape::Ellipse:
            AddEllipse(pixels, start, end);
            break;
        case Shape::FilledEllipse:
            AddFilledEllipse(pixels, start, end);
            ThinByPattern(pixels, pattern);
            break;
    }
}

}  // namespace qm
