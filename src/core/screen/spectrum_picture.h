#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "core/screen/screen_image.h"

namespace qm {

// The kinds of screen picture the community publishes, each read and written byte for byte. The
// bytes of each are described once, in the screen kind table (core/formats/screen_kinds.h).
enum class ScreenKind {
    Standard,             // .scr, 6912
    Multicolour8x1,       // .mlt, .mc, 12288-byte .scr
    Multicolour8x2,       // .ifl, 9216
    Multicolour8x4,       // .ifl, 7680
    UlaPlus,              // .scr, 6976: a screen and its 64-entry palette
    Giga,                 // .img, 13824
    MultiGiga1,           // .mg1
    MultiGiga2,           // .mg2
    MultiGiga4,           // .mg4
    MultiGiga8,           // .mg8
    Border,               // .bsc, 11136
    BorderMulticolour4,   // .bmc4, 11904
    AttributesOnly,       // .atr, .53c, 768
};

// The three orders a 12288-byte multicolour file may keep its bitmap and attributes in. Nothing
// in the file tells them apart.
enum class MulticolourLayout {
    Linear,        // bitmap and attributes both in pixel-row order (.mlt's usual one)
    ScreenOrder,   // both in the Spectrum's interleaved screen order
    MixedOrder,    // bitmap in screen order, attributes in pixel-row order
};

// One attribute per 8 x CellHeight pixels, 32 to a cell row.
constexpr int AttributeCount(int cellHeight) {
    return CellColumns * (ScreenHeight / cellHeight);
}
constexpr int CellIndex(int x, int y, int cellHeight) {
    return (y / cellHeight) * CellColumns + x / 8;
}

// A picture of any kind in one form: what the editor draws on, the views render and the
// conversions produce. Bitmaps are in the Spectrum's screen order, as a .scr holds them;
// attributes go cell row by cell row from the top, whatever order the file keeps them in.
struct SpectrumPicture {
    ScreenKind Kind = ScreenKind::Standard;
    int CellHeight = 8;    // 1, 2, 4 or 8
    int ScreenCount = 1;   // 2 for GigaScreen and MultiGigaScreen
    std::array<std::array<std::uint8_t, 6144>, 2> Bitmaps{};
    std::array<std::vector<std::uint8_t>, 2> Attributes;  // AttributeCount(CellHeight) each
    MulticolourLayout Layout = MulticolourLayout::Linear;  // 12288-byte files only
    std::array<std::uint8_t, 64> UlaPalette{};  // ULAplus: four tables of 16, GRB332
    std::vector<std::uint8_t> Border;           // border kinds: the border bytes as the file keeps them
    std::vector<std::uint8_t> Header;           // MultiGigaScreen: the 256-byte header, kept as read

    bool operator==(const SpectrumPicture&) const = default;
};

}  // namespace qm
