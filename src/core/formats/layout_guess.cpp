#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <utility>

#include "core/formats/screen_kinds.h"
#include "core/screen/screen_address.h"

namespace qm {

namespace {

// Each half of a 12288-byte file is 192 rows of 32 bytes, kept either in pixel-row order or in
// the screen's interleaved order. The two orders only swap, within each third, the pixel row
// inside an 8-row band with the band: read in the wrong one, the rows next to each other inside
// a band are rows 8 apart, and the rows either side of the seam between two bands are 55 apart.
int FileRow(int y, bool linear) {
    return linear ? y : BitmapIndex(0, y) / CellColumns;
}

constexpr int BandHeight = 8;
constexpr int ThirdHeight = 64;

using CellValue = std::array<int, 3>;

// How much the picture changes across the seams between bands, read in one order: each cell's
// values summed over the two pixel rows above a seam against the two below. A seam is where the
// wrong order joins rows far apart; two rows a side even out the regular patterns of dithering,
// which repeat every 2, 4 or 8 rows and would otherwise make rows 8 apart look alike. The
// thirds' edges join the same rows in both orders and are left out.
template <typename Value>
int SeamChange(const std::uint8_t* half, bool linear, Value value) {
    int change = 0;
    for (int seam = BandHeight; seam < ScreenHeight; seam += BandHeight) {
        if (seam % ThirdHeight == 0) continue;
        for (int c = 0; c < CellColumns; ++c) {
            CellValue above{}, below{};
            for (int r = 0; r < 2; ++r) {
                const CellValue up = value(half[FileRow(seam - 1 - r, linear) * CellColumns + c]);
                const CellValue down = value(half[FileRow(seam + r, linear) * CellColumns + c]);
                for (int k = 0; k < 3; ++k) above[k] += up[k], below[k] += down[k];
            }
            for (int k = 0; k < 3; ++k) change += std::abs(above[k] - below[k]);
        }
    }
    return change;
}

// How many attributes differ from the one a pixel row below inside the bands, read in one order.
int BandChanges(const std::uint8_t* attributes, bool linear) {
    int changes = 0;
    for (int y = 0; y + 1 < ScreenHeight; ++y) {
        if (y % BandHeight == BandHeight - 1) continue;
        const std::uint8_t* a = attributes + FileRow(y, linear) * CellColumns;
        const std::uint8_t* b = attributes + FileRow(y + 1, linear) * CellColumns;
        for (int c = 0; c < CellColumns; ++c) changes += a[c] != b[c];
    }
    return changes;
}

// A byte of the bitmap: how many of its pixels are ink.
CellValue InkCount(std::uint8_t bits) {
    return {std::popcount(bits), 0, 0};
}

// An attribute by its colours' bits, so without any palette: for blue, red and green, how many of
// its ink and paper have them.
CellValue ColourBits(std::uint8_t attribute) {
    CellValue bits{};
    for (int k = 0; k < 3; ++k) bits[k] = (attribute >> k & 1) + (attribute >> (3 + k) & 1);
    return bits;
}

// The pixel-row order's part of what two orders measure: under one half when it reads the
// smoother picture, one half when nothing tells them apart.
double LinearShare(int linear, int screen) {
    return linear + screen == 0 ? 0.5 : double(linear) / (linear + screen);
}

}  // namespace

// The bitmap and the attributes are each found to be in pixel-row or screen order by the seams
// between bands, and the layout is the one that agrees best with both. Attributes that repeat
// down each band in one order and not in the other (a standard screen's, as many multicolour
// pictures start) say that order outright: the seams are then the only places they change, which
// could make the right order look the rougher one. A tie goes to Linear, then to the enum's order.
MulticolourLayout GuessLayout(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 2 * BitmapBytes) return MulticolourLayout::Linear;
    const std::uint8_t* bitmap = bytes.data();
    const std::uint8_t* attributes = bytes.data() + BitmapBytes;
    const double bitmapShare = LinearShare(SeamChange(bitmap, true, InkCount),
                                           SeamChange(bitmap, false, InkCount));
    double attributeShare = LinearShare(SeamChange(attributes, true, ColourBits),
                                        SeamChange(attributes, false, ColourBits));
    const double repeats = LinearShare(BandChanges(attributes, true), BandChanges(attributes, false));
    if (repeats < 0.1 || repeats > 0.9) attributeShare = repeats;
    const std::pair<double, MulticolourLayout> scores[] = {
        {attributeShare + bitmapShare, MulticolourLayout::Linear},
        {(1 - attributeShare) + (1 - bitmapShare), MulticolourLayout::ScreenOrder},
        {attributeShare + (1 - bitmapShare), MulticolourLayout::MixedOrder},
    };
    return std::min_element(std::begin(scores), std::end(scores),
                            [](const auto& a, const auto& b) { return a.first < b.first; })
        ->second;
}

}  // namespace qm
