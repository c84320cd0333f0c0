#pragma once
#include <algorithm>
#include <array>
#include <cstdint>

namespace qm {

// The ten 4 x 4 dither patterns of the brush, also written by "Chunking 4x4". Entry
// (y mod 4) * 4 + (x mod 4) says whether the pixel at screen position (x, y) is plotted, so the
// stamps of one stroke fit together into one even dither. Pattern 0 is solid.
constexpr int BrushPatternCount = 10;
using BrushPattern = std::array<std::uint8_t, 16>;

inline constexpr std::array<BrushPattern, BrushPatternCount> BrushPatterns = {{
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    {0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0},
    {0, 1, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0},
    {0, 1, 0, 1, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0},
    {0, 1, 0, 1, 1, 0, 1, 0, 0, 1, 0, 1, 1, 0, 1, 0},
    {0, 1, 0, 1, 1, 1, 1, 1, 0, 1, 0, 1, 1, 1, 1, 1},
    {0, 1, 0, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1},
    {1, 1, 0, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1},
    {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
}};

// The pattern of a brush shape as the editor holds it, out-of-range shapes taken as the nearest.
constexpr const BrushPattern& PatternOf(int brushShape) {
    return BrushPatterns[std::clamp(brushShape, 0, BrushPatternCount - 1)];
}

// The side of the brush's square in pixels, 1 to 8, for a size as the editor holds it.
constexpr int BrushSide(int brushSize) {
    return std::clamp(brushSize, 1, 8);
}

// Whether a pattern lets the pixel at (x, y) through; x and y must not be negative.
constexpr bool PatternAllows(const BrushPattern& pattern, int x, int y) {
    return pattern[(y & 3) * 4 + (x & 3)] != 0;
}

}  // namespace qm
