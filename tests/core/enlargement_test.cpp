#include "core/render/enlargement.h"

#include <gtest/gtest.h>

#include <memory>

namespace qm {
namespace {

TEST(EnlargementTest, FilteringBlendsTowardsTheRightAndLowerNeighbours) {
    ViewPicture s;
    s.Pixels.fill(ToViewPixel(0));
    s.At(10, 10) = ToViewPixel(0xFFFFFF);
    auto out = std::make_unique<LargePicture>();
    Enlarge(s, true, *out);
    EXPECT_EQ(out->At(20, 20), ToViewPixel(0xFFFFFF));
    EXPECT_EQ(out->At(21, 20), ToViewPixel(0x7F7F7F));
    EXPECT_EQ(out->At(20, 21), ToViewPixel(0x7F7F7F));
    EXPECT_EQ(out->At(21, 21), ToViewPixel(0x3F3F3F));
    // The block to its left mixes towards it.
    EXPECT_EQ(out->At(19, 20), ToViewPixel(0x7F7F7F));
    EXPECT_EQ(out->At(18, 20), ToViewPixel(0));
}

TEST(EnlargementTest, DiagonalIsRoundedTwice) {
    ViewPicture s;
    s.Pixels.fill(ToViewPixel(0));
    s.At(0, 0) = ToViewPixel(0x010203);
    s.At(1, 0) = ToViewPixel(0x000000);
    s.At(0, 1) = ToViewPixel(0x030303);
    s.At(1, 1) = ToViewPixel(0x010101);
    auto out = std::make_unique<LargePicture>();
    Enlarge(s, true, *out);
    // mix(p, r) = 000101, mix(d, b) = 020202, mixed again = 010101
    EXPECT_EQ(out->At(1, 1), ToViewPixel(0x010101));
    EXPECT_EQ(out->At(1, 0), ToViewPixel(0x000101));
}

TEST(EnlargementTest, LastColumnAndRowUseThePixelForMissingNeighbours) {
    ViewPicture s;
    s.Pixels.fill(ToViewPixel(0));
    s.At(255, 100) = ToViewPixel(0xFFFFFF);  // black below it
    s.At(100, 191) = ToViewPixel(0xFFFFFF);  // black right of it
    s.At(255, 191) = ToViewPixel(0x808080);
    auto out = std::make_unique<LargePicture>();
    Enlarge(s, true, *out);
    EXPECT_EQ(out->At(511, 200), ToViewPixel(0xFFFFFF));
    EXPECT_EQ(out->At(510, 201), ToViewPixel(0x7F7F7F));
    EXPECT_EQ(out->At(511, 201), ToViewPixel(0xBFBFBF));
    EXPECT_EQ(out->At(200, 383), ToViewPixel(0xFFFFFF));
    EXPECT_EQ(out->At(201, 382), ToViewPixel(0x7F7F7F));
    EXPECT_EQ(out->At(201, 383), ToViewPixel(0xBFBFBF));
    for (int x : {510, 511})
        for (int y : {382, 383}) EXPECT_EQ(out->At(x, y), ToViewPixel(0x808080));
}

TEST(EnlargementTest, PlainEnlargementRepeatsEveryPixel) {
    ViewPicture s;
    for (int i = 0; i < ScreenPixels; ++i) s.Pixels[i] = ToViewPixel(i * 2654435761u);
    auto out = std::make_unique<LargePicture>();
    Enlarge(s, false, *out);
    for (int y = 0; y < 384; ++y)
        for (int x = 0; x < 512; ++x) ASSERT_EQ(out->At(x, y), s.At(x / 2, y / 2)) << x << "," << y;
}

}  // namespace
}  // namespace qm
