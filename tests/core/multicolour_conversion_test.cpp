#include <gtest/gtest.h>

#include "shown_picture.h"

#include <algorithm>
#include <map>
#include <random>
#include <set>

#include "core/convert/colour_conversion.h"
#include "core/convert/giga_colour_conversion.h"
#include "core/render/colour_rules.h"
#include "core/render/picture_render.h"

namespace qm {
namespace {

using test::DifferentPixels;
using test::Picture;

using test::AllDithers;

struct HeightKinds {
    int Height;
    ScreenKind OneScreen, TwoScreens;
};
constexpr HeightKinds Heights[] = {
    {1, ScreenKind::Multicolour8x1, ScreenKind::MultiGiga1},
    {2, ScreenKind::Multicolour8x2, ScreenKind::MultiGiga2},
    {4, ScreenKind::Multicolour8x4, ScreenKind::MultiGiga4},
    {8, ScreenKind::Standard, ScreenKind::MultiGiga8},
};

using test::Seen;


// Random pixels and a random paper, ink and bright for every cell of 8 x height: what a
// multicolour screen of that height shows, and no coarser one can.
SpectrumPicture RandomScreens(std::mt19937& random, int height, int screens) {
    SpectrumPicture p;
    p.CellHeight = height;
    p.ScreenCount = screens;
    for (int s = 0; s < screens; ++s) {
        for (auto& b : p.Bitmaps[s]) b = static_cast<std::uint8_t>(random());
        p.Attributes[s].resize(AttributeCount(height));
        for (auto& a : p.Attributes[s]) a = static_cast<std::uint8_t>(random() & 0x7F);
    }
    return p;
}

Picture Photo(std::mt19937& random) {
    Picture photo;
    for (auto& c : photo) c = random() & 0xFFFFFF;
    return photo;
}

void ExpectShape(const SpectrumPicture& p, ScreenKind kind, int height, int screens) {
    EXPECT_EQ(p.Kind, kind);
    EXPECT_EQ(p.CellHeight, height);
    EXPECT_EQ(p.ScreenCount, screens);
    for (int s = 0; s < 2; ++s) {
        const std::size_t expected = s < screens ? AttributeCount(height) : 0;
        EXPECT_EQ(p.Attributes[s].size(), expected) << "screen " << s;
        for (const std::uint8_t a : p.Attributes[s]) EXPECT_EQ(a & 0x80, 0) << "flash is left clear";
    }
}

TEST(ConvertColourAtTest, EveryDitherAtEveryHeightMakesItsKind) {
    std::mt19937 random(31);
    const Picture photo = Photo(random);
    for (const HeightKinds& h : Heights) {
        for (const DitherMethod dither : AllDithers) {
            SCOPED_TRACE(testing::Message() << "height " << h.Height << ", dither "
                                            << static_cast<int>(dither));
            ExpectShape(ConvertColourAt(photo, DefaultPalette(), dither, 100, h.Height),
                        h.OneScreen, h.Height, 1);
            ExpectShape(ConvertGigaColourAt(photo, DefaultPalette(), dither, 100, h.Height),
                        h.TwoScreens, h.Height, 2);
        }
    }
    EXPECT_THROW(ConvertColourAt(photo, DefaultPalette(), DitherMethod::None, 100, 3),
                 std::out_of_range);
    EXPECT_THROW(ConvertGigaColourAt(photo, DefaultPalette(), DitherMethod::None, 100, 16),
                 std::out_of_range);
}

// A screen at a cell height comes back as the same picture at that height, with every dither,
// and at any finer height; cells twice as tall cannot show it.
TEST(ConvertColourAtTest, AMulticolourScreenComesBackAtItsOwnHeightOnly) {
    std::mt19937 random(32);
    const PaletteTable palette = DefaultPalette();
    for (const int height : {1, 2, 4}) {
        const Picture picture = Seen(RandomScreens(random, height, 1), palette);
        for (const DitherMethod dither : AllDithers) {
            const SpectrumPicture back = ConvertColourAt(picture, palette, dither, 100, height);
            EXPECT_EQ(DifferentPixels(Seen(back, palette), picture), 0)
                << "height " << height << ", dither " << static_cast<int>(dither);
        }
        for (int finer = 1; finer < height; finer *= 2)
            EXPECT_EQ(DifferentPixels(Seen(ConvertColourAt(picture, palette, DitherMethod::None,
                                                           100, finer),
                                           palette),
                                      picture),
                      0)
                << "height " << height << " at " << finer;
        EXPECT_GT(DifferentPixels(Seen(ConvertColourAt(picture, palette, DitherMethod::None, 100,
                                                       height * 2),
                                       palette),
                                  picture),
                  0)
            << "height " << height << " at " << height * 2;
    }
}

TEST(ConvertColourAtTest, HeightEightIsTheNormalConversion) {
    std::mt19937 random(33);
    const Picture photo = Photo(random);
    for (const DitherMethod dither : {DitherMethod::Ordered8, DitherMethod::CellAware}) {
        const ScreenImage normal = ConvertColour(photo, DefaultPalette(), dither, 80);
        const SpectrumPicture at = ConvertColourAt(photo, DefaultPalette(), dither, 80, 8);
        EXPECT_TRUE(std::equal(normal.Bitmap.begin(), normal.Bitmap.end(), at.Bitmaps[0].begin()));
        EXPECT_TRUE(std::equal(normal.Attributes.begin(), normal.Attributes.end(),
                               at.Attributes[0].begin(), at.Attributes[0].end()));
        const GigaImage giga = ConvertGigaColour(photo, DefaultPalette(), dither, 80);
        const SpectrumPicture multi = ConvertGigaColourAt(photo, DefaultPalette(), dither, 80, 8);
        int s = 0;
        for (const ScreenImage* screen : {&giga.Screen1, &giga.Screen2}) {
            EXPECT_TRUE(std::equal(screen->Bitmap.begin(), screen->Bitmap.end(),
                                   multi.Bitmaps[s].begin()));
            EXPECT_TRUE(std::equal(screen->Attributes.begin(), screen->Attributes.end(),
                                   multi.Attributes[s].begin(), multi.Attributes[s].end()));
            ++s;
        }
    }
}

TEST(ConvertColourAtTest, SameInputSamePictureWithNothingKeptBetweenCalls) {
    std::mt19937 random(34);
    const Picture photo = Photo(random);
    const Picture other = Photo(random);
    for (const int height : {1, 2, 4}) {
        for (const DitherMethod dither : {DitherMethod::Ordered4, DitherMethod::CellAware}) {
            const SpectrumPicture a = ConvertColourAt(photo, DefaultPalette(), dither, 70, height);
            const SpectrumPicture g =
                ConvertGigaColourAt(photo, DefaultPalette(), dither, 70, height);
            ConvertColourAt(other, DefaultPalette(), dither, 100, height);
            ConvertGigaColourAt(other, DefaultPalette(), dither, 100, height);
            EXPECT_EQ(a, ConvertColourAt(photo, DefaultPalette(), dither, 70, height)) << height;
            EXPECT_EQ(g, ConvertGigaColourAt(photo, DefaultPalette(), dither, 70, height)) << height;
        }
    }
}

// Every band of 8 x height pixels one flat mix that only one pair of palette colours makes, a
// different one in every band of a cell: the thin MultiGigaScreen cells show it exactly, the
// 8 x 8 ones cannot show eight mixes in one cell.
TEST(ConvertGigaColourAtTest, FlatBandsOfMixesComeBackAtTheirHeight) {
    const PaletteTable palette = DefaultPalette();
    std::map<TColor, std::set<std::pair<int, int>>> makers;
    for (int i = 0; i < 16; ++i)
        for (int j = i; j < 16; ++j)
            makers[MixColours(palette.PaletteColour(i), palette.PaletteColour(j))].insert({i, j});
    std::vector<TColor> unique;
    for (const auto& [mix, pairs] : makers)
        if (pairs.size() == 1) unique.push_back(mix);
    ASSERT_GE(unique.size(), 16u);
    std::mt19937 random(35);
    for (const int height : {1, 2, 4}) {
        Picture picture;
        std::vector<TColor> bands(AttributeCount(height));
        for (auto& b : bands) b = unique[random() % unique.size()];
        for (int y = 0; y < ScreenHeight; ++y)
            for (int x = 0; x < ScreenWidth; ++x)
                picture[y * ScreenWidth + x] = bands[CellIndex(x, y, height)];
        const auto seenAt = [&](int h) {
            return Seen(ConvertGigaColourAt(picture, palette, DitherMethod::None, 100, h), palette);
        };
        EXPECT_EQ(DifferentPixels(seenAt(height), picture), 0) << "height " << height;
        if (height == 1) {
            EXPECT_GT(DifferentPixels(seenAt(8), picture), 0);
        }
    }
}

}  // namespace
}  // namespace qm
