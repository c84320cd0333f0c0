#include "core/render/colour.h"

#include <gtest/gtest.h>

#include <random>

namespace qm {
namespace {

TEST(ColourTest, MixRoundsDownPerChannel) {
    EXPECT_EQ(MixColours(0x0000FF, 0x000001), 0x000080u);
    EXPECT_EQ(MixColours(0xFFFFFF, 0x000000), 0x7F7F7Fu);
    EXPECT_EQ(MixColours(0x010101, 0x000000), 0x000000u);
    EXPECT_EQ(MixColours(0xFF123456, 0xEE000000), 0x091A2Bu);  // high bytes ignored
}

// Against the mean of each channel on its own, over many random pairs.
TEST(ColourTest, MixIsTheFloorOfEachChannelsMean) {
    std::mt19937 rng(7);
    for (int i = 0; i < 100000; ++i) {
        const TColor a = rng(), b = rng();
        const TColor want = ((a & 0xFF) + (b & 0xFF)) / 2 |
                            (((a >> 8 & 0xFF) + (b >> 8 & 0xFF)) / 2) << 8 |
                            (((a >> 16 & 0xFF) + (b >> 16 & 0xFF)) / 2) << 16;
        ASSERT_EQ(MixColours(a, b), want) << std::hex << a << " " << b;
    }
}

TEST(ColourTest, ViewPixelsSwapRedAndBlue) {
    EXPECT_EQ(ToViewPixel(0xAB123456), 0xFF563412u);
    EXPECT_EQ(FromViewPixel(0xFF563412), 0x123456u);
}

TEST(ColourTest, HalveIsMixWithBlack) {
    EXPECT_EQ(HalveColour(0xFFFFFF), 0x7F7F7Fu);
    EXPECT_EQ(HalveColour(0x010101), 0u);
    for (TColor c : {0x123456u, 0xABCDEFu, 0x808080u}) EXPECT_EQ(HalveColour(c), MixColours(c, 0));
}

}  // namespace
}  // namespace qm
