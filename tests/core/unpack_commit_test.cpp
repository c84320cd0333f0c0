#include "core/screen/unpack_commit.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/render/colour_rules.h"
#include "core/screen/screen_address.h"
#include "file_bytes.h"

namespace qm {
namespace {

ScreenImage RandomScreen(unsigned seed) {
    ScreenImage s;
    test::FillFrom(s, test::RandomBytes(sizeof s, seed));
    return s;
}

// Unpack against a pixel-by-pixel reading of the packed bytes, with a palette whose entries all
// differ, so a wrong entry or a wrong bit shows.
TEST(UnpackCommitTest, UnpackReadsEveryPixelThroughThePalette) {
    PaletteTable palette;
    for (int i = 0; i < 16; ++i) palette.Entries[i] = 0x010203u * (i + 1);
    auto planes = std::make_unique<ScreenPlanes>();
    for (unsigned seed = 1; seed <= 3; ++seed) {
        const ScreenImage s = RandomScreen(seed);
        UnpackScreen(s, *planes, palette);
        for (int y = 0; y < ScreenHeight; ++y) {
            for (int x = 0; x < ScreenWidth; ++x) {
                const int bit = (s.Bitmap[BitmapIndex(x, y)] >> (7 - x % 8)) & 1;
                const int attr = s.Attributes[AttrIndex(x / 8, y / 8)];
                ASSERT_EQ(planes->PixelPlane[y * 256 + x], bit) << x << "," << y;
                ASSERT_EQ(planes->ColourPlane[y * 256 + x], PixelColour(palette, attr, bit));
                ASSERT_EQ(planes->AttrPlane[AttrIndex(x / 8, y / 8)], attr & 0x7F);
            }
        }
    }
}

TEST(UnpackCommitTest, RoundTripKeepsEveryByteButTheFlashBit) {
    auto planes = std::make_unique<ScreenPlanes>();
    const PaletteTable palette = DefaultPalette();
    for (unsigned seed = 10; seed < 20; ++seed) {
        const ScreenImage original = RandomScreen(seed);
        UnpackScreen(original, *planes, palette);
        ScreenImage back = RandomScreen(seed + 100);  // whatever it held is overwritten
        CommitScreen(*planes, back);
        EXPECT_EQ(back.Bitmap, original.Bitmap);
        for (int i = 0; i < CellCount; ++i)
            ASSERT_EQ(back.Attributes[i], original.Attributes[i] & 0x7F) << i;
    }
}

TEST(UnpackCommitTest, FlashDoesNotChangeColours) {
    auto a = std::make_unique<ScreenPlanes>(), b = std::make_unique<ScreenPlanes>();
    ScreenImage s = RandomScreen(5);
    for (auto& attr : s.Attributes) attr &= 0x7F;
    UnpackScreen(s, *a, DefaultPalette());
    for (auto& attr : s.Attributes) attr |= 0x80;
    UnpackScreen(s, *b, DefaultPalette());
    EXPECT_EQ(a->ColourPlane, b->ColourPlane);
    EXPECT_EQ(a->AttrPlane, b->AttrPlane);
}

TEST(UnpackCommitTest, MaskBytesDecodeByTheirLowTwoBits) {
    const std::pair<int, int> cases[] = {{1, 1},    {2, 2},    {3, 3},    {0, 3},   {0x04, 3},
                                         {0x05, 1}, {0xFF, 3}, {0x06, 2}, {0x80, 3}};
    IfliImage image{};
    LineMaskArray mask{};
    for (std::size_t i = 0; i < std::size(cases); ++i) image.MaskBytes[i] = cases[i].first;
    UnpackMask(image, mask);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(mask[i], cases[i].second) << "byte " << cases[i].first;
    EXPECT_EQ(mask[191], 3);  // zero bytes read as interlace
}

}  // namespace
}  // namespace qm
