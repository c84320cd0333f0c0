#include <limits>

#include "core/formats/screen_kinds.h"
#include "core/render/picture_render.h"
#include "core/screen/screen_address.h"

namespace qm {

namespace {

// White paper, black ink; a white border: the Spectrum's own colours after it starts.
constexpr std::uint8_t BlankAttribute = 0x38;
constexpr std::uint8_t WhiteBorderPair = 7 | (7 << 3);

int Distance(TColor a, TColor b) {
    const int r = Red(a) - Red(b), g = Green(a) - Green(b), bl = Blue(a) - Blue(b);
    return r * r + g * g + bl * bl;
}

std::uint8_t NearestGrb(TColor colour) {
    int best = 0, bestDistance = std::numeric_limits<int>::max();
    for (int grb = 0; grb < 256; ++grb) {
        const int d = Distance(UlaPlusColour(std::uint8_t(grb)), colour);
        if (d < bestDistance) best = grb, bestDistance = d;
    }
    return std::uint8_t(best);
}

}  // namespace

std::array<std::uint8_t, BitmapBytes> AttributesOnlyPattern() {
    std::array<std::uint8_t, BitmapBytes> bitmap{};
    for (int y = 0; y < ScreenHeight; ++y)
        for (int x = 0; x < ScreenWidth; x += 8) bitmap[BitmapIndex(x, y)] = y % 2 ? 0xAA : 0x55;
    return bitmap;
}

std::array<std::uint8_t, UlaPaletteBytes> StandardUlaPalette(const PaletteTable& palette) {
    std::array<std::uint8_t, UlaPaletteBytes> entries{};
    for (int table = 0; table < 4; ++table) {
        const int bright = table & 1;
        for (int colour = 0; colour < 8; ++colour) {
            const std::uint8_t grb = NearestGrb(palette.PaletteColour(bright * 8 + colour));
            entries[table * 16 + colour] = grb;      // ink
            entries[table * 16 + 8 + colour] = grb;  // paper
        }
    }
    return entries;
}

SpectrumPicture BlankPicture(ScreenKind kind) {
    const ScreenKindRow& row = RowOf(kind);
    SpectrumPicture picture;
    picture.Kind = kind;
    picture.CellHeight = row.CellHeight;
    picture.ScreenCount = row.ScreenCount;
    for (int s = 0; s < row.ScreenCount; ++s)
        picture.Attributes[s].assign(AttributeCount(row.CellHeight), BlankAttribute);
    if (row.FixedBitmap) picture.Bitmaps[0] = AttributesOnlyPattern();
    if (row.HasPalette) picture.UlaPalette = StandardUlaPalette(DefaultPalette());
    if (row.HasBorder) picture.Border.assign(BorderBytes, WhiteBorderPair);
    if (row.HasHeader) {
        // The signature, the format's version (1) and the picture's cell height; the rest, the
        // border colours of the two screens among it, left 0.
        picture.Header.assign(MultiGigaHeaderBytes, 0);
        for (int i = 0; MultiGigaSignature[i]; ++i) picture.Header[i] = MultiGigaSignature[i];
        picture.Header[3] = 1;
        picture.Header[4] = std::uint8_t(row.CellHeight);
    }
    return picture;
}

}  // namespace qm
