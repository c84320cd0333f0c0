#include "core/convert/colour_conversion.h"

#include <span>

#include "core/convert/cell_fitting.h"
#include "core/convert/cell_height_kinds.h"
#include "core/screen/screen_address.h"

namespace qm {

namespace {

// Two colours of one bright level for each cell: paper (the first) and ink.
std::vector<CellChoice> NormalChoices() {
    std::vector<CellChoice> choices;
    for (int bright = 0; bright < 2; ++bright) {
        for (int paper = 0; paper < 8; ++paper) {
            for (int ink = paper + 1; ink < 8; ++ink) {
                CellChoice c;
                c.Count = 2;
                c.Colours = {static_cast<std::uint16_t>(bright * 8 + paper),
                             static_cast<std::uint16_t>(bright * 8 + ink), 0, 0};
                choices.push_back(c);
            }
        }
    }
    return choices;
}

constexpr int NormalTrials = 4;
// Thin cells are few pixels each, so more of their choices are tried in full.
constexpr int ThinTrials = 6;

// Every cell's paper, ink and bright and its pixels, at cells of 8 x cellHeight, written as
// attributes cell row by cell row and a bitmap in screen order.
void ConvertInto(const std::array<TColor, ScreenPixels>& picture, const PaletteTable& palette,
                 DitherMethod dither, int strength, int cellHeight, std::span<std::uint8_t> bitmap,
                 std::span<std::uint8_t> attributes) {
    ShownColours colours;
    for (int i = 0; i < 16; ++i) {
        colours.Linear.push_back(ToLinear(palette.PaletteColour(i)));
        colours.Penalty.push_back(0.0f);
    }
    const std::vector<CellChoice> choices = NormalChoices();
    const std::vector<CellFit> fits =
        FitCells(picture, colours, choices,
                 {dither, strength, cellHeight == 8 ? NormalTrials : ThinTrials, cellHeight});
    for (int cell = 0; cell < static_cast<int>(fits.size()); ++cell) {
        const CellChoice& c = choices[fits[cell].Choice];
        const int bright = c.Colours[0] / 8, paper = c.Colours[0] % 8, ink = c.Colours[1] % 8;
        attributes[cell] = static_cast<std::uint8_t>(bright << 6 | paper << 3 | ink);
        const int x0 = cell % CellColumns * 8, y0 = cell / CellColumns * cellHeight;
        for (int r = 0; r < cellHeight; ++r) {
            int bits = 0;
            for (int col = 0; col < 8; ++col) bits = bits << 1 | fits[cell].Pixels[r * 8 + col];
            bitmap[BitmapIndex(x0, y0 + r)] = static_cast<std::uint8_t>(bits);
        }
    }
}

}  // namespace

ScreenImage ConvertColour(const std::array<TColor, ScreenPixels>& picture,
                          const PaletteTable& palette, DitherMethod dither, int strength) {
    ScreenImage screen{};
    ConvertInto(picture, palette, dither, strength, 8, screen.Bitmap, screen.Attributes);
    return screen;
}

SpectrumPicture ConvertColourAt(const std::array<TColor, ScreenPixels>& picture,
                                const PaletteTable& palette, DitherMethod dither, int strength,
                                int cellHeight) {
    SpectrumPicture out;
    out.Kind = KindsAtCellHeight(cellHeight).OneScreen;
    out.CellHeight = cellHeight;
    out.Attributes[0].assign(AttributeCount(cellHeight), 0);
    ConvertInto(picture, palette, dither, strength, cellHeight, out.Bitmaps[0], out.Attributes[0]);
    return out;
}

}  // namespace qm
