#include "core/convert/ulaplus_conversion.h"

#include <gtest/gtest.h>

#include "shown_picture.h"

#include <algorithm>
#include <random>
#include <set>

#include "core/render/picture_render.h"

namespace qm {
namespace {

using test::DifferentPixels;
using test::Picture;

using test::AllDithers;

Picture Seen(const SpectrumPicture& picture) {
    return test::Seen(picture, DefaultPalette());
}


// A GRB332 colour from its green, red (0-7) and blue (0-3).
std::uint8_t Grb(int g, int r, int b) {
    return static_cast<std::uint8_t>(g << 5 | r << 2 | b);
}

// Four quarters of the screen, each with 16 GRB332 colours of its own (dark, red, green-blue and
// light ones), split into 8 that serve as papers and 8 as inks; every cell of a quarter shows one
// of its papers and one of its inks, in random pixels. The inks are not all lighter than the
// papers, so a palette that shows it exactly has to pair them as the cells do.
Picture FourTablePicture(std::mt19937& random) {
    std::array<std::array<std::uint8_t, 16>, 4> sets;
    for (int quarter = 0; quarter < 4; ++quarter) {
        const int greens = quarter / 2 * 4, reds = quarter % 2 * 4, blue = quarter / 2 * 3;
        int papers = 0, inks = 8;
        for (int g = 0; g < 4; ++g)
            for (int r = 0; r < 4; ++r)
                sets[quarter][(g + r) % 2 ? inks++ : papers++] = Grb(greens + g, reds + r, blue);
    }
    std::set<std::uint8_t> all;
    for (const auto& set : sets) all.insert(set.begin(), set.end());
    EXPECT_EQ(all.size(), 64u) << "every quarter's colours are its own";
    Picture picture;
    for (int cell = 0; cell < CellCount; ++cell) {
        const int col = cell % CellColumns, row = cell / CellColumns;
        const auto& set = sets[(row / 12) * 2 + col / 16];
        const TColor paper = UlaPlusColour(set[random() % 8]);
        const TColor ink = UlaPlusColour(set[8 + random() % 8]);
        for (int k = 0; k < 64; ++k)
            picture[(row * 8 + k / 8) * ScreenWidth + col * 8 + k % 8] = random() % 2 ? ink : paper;
    }
    return picture;
}

Picture Photo(std::mt19937& random) {
    Picture photo;
    for (int y = 0; y < ScreenHeight; ++y)
        for (int x = 0; x < ScreenWidth; ++x)
            photo[y * ScreenWidth + x] =
                TColor(x) | TColor(y + random() % 40) << 8 | TColor((x + y) / 2) << 16;
    return photo;
}

TEST(ConvertUlaPlusTest, EveryDitherMakesAUlaPlusScreen) {
    std::mt19937 random(41);
    const Picture photo = Photo(random);
    for (const DitherMethod dither : AllDithers) {
        const SpectrumPicture p = ConvertUlaPlus(photo, dither, 100);
        EXPECT_EQ(p.Kind, ScreenKind::UlaPlus);
        EXPECT_EQ(p.CellHeight, 8);
        EXPECT_EQ(p.ScreenCount, 1);
        EXPECT_EQ(p.Attributes[0].size(), static_cast<std::size_t>(AttributeCount(8)));
        EXPECT_TRUE(p.Attributes[1].empty());
        // A gradient needs more than one table's 16 colours.
        std::set<int> tables;
        for (const std::uint8_t a : p.Attributes[0]) tables.insert(a >> 6);
        EXPECT_GT(tables.size(), 1u) << static_cast<int>(dither);
    }
}

// Each quarter's colours are the palette of one table, papers and inks as the cells pair them:
// the picture comes back exactly, with every dither.
TEST(ConvertUlaPlusTest, APictureItsPaletteCanHoldComesBackExactly) {
    std::mt19937 random(42);
    const Picture picture = FourTablePicture(random);
    std::set<TColor> shown(picture.begin(), picture.end());
    for (const DitherMethod dither : AllDithers) {
        const SpectrumPicture back = ConvertUlaPlus(picture, dither, 100);
        EXPECT_EQ(DifferentPixels(Seen(back), picture), 0) << static_cast<int>(dither);
        std::set<TColor> palette;
        for (const std::uint8_t entry : back.UlaPalette) palette.insert(UlaPlusColour(entry));
        EXPECT_TRUE(std::includes(palette.begin(), palette.end(), shown.begin(), shown.end()));
    }
}

TEST(ConvertUlaPlusTest, SameInputSamePictureWithNothingKeptBetweenCalls) {
    std::mt19937 random(43);
    const Picture photo = Photo(random);
    const Picture other = FourTablePicture(random);
    for (const DitherMethod dither : {DitherMethod::Ordered8, DitherMethod::CellAware}) {
        const SpectrumPicture first = ConvertUlaPlus(photo, dither, 70);
        ConvertUlaPlus(other, dither, 100);
        EXPECT_EQ(first, ConvertUlaPlus(photo, dither, 70)) << static_cast<int>(dither);
    }
}

}  // namespace
}  // namespace qm
