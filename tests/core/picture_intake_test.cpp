#include "core/convert/picture_intake.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

// Gradients crossed by fine stripes, so that every row and column shows in the result.
SourcePicture Striped(int width, int height) {
    SourcePicture picture{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.Pixels.push_back(TColor(x * 255 / width) | TColor(y * 255 / height) << 8 |
                                     TColor((x / 3 + y / 5) % 2 ? 200 : 20) << 16);
    return picture;
}

// Taken row by row, a picture prepares exactly as it does whole: shrunk, enlarged, cut, odd
// shapes, on a coloured paper and with adjustments.
TEST(PictureIntakeTest, RowsTakenInOrderPrepareAsTheWholePicture) {
    const struct {
        int width, height;
    } sizes[] = {{1000, 700}, {700, 1000}, {257, 193}, {100, 50}, {3, 5}, {1, 1}, {2000, 7}};
    for (const auto& size : sizes) {
        const SourcePicture picture = Striped(size.width, size.height);
        for (const ScaleMode scale : {ScaleMode::None, ScaleMode::Fit, ScaleMode::Fill}) {
            PrepareOptions options;
            options.Scale = scale;
            options.Paper = 0x123456;
            options.Adjustments = {10, -20, 30, 1.4};
            PictureIntake intake(size.width, size.height, scale);
            for (int y = 0; y < size.height; ++y)
                intake.Take(y, &picture.Pixels[static_cast<std::size_t>(y) * size.width]);
            EXPECT_EQ(intake.Prepare(options), PreparePicture(picture, options))
                << size.width << " x " << size.height << ", scale " << int(scale);
        }
    }
}

}  // namespace
}  // namespace qm
