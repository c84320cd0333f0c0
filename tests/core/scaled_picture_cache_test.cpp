#include "core/convert/scaled_picture_cache.h"

#include <gtest/gtest.h>

#include <thread>

namespace qm {
namespace {

// Gradients crossed by fine stripes: a large picture whose scaled result depends on every pixel.
std::shared_ptr<const SourcePicture> Photo(int width, int height) {
    auto picture = std::make_shared<SourcePicture>();
    picture->Width = width, picture->Height = height;
    picture->Pixels.reserve(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int stripe = (x / 3 + y / 5) % 2 ? 60 : 0;
            picture->Pixels.push_back(TColor(x * 255 / width) | TColor(y * 255 / height) << 8 |
                                      TColor((x ^ y) % 196 + stripe) << 16);
        }
    }
    return picture;
}

PrepareOptions Options(ScaleMode scale, int brightness, int contrast, int saturation,
                       double gamma) {
    PrepareOptions o;
    o.Scale = scale;
    o.Adjustments = {brightness, contrast, saturation, gamma};
    o.Paper = 0x123456;
    return o;
}

// The kept blocks must be told apart by scale and must never carry adjustments: every setting,
// met in a mixed order, prepares exactly as the whole picture does.
TEST(ScaledPictureCacheTest, PreparesAsTheWholePictureForEverySetting) {
    for (const auto& [width, height] : {std::pair{2000, 1500}, {1501, 3001}}) {
        const auto picture = Photo(width, height);
        const ScaledPictureCache cache(picture);
        const PrepareOptions settings[] = {
            Options(ScaleMode::Fit, 0, 0, 0, 1.0),        Options(ScaleMode::Fill, 0, 0, 0, 1.0),
            Options(ScaleMode::Fit, 40, -30, 80, 2.2),    Options(ScaleMode::None, 0, 0, 0, 1.0),
            Options(ScaleMode::Fill, -70, 90, -100, 0.4), Options(ScaleMode::None, 10, 0, 0, 1.5),
            Options(ScaleMode::Fit, 0, 0, 0, 1.0),
        };
        for (const PrepareOptions& o : settings)
            EXPECT_EQ(cache.Prepare(o), PreparePicture(*picture, o))
                << width << " x " << height << ", scale " << static_cast<int>(o.Scale)
                << ", brightness " << o.Adjustments.Brightness;
    }
}

TEST(ScaledPictureCacheTest, ThreadsAskingAtOnceGetTheSameResult) {
    const auto picture = Photo(1800, 1000);
    const ScaledPictureCache cache(picture);
    const PrepareOptions fill = Options(ScaleMode::Fill, 20, 20, 20, 1.2);
    std::array<TColor, ScreenPixels> onThread{};
    std::thread warm([&] { cache.Scale(ScaleMode::Fill); });
    std::thread other([&] { onThread = cache.Prepare(fill); });
    const auto here = cache.Prepare(fill);
    warm.join();
    other.join();
    const auto whole = PreparePicture(*picture, fill);
    EXPECT_EQ(here, whole);
    EXPECT_EQ(onThread, whole);
}

}  // namespace
}  // namespace qm
