#include "app/text/text_rendering.h"

#include <gtest/gtest.h>

using namespace qm::app;

namespace {

TEST(TextRenderingTest, PointsArePixelsAtNinetySixPerInch) {
    const struct {
        int points, pixels;
    } cases[] = {{1, 1}, {9, 12}, {10, 13}, {12, 16}, {72, 96}, {200, 267}, {MaxTextPoints, 2667}};
    for (const auto& c : cases) EXPECT_EQ(PixelSizeOfPoints(c.points), c.pixels) << c.points;
    EXPECT_EQ(PixelSizeOfPoints(1'000'000), PixelSizeOfPoints(MaxTextPoints));
}

}  // namespace
