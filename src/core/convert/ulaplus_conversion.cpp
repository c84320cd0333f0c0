#include "core/convert/ulaplus_conversion.h"

#include "core/convert/cell_fitting.h"
#include "core/convert/ulaplus_palette.h"
#include "core/render/picture_render.h"
#include "core/screen/screen_address.h"

namespace qm {

namespace {

constexpr int UlaPlusTrials = 4;

// Every table's ink (entries 0-7) with every paper (8-15): pixel 0 the paper, 1 the ink.
struct TableChoice {
    int Table, Paper, Ink;
};

std::vector<TableChoice> TableChoices() {
    std::vector<TableChoice> choices;
    for (int table = 0; table < 4; ++table)
        for (int paper = 0; paper < 8; ++paper)
            for (int ink = 0; ink < 8; ++ink) choices.push_back({table, paper, ink});
    return choices;
}

}  // namespace

SpectrumPicture ConvertUlaPlus(const std::array<TColor, ScreenPixels>& picture,
                               DitherMethod dither, int strength) {
    SpectrumPicture out;
    out.Kind = ScreenKind::UlaPlus;
    out.UlaPalette = ChooseUlaPlusPalette(picture);
    ShownColours colours;
    for (const std::uint8_t entry : out.UlaPalette) {
        colours.Linear.push_back(ToLinear(UlaPlusColour(entry)));
        colours.Penalty.push_back(0.0f);
    }
    const std::vector<TableChoice> tableChoices = TableChoices();
    std::vector<CellChoice> choices;
    for (const TableChoice& t : tableChoices) {
        CellChoice c;
        c.Count = 2;
        c.Colours = {static_cast<std::uint16_t>(t.Table * 16 + 8 + t.Paper),
                     static_cast<std::uint16_t>(t.Table * 16 + t.Ink), 0, 0};
        choices.push_back(c);
    }
    const std::vector<CellFit> fits =
        FitCells(picture, colours, choices, {dither, strength, UlaPlusTrials});
    out.Attributes[0].assign(CellCount, 0);
    for (int cell = 0; cell < CellCount; ++cell) {
        const TableChoice& t = tableChoices[fits[cell].Choice];
        // The table is chosen by flash (bit 7) and bright (bit 6).
        out.Attributes[0][cell] = static_cast<std::uint8_t>(t.Table << 6 | t.Paper << 3 | t.Ink);
        const int x0 = cell % CellColumns * 8, y0 = cell / CellColumns * 8;
        for (int r = 0; r < 8; ++r) {
            int bits = 0;
            for (int col = 0; col < 8; ++col) bits = bits << 1 | fits[cell].Pixels[r * 8 + col];
            out.Bitmaps[0][BitmapIndex(x0, y0 + r)] = static_cast<std::uint8_t>(bits);
        }
    }
    return out;
}

}  // namespace qm
