#include "core/screen/screen_address.h"

#include <gtest/gtest.h>

#include <set>

#include "core/screen/screen_image.h"

namespace qm {
namespace {

TEST(ScreenAddressTest, KnownPixelsLandInTheirBytes) {
    struct Case {
        int x, y, index;
    };
    const Case cases[] = {{0, 0, 0},
                          {7, 0, 0},
                          {8, 0, 1},
                          {255, 191, 6143},
                          {0, 8, 32},
                          {0, 1, 256},
                          {0, 64, 2048},
                          {0, 63, 2047 - 31},
                          {0, 128, 4096},
                          {255, 63, 2047},
                          {17, 77, 2048 + 5 * 256 + 1 * 32 + 2}};
    for (const Case& c : cases) EXPECT_EQ(BitmapIndex(c.x, c.y), c.index) << c.x << "," << c.y;
    EXPECT_EQ(6144 + AttrIndex(31, 23), 6911);
    EXPECT_EQ(AttrIndex(0, 1), 32);
}

TEST(ScreenAddressTest, EveryPixelHasItsOwnBit) {
    std::set<int> bits;
    for (int y = 0; y < ScreenHeight; ++y)
        for (int x = 0; x < ScreenWidth; ++x) bits.insert(BitmapIndex(x, y) * 8 + (7 - x % 8));
    EXPECT_EQ(bits.size(), std::size_t(ScreenPixels));
    EXPECT_EQ(*bits.rbegin(), 6144 * 8 - 1);
}

}  // namespace
}  // namespace qm
