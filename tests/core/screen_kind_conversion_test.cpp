#include "core/formats/screen_kind_conversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "core/formats/screen_kinds.h"
#include "core/render/picture_render.h"
#include "core/screen/screen_address.h"
#include "file_bytes.h"

namespace qm {
namespace {

SpectrumPicture RandomPicture(ScreenKind kind, unsigned seed) {
    test::Bytes bytes = test::RandomBytes(RowOf(kind).FileSize, seed);
    if (RowOf(kind).HasHeader) std::memcpy(bytes.data(), "MGH", 3);
    return *ReadPicture(bytes, kind, MulticolourLayout::Linear).Picture;
}

TEST(ScreenKindConversionTest, RoutesFollowWhatTheTargetHolds) {
    const struct {
        ScreenKind from, to;
        KindRoute route;
    } cases[] = {
        {ScreenKind::Standard, ScreenKind::Multicolour8x1, KindRoute::Widen},
        {ScreenKind::Standard, ScreenKind::UlaPlus, KindRoute::Widen},
        {ScreenKind::Standard, ScreenKind::Border, KindRoute::Widen},
        {ScreenKind::Standard, ScreenKind::Giga, KindRoute::Widen},
        {ScreenKind::Giga, ScreenKind::MultiGiga8, KindRoute::Widen},
        {ScreenKind::Giga, ScreenKind::MultiGiga1, KindRoute::Widen},
        {ScreenKind::Multicolour8x2, ScreenKind::BorderMulticolour4, KindRoute::Colour},
        {ScreenKind::Multicolour8x4, ScreenKind::BorderMulticolour4, KindRoute::Widen},
        {ScreenKind::AttributesOnly, ScreenKind::Standard, KindRoute::Widen},
        {ScreenKind::Border, ScreenKind::Standard, KindRoute::Widen},
        {ScreenKind::Multicolour8x1, ScreenKind::Standard, KindRoute::Colour},
        {ScreenKind::BorderMulticolour4, ScreenKind::Border, KindRoute::Colour},
        {ScreenKind::UlaPlus, ScreenKind::Standard, KindRoute::Colour},
        {ScreenKind::Giga, ScreenKind::Standard, KindRoute::Colour},
        {ScreenKind::Multicolour8x1, ScreenKind::Giga, KindRoute::GigaColour},
        {ScreenKind::MultiGiga2, ScreenKind::MultiGiga8, KindRoute::GigaColour},
        {ScreenKind::Giga, ScreenKind::Multicolour8x1, KindRoute::Colour},
        {ScreenKind::Giga, ScreenKind::UlaPlus, KindRoute::Colour},
        {ScreenKind::UlaPlus, ScreenKind::MultiGiga1, KindRoute::GigaColour},
        {ScreenKind::Standard, ScreenKind::AttributesOnly, KindRoute::Colour},
    };
    for (const auto& c : cases) {
        const SpectrumPicture source = RandomPicture(c.from, 5);
        EXPECT_EQ(RouteTo(source, c.to), c.route) << RowOf(c.from).Name << " to " << RowOf(c.to).Name;
        EXPECT_EQ(WidenPicture(source, c.to).has_value(), c.route == KindRoute::Widen);
    }
    // A bitmap that is the pattern fits an attributes-only file.
    SpectrumPicture patterned = RandomPicture(ScreenKind::Standard, 6);
    patterned.Bitmaps[0] = AttributesOnlyPattern();
    EXPECT_EQ(RouteTo(patterned, ScreenKind::AttributesOnly), KindRoute::Widen);
}

TEST(ScreenKindConversionTest, WideningKeepsThePictureAsSeen) {
    const PaletteTable palette = DefaultPalette();
    const struct {
        ScreenKind from, to;
    } cases[] = {
        {ScreenKind::Standard, ScreenKind::Multicolour8x1},
        {ScreenKind::Standard, ScreenKind::Multicolour8x4},
        {ScreenKind::Standard, ScreenKind::Border},
        {ScreenKind::Standard, ScreenKind::MultiGiga2},
        {ScreenKind::Giga, ScreenKind::MultiGiga8},
        {ScreenKind::Giga, ScreenKind::MultiGiga1},
        {ScreenKind::Multicolour8x4, ScreenKind::BorderMulticolour4},
        {ScreenKind::Multicolour8x2, ScreenKind::MultiGiga1},
        {ScreenKind::AttributesOnly, ScreenKind::Multicolour8x2},
        {ScreenKind::BorderMulticolour4, ScreenKind::Multicolour8x1},
    };
    for (const auto& c : cases) {
        const SpectrumPicture source = RandomPicture(c.from, 9);
        const auto widened = WidenPicture(source, c.to);
        ASSERT_TRUE(widened) << RowOf(c.from).Name << " to " << RowOf(c.to).Name;
        EXPECT_EQ(widened->Kind, c.to);
        EXPECT_EQ(WritePicture(*widened).size(), RowOf(c.to).FileSize);
        EXPECT_EQ(SeenColours(*widened, palette), SeenColours(source, palette))
            << RowOf(c.from).Name << " to " << RowOf(c.to).Name;
    }
}

TEST(ScreenKindConversionTest, BordersAreKeptOrPlain) {
    const SpectrumPicture bmc4 = RandomPicture(ScreenKind::BorderMulticolour4, 3);
    const auto kept = WidenPicture(bmc4, ScreenKind::MultiGiga1);
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->Border.empty());
    const SpectrumPicture bsc = RandomPicture(ScreenKind::Border, 4);
    const auto same = WidenPicture(bsc, ScreenKind::Border);
    ASSERT_TRUE(same);
    EXPECT_EQ(WritePicture(*same), WritePicture(bsc));
    const auto plain = WidenPicture(RandomPicture(ScreenKind::Standard, 5), ScreenKind::Border);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->Border, std::vector<std::uint8_t>(4224, 0x3F));  // white, white
}

// The standard colours go into a ULAplus palette as near as GRB332 comes to them (blue has
// only four levels: 0, 109, 182, 255).
TEST(ScreenKindConversionTest, StandardColoursGoIntoUlaPlusPalette) {
    const PaletteTable palette = DefaultPalette();
    const SpectrumPicture source = RandomPicture(ScreenKind::Standard, 11);
    const auto ula = WidenPicture(source, ScreenKind::UlaPlus);
    ASSERT_TRUE(ula);
    const std::vector<TColor> before = SeenColours(source, palette);
    const std::vector<TColor> after = SeenColours(*ula, palette);
    for (int i = 0; i < ScreenPixels; ++i)
        for (const auto channel : {Red, Green, Blue})
            ASSERT_NEAR(channel(after[i]), channel(before[i]), 40) << i;
    // Pure black and bright white are GRB332 colours: exact.
    EXPECT_EQ(UlaPlusColour(ula->UlaPalette[16 + 7]), 0xFFFFFFu);
    EXPECT_EQ(UlaPlusColour(ula->UlaPalette[8]), 0u);
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

// Every kind takes a converted picture: of its own kind, written at its file's size and read
// back the same, and a flat palette colour shown exactly wherever the kind's colours are the
// palette's (a ULAplus palette holds only GRB332 colours, so there it is only near).
TEST(ConvertIntoKindTest, EveryKindTakesAConvertedPictureAndShowsAFlatColourExactly) {
    const PaletteTable palette = DefaultPalette();
    auto flat = std::make_unique<std::array<TColor, ScreenPixels>>();
    flat->fill(palette.PaletteColour(8 + 2));  // bright red
    for (const ScreenKindRow& row : ScreenKindRows()) {
        SCOPED_TRACE(row.Name);
        const SpectrumPicture picture =
            ConvertIntoKind(*flat, row.Kind, palette, DitherMethod::FloydSteinberg, 100);
        EXPECT_EQ(picture.Kind, row.Kind);
        const std::vector<std::uint8_t> bytes = WritePicture(picture);
        ASSERT_EQ(bytes.size(), row.FileSize);
        const ReadResult read = ReadPicture(bytes, row.Kind);
        ASSERT_TRUE(read.Picture) << read.Error;
        EXPECT_EQ(WritePicture(*read.Picture), bytes);
        const std::vector<TColor> seen = SeenColours(picture, palette);
        const int wrong = static_cast<int>(std::count_if(
            seen.begin(), seen.end(), [&](TColor c) { return c != (*flat)[0]; }));
        if (!row.HasPalette) {
            EXPECT_EQ(wrong, 0);
        } else {
            for (const TColor c : seen) ASSERT_LE(std::abs(Red(c) - Red((*flat)[0])), 40);
        }
    }
}

constexpr MulticolourLayout AllLayouts[] = {MulticolourLayout::Linear, MulticolourLayout::ScreenOrder,
                                            MulticolourLayout::MixedOrder};

// A photograph's kind of picture: smooth gradients, a wave of blue, a disc and a panel with a
// gradient of its own; the wave's slant and the shapes' places vary with the variant.
std::unique_ptr<std::array<TColor, ScreenPixels>> PhotoLike(int variant) {
    auto picture = std::make_unique<std::array<TColor, ScreenPixels>>();
    for (int y = 0; y < ScreenHeight; ++y) {
        for (int x = 0; x < ScreenWidth; ++x) {
            int r = x, g = y * 255 / 191;
            int b = 128 + int(100 * std::sin((x + y * variant) / 40.0));
            const int dx = x - 80 - 30 * variant, dy = y - 90;
            if (dx * dx + dy * dy < 2500) r = 230, g = 40 + variant * 30, b = 60;
            if (x > 150 && x < 220 && y > 20 + 10 * variant && y < 150) r /= 3, g = 200, b = 255 - y;
            (*picture)[y * ScreenWidth + x] =
                TColor(std::clamp(r, 0, 255) | std::clamp(g, 0, 255) << 8 | std::clamp(b, 0, 255) << 16);
        }
    }
    return picture;
}

// Whichever layout a 12288-byte file was written in, the guess reads it back in that one.
void ExpectGuessFindsEachLayout(SpectrumPicture picture) {
    for (const MulticolourLayout layout : AllLayouts) {
        picture.Layout = layout;
        EXPECT_EQ(GuessLayout(WritePicture(picture)), layout) << LayoutName(layout);
    }
}

// Dithering repeats every 2, 4 or 8 pixel rows, so rows 8 apart (which the wrong order puts next
// to each other) can look more alike than neighbours: converted photographs, with every dither.
TEST(ConvertIntoKindTest, LayoutGuessFindsTheLayoutOfDitheredPhotographs) {
    for (const int variant : {0, 2}) {
        const auto photo = PhotoLike(variant);
        for (const DitherMethod dither :
             {DitherMethod::None, DitherMethod::Ordered4, DitherMethod::Ordered8,
              DitherMethod::FloydSteinberg, DitherMethod::CellAware}) {
            SCOPED_TRACE("variant " + std::to_string(variant) + ", dither " +
                         std::to_string(static_cast<int>(dither)));
            ExpectGuessFindsEachLayout(ConvertIntoKind(*photo, ScreenKind::Multicolour8x1,
                                                       DefaultPalette(), DitherMethod(dither), 100));
        }
    }
}

// A standard screen made multicolour keeps its attributes down each 8-row cell; a chequer of
// them changes at every cell's edge, where the wrong order's seams also fall. Over it, broad
// diagonal stripes and a disc, as drawn.
TEST(ConvertIntoKindTest, LayoutGuessFindsTheLayoutOfAWidenedStandardScreen) {
    SpectrumPicture standard = BlankPicture(ScreenKind::Standard);
    for (int cell = 0; cell < CellCount; ++cell) {
        const bool odd = (cell / CellColumns + cell % CellColumns) % 2;
        standard.Attributes[0][cell] = odd ? 0x0E : 0x71;  // yellow on blue, red on bright white
    }
    for (int y = 0; y < ScreenHeight; ++y) {
        for (int x = 0; x < ScreenWidth; ++x) {
            const int dx = x - 100, dy = y - 80;
            if ((x + y) / 12 % 2 == 0 || dx * dx + dy * dy < 3600)
                standard.Bitmaps[0][BitmapIndex(x, y)] |= std::uint8_t(0x80 >> (x % 8));
        }
    }
    ExpectGuessFindsEachLayout(*WidenPicture(standard, ScreenKind::Multicolour8x1));
    ExpectGuessFindsEachLayout(*WidenPicture(
        ConvertIntoKind(*PhotoLike(1), ScreenKind::Standard, DefaultPalette(),
                        DitherMethod::FloydSteinberg, 100),
        ScreenKind::Multicolour8x1));
}

}  // namespace
}  // namespace qm
