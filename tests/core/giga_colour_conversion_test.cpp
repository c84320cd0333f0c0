#include "core/convert/giga_colour_conversion.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <set>

#include "core/convert/oklab.h"
#include "core/screen/screen_address.h"
#include "core/screen/screen_planes.h"
#include "core/screen/unpack_commit.h"
#include "shown_picture.h"

namespace qm {
namespace {

using test::DifferentPixels;
using test::Picture;
using test::Shown;

// As the preview shows a GigaScreen picture: the mix of the two screens.
Picture ShownMix(const GigaImage& giga, const PaletteTable& palette) {
    const Picture a = Shown(giga.Screen1, palette), b = Shown(giga.Screen2, palette);
    Picture mix;
    for (int i = 0; i < ScreenPixels; ++i) mix[i] = MixColours(a[i], b[i]);
    return mix;
}

// How many unordered pairs of palette colours make each mix.
std::map<TColor, std::set<std::pair<TColor, TColor>>> MakersOfMixes(const PaletteTable& p) {
    std::map<TColor, std::set<std::pair<TColor, TColor>>> makers;
    for (int i = 0; i < 16; ++i)
        for (int j = 0; j < 16; ++j)
            makers[MixColours(p.Entries[i], p.Entries[j])].insert(
                std::minmax(p.Entries[i], p.Entries[j]));
    return makers;
}

// Two random screens whose every pixel shows a mix that only one pair of colours can make: the
// picture decides both screens' colours at every pixel, up to which screen shows which.
GigaImage DecidableGiga(std::mt19937& random, const PaletteTable& palette) {
    const auto makers = MakersOfMixes(palette);
    GigaImage g;
    for (auto& b : g.Screen1.Bitmap) b = static_cast<std::uint8_t>(random());
    for (auto& b : g.Screen2.Bitmap) b = static_cast<std::uint8_t>(random());
    for (int cell = 0; cell < CellCount; ++cell) {
        for (;;) {
            const auto a1 = static_cast<std::uint8_t>(random() & 0x7F);
            const auto a2 = static_cast<std::uint8_t>(random() & 0x7F);
            bool unique = true;
            for (const int bit1 : {0, 1}) {
                for (const int bit2 : {0, 1}) {
                    const TColor c1 =
                        palette.PaletteColour((a1 >> 6) * 8 + (bit1 ? a1 & 7 : (a1 >> 3) & 7));
                    const TColor c2 =
                        palette.PaletteColour((a2 >> 6) * 8 + (bit2 ? a2 & 7 : (a2 >> 3) & 7));
                    unique = unique && makers.at(MixColours(c1, c2)).size() == 1;
                }
            }
            if (unique) {
                g.Screen1.Attributes[cell] = a1, g.Screen2.Attributes[cell] = a2;
                break;
            }
        }
    }
    return g;
}

TEST(ConvertGigaColourTest, ADecidableGigaScreenPictureComesBackAsItself) {
    std::mt19937 random(21);
    const PaletteTable palette = DefaultPalette();
    for (const DitherMethod dither : {DitherMethod::None, DitherMethod::Ordered4,
                                      DitherMethod::FloydSteinberg, DitherMethod::CellAware}) {
        const int pictures = dither == DitherMethod::None ? 4 : 1;
        for (int n = 0; n < pictures; ++n) {
            const Picture picture = ShownMix(DecidableGiga(random, palette), palette);
            const GigaImage back = ConvertGigaColour(picture, palette, dither, 100);
            ASSERT_EQ(DifferentPixels(ShownMix(back, palette), picture), 0)
                << "dither " << static_cast<int>(dither) << ", picture " << n;
        }
    }
}

// Grey made two ways: black over white flickers, grey over grey does not. The conversion takes
// the steady pair for a flat grey.
TEST(ConvertGigaColourTest, PrefersTheSteadyPairWhereItLooksTheSame) {
    PaletteTable palette = DefaultPalette();
    palette.Entries[7] = 0x7F7F7F;
    ASSERT_EQ(MixColours(palette.Entries[0], palette.Entries[15]), 0x7F7F7F);
    Picture grey;
    grey.fill(0x7F7F7F);
    const GigaImage giga = ConvertGigaColour(grey, palette, DitherMethod::CellAware, 100);
    EXPECT_EQ(DifferentPixels(ShownMix(giga, palette), grey), 0);
    const Picture first = Shown(giga.Screen1, palette), second = Shown(giga.Screen2, palette);
    EXPECT_EQ(DifferentPixels(first, second), 0);
}

// Without the flicker weighing both pairs would do; the weight is only a preference: a colour
// only a flickering pair can make is still made.
TEST(ConvertGigaColourTest, StillUsesFlickeringPairsWhereOnlyTheyMatch) {
    const PaletteTable palette = DefaultPalette();
    const TColor blackOverYellow = MixColours(palette.Entries[0], palette.Entries[14]);
    ASSERT_EQ(MakersOfMixes(palette).at(blackOverYellow).size(), 1u);
    Picture picture;
    picture.fill(blackOverYellow);
    const GigaImage giga = ConvertGigaColour(picture, palette, DitherMethod::None, 100);
    EXPECT_EQ(DifferentPixels(ShownMix(giga, palette), picture), 0);
}

TEST(ConvertGigaColourTest, SameInputSameScreens) {
    std::mt19937 random(22);
    Picture photo;
    for (auto& c : photo) c = random() & 0xFFFFFF;
    const GigaImage a = ConvertGigaColour(photo, DefaultPalette(), DitherMethod::CellAware, 60);
    const GigaImage b = ConvertGigaColour(photo, DefaultPalette(), DitherMethod::CellAware, 60);
    EXPECT_EQ(0, std::memcmp(&a, &b, sizeof a));
}

}  // namespace
}  // namespace qm
