#include "core/edit/tools/pixel_set.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

namespace qm {
namespace {

TEST(PixelSetTest, AddKeepsOnScreenPixelsAndBoundsCoverThem) {
    auto s = std::make_unique<PixelSet>();
    s->Add(-1, 5);
    s->Add(256, 5);
    s->Add(3, -1);
    s->Add(3, 192);
    EXPECT_EQ(s->Count(), 0);
    EXPECT_TRUE(s->Bounds.Empty());
    s->Add(0, 0);
    s->Add(255, 191);
    s->Add(70, 64);
    EXPECT_EQ(s->Count(), 3);
    EXPECT_TRUE(s->Has(0, 0) && s->Has(255, 191) && s->Has(70, 64));
    EXPECT_FALSE(s->Has(71, 64) || s->Has(-1, 0) || s->Has(0, 192));
    EXPECT_EQ(s->Bounds, (ScreenRect{0, 0, 256, 192}));
}

TEST(PixelSetTest, SpansAcrossWordsAreClippedAndExact) {
    struct {
        int left, right, y, first, last;  // expected pixels first..last, none when first > last
    } cases[] = {
        {0, 255, 7, 0, 255},   {-20, 10, 7, 0, 10}, {250, 400, 7, 250, 255},   {63, 64, 7, 63, 64},
        {64, 127, 7, 64, 127}, {1, 190, 7, 1, 190}, {100, 99, 7, 1, 0},        {-9, -1, 7, 1, 0},
        {0, 255, 192, 1, 0},   {0, 255, -1, 1, 0},  {127, 127, 191, 127, 127},
    };
    for (const auto& c : cases) {
        auto s = std::make_unique<PixelSet>();
        s->AddSpan(c.left, c.right, c.y);
        const int expected = c.first <= c.last ? c.last - c.first + 1 : 0;
        EXPECT_EQ(s->Count(), expected) << c.left << ".." << c.right << " row " << c.y;
        for (int x = 0; x < ScreenWidth && expected; ++x)
            EXPECT_EQ(s->Has(x, c.y), x >= c.first && x <= c.last) << c.left << ".." << c.right;
        if (expected) {
            EXPECT_EQ(s->Bounds, (ScreenRect{c.first, c.y, c.last + 1, c.y + 1}));
        }
    }
}

TEST(PixelSetTest, ClearEmptiesEveryRowItTouched) {
    auto s = std::make_unique<PixelSet>();
    std::mt19937 rng(7);
    for (int i = 0; i < 500; ++i) s->Add(rng() % 256, rng() % 192);
    s->AddSpan(0, 255, 191);
    s->Clear();
    EXPECT_TRUE(s->Bounds.Empty());
    for (std::uint64_t w : s->Bits) ASSERT_EQ(w, 0u);
}

TEST(PixelSetTest, CellRowBitsReadEightPixelsOfACell) {
    auto s = std::make_unique<PixelSet>();
    s->Add(8 * 9 + 0, 17);
    s->Add(8 * 9 + 5, 17);
    s->Add(8 * 9 + 7, 17);
    s->Add(8 * 10, 17);  // the next cell
    EXPECT_EQ(s->CellRowBits(9, 17), 0b10100001u);
    EXPECT_EQ(s->CellRowBits(10, 17), 1u);
    EXPECT_EQ(s->CellRowBits(9, 16), 0u);
}

// Every pattern, against the brush's own test of a screen pixel.
TEST(PixelSetTest, ThinningKeepsWhatTheBrushPatternAllowsAtThatScreenPixel) {
    for (int p = 0; p < BrushPatternCount; ++p) {
        auto s = std::make_unique<PixelSet>();
        for (int y = 3; y < 150; ++y) s->AddSpan(5, 240, y);
        ThinByPattern(*s, BrushPatterns[p]);
        int mismatches = 0;
        for (int y = 0; y < ScreenHeight; ++y)
            for (int x = 0; x < ScreenWidth; ++x)
                mismatches += s->Has(x, y) != (x >= 5 && x <= 240 && y >= 3 && y < 150 &&
                                               PatternAllows(BrushPatterns[p], x, y));
        EXPECT_EQ(mismatches, 0) << "pattern " << p;
    }
}

}  // namespace
}  // namespace qm
