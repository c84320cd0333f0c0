#pragma once
#include <array>
#include <cstdint>

namespace qm {

constexpr int ScreenWidth = 256;
constexpr int ScreenHeight = 192;
constexpr int ScreenPixels = ScreenWidth * ScreenHeight;
constexpr int CellColumns = 32;
constexpr int CellRows = 24;
constexpr int CellCount = CellColumns * CellRows;

// The Spectrum's packed screen, byte for byte the .scr file.
struct ScreenImage {
    std::array<std::uint8_t, 6144> Bitmap;
    std::array<std::uint8_t, 768> Attributes;
};

// Two screens shown alternately (.gsc, .lce).
struct GigaImage {
    ScreenImage Screen1;
    ScreenImage Screen2;
};

// Two screens and a per-line mask (.icr).
struct IfliImage {
    ScreenImage Screen1;
    ScreenImage Screen2;
    std::array<std::uint8_t, 192> MaskBytes;
    std::array<std::uint8_t, 64> Trailer;
};

static_assert(sizeof(ScreenImage) == 6912);
static_assert(sizeof(GigaImage) == 13824);
static_assert(sizeof(IfliImage) == 14080);

// Bytes an .icr reader needs: the trailer is optional.
constexpr std::size_t IfliReadCount = 14016;

}  // namespace qm
