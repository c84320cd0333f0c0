#include "core/render/thumbnail.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "file_bytes.h"
#include "temp_dir.h"

namespace qm {
namespace {

std::unique_ptr<ViewPicture> RandomPicture(unsigned seed) {
    auto p = std::make_unique<ViewPicture>();
    const test::Bytes noise = test::RandomBytes(ScreenPixels * 3, seed);
    for (int i = 0; i < ScreenPixels; ++i)
        p->Pixels[i] = 0xFF000000u | noise[3 * i] << 16 | noise[3 * i + 1] << 8 | noise[3 * i + 2];
    return p;
}

int Channel(ViewPixel p, int c) {
    return (p >> (16 - 8 * c)) & 0xFF;
}

TEST(ThumbnailTest, TheLongerSideIsTheAskedSizeAndTheHeightInProportion) {
    const auto picture = RandomPicture(1);
    struct Case {
        int size, width, height;
    };
    const Case cases[] = {{1, 1, 1},       {2, 2, 2},         {100, 100, 75},    {128, 128, 96},
                          {255, 255, 191}, {256, 256, 192},   {300, 300, 225},   {512, 512, 384},
                          {768, 768, 576}, {1000, 1000, 750}, {4096, 4096, 3072}};
    for (const Case& c : cases) {
        const ScaledPicture t = MakeThumbnail(*picture, c.size);
        ASSERT_EQ(t.Error, "") << c.size;
        EXPECT_EQ(t.Width, c.width) << c.size;
        EXPECT_EQ(t.Height, c.height) << c.size;
        EXPECT_EQ(t.Pixels.size(), std::size_t(c.width) * c.height) << c.size;
    }
    EXPECT_EQ(MakeThumbnail(*picture).Width, 256);
}

TEST(ThumbnailTest, WholeFactorsCopyEachPixelExactly) {
    const auto picture = RandomPicture(2);
    for (const int factor : {1, 2, 3, 5}) {
        const ScaledPicture t = MakeThumbnail(*picture, 256 * factor);
        ASSERT_EQ(t.Height, 192 * factor);
        int wrong = 0;
        for (int y = 0; y < t.Height; ++y)
            for (int x = 0; x < t.Width; ++x)
                wrong += t.At(x, y) != picture->At(x / factor, y / factor);
        EXPECT_EQ(wrong, 0) << factor;
    }
}

// Every other size: each pixel is the mean of the picture over the area it covers, worked out
// here in floating point.
TEST(ThumbnailTest, OtherSizesAverageTheAreaUnderEachPixel) {
    const auto picture = RandomPicture(3);
    for (const int size : {1, 7, 100, 128, 255, 300, 333, 640}) {
        SCOPED_TRACE(size);
        const ScaledPicture t = MakeThumbnail(*picture, size);
        const double sx = 256.0 / t.Width, sy = 192.0 / t.Height;
        int wrong = 0;
        for (int y = 0; y < t.Height; ++y)
            for (int x = 0; x < t.Width; ++x) {
                double sum[3] = {}, area = 0;
                const double x0 = x * sx, x1 = (x + 1) * sx, y0 = y * sy, y1 = (y + 1) * sy;
                for (int py = int(y0); py < std::min(192.0, std::ceil(y1)); ++py)
                    for (int px = int(x0); px < std::min(256.0, std::ceil(x1)); ++px) {
                        const double w = (std::min(x1, px + 1.0) - std::max(x0, double(px))) *
                                         (std::min(y1, py + 1.0) - std::max(y0, double(py)));
                        area += w;
                        for (int c = 0; c < 3; ++c) sum[c] += w * Channel(picture->At(px, py), c);
                    }
                for (int c = 0; c < 3; ++c)
                    wrong += std::abs(Channel(t.At(x, y), c) - sum[c] / area) > 0.5 + 1e-9;
                wrong += (t.At(x, y) >> 24) != 0xFF;
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(ThumbnailTest, SizesOutOfRangeAreRefused) {
    const auto picture = RandomPicture(4);
    for (const int size : {0, -1, -256, 4097, 1 << 30}) {
        const ScaledPicture t = MakeThumbnail(*picture, size);
        EXPECT_EQ(t.Error, "Thumbnail size " + std::to_string(size) + " is not between 1 and 4096");
        EXPECT_TRUE(t.Pixels.empty());
    }
}

}  // namespace
}  // namespace qm
