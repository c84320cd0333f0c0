#include <gtest/gtest.h>

#include "core/render/colour.h"

namespace qm {
namespace {

TEST(ColourTest, MixRoundsDownPerChannel) {
    EXPECT_EQ(MixColours(0x0000FF, 0x000001), 0x000080u);
    EXPECT_EQ(MixColours(0xFFFFFF, 0x000000), 0x7F7F7Fu);
    EXPECT_EQ(MixColours(0x010101, 0x000000), 0x000000u);
    EXPECT_EQ(MixColours(0xFF123456, 0xEE000000), 0x091A2Bu);  // high bytes ignored
}

TEST(ColourTest, HalveIsMixWithBlack) {
    EXPECT_EQ(HalveColour(0xFFFFFF), 0x7F7F7Fu);
    EXPECT_EQ(HalveColour(0x010101), 0u);
    for (TColor c : {0x123456u, 0xABCDEFu, 0x808080u}) EXPECT_EQ(HalveColour(c), MixColours(c, 0));
}

}  // namespace
}  // namespace qm
