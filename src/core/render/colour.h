#pragma once
#include <cstdint>

namespace qm {

// A colour as the palette stores it: 0x00BBGGRR, red in the low byte.
using TColor = std::uint32_t;

// A pixel of the view pictures: 0xFFRRGGBB, i.e. the bytes blue, green, red, 0xFF in memory,
// the layout of a 32-bit bitmap row, so the window shows the pictures without converting them.
using ViewPixel = std::uint32_t;

// Per-channel floor of the mean; the high bytes of a and b are ignored. The common bits plus half
// the differing ones: no channel carries into the next, and it is the cheapest form for a render.
constexpr TColor MixColours(TColor a, TColor b) {
    return (a & b & 0xFFFFFF) + (((a ^ b) >> 1) & 0x7F7F7F);
}

// Each channel halved: the colour mixed with an empty (black) second screen.
constexpr TColor HalveColour(TColor c) {
    return (c >> 1) & 0x7F7F7F;
}

constexpr ViewPixel ToViewPixel(TColor c) {
    return 0xFF000000u | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

constexpr TColor FromViewPixel(ViewPixel p) {
    return ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
}

constexpr int Red(TColor c) {
    return c & 0xFF;
}
constexpr int Green(TColor c) {
    return (c >> 8) & 0xFF;
}
constexpr int Blue(TColor c) {
    return (c >> 16) & 0xFF;
}

}  // namespace qm
