#include "core/convert/picture_preparation.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "core/convert/import_conversion.h"

namespace qm {
namespace {

TColor Rgb(int r, int g, int b) {
    return TColor(r) | TColor(g) << 8 | TColor(b) << 16;
}

SourcePicture Uniform(int width, int height, TColor c) {
    return {width, height, std::vector<TColor>(static_cast<std::size_t>(width) * height, c)};
}

SourcePicture Random(int width, int height, unsigned seed) {
    std::mt19937 random(seed);
    SourcePicture p{width, height, {}};
    for (int i = 0; i < width * height; ++i) p.Pixels.push_back(random() & 0xFFFFFF);
    return p;
}

PrepareOptions Scaled(ScaleMode scale) {
    PrepareOptions o;
    o.Scale = scale;
    return o;
}

TEST(PreparePictureTest, ScaleNoneIsTheImportDialogsUnscaledDrawing) {
    for (const auto& [width, height] : {std::pair{300, 250}, {100, 50}, {256, 192}, {1, 400}}) {
        const SourcePicture picture = Random(width, height, width * 7 + height);
        auto drawn = std::make_unique<ImportConversion>();
        drawn->DrawSource(width, height, [&](int x, int y) { return picture.At(x, y); });
        EXPECT_EQ(PreparePicture(picture, Scaled(ScaleMode::None)), drawn->Source)
            << width << " x " << height;
    }
}

TEST(PreparePictureTest, PlacesThePictureByScale) {
    struct {
        int width, height;
        ScaleMode scale;
        int left, top, w, h;
    } cases[] = {
        {256, 192, ScaleMode::Fit, 0, 0, 256, 192},
        {512, 384, ScaleMode::Fit, 0, 0, 256, 192},  // larger, same shape
        {1, 1, ScaleMode::Fit, 32, 0, 192, 192},     // enlarged to the height
        {3, 5, ScaleMode::Fit, 70, 0, 115, 192},     // odd: 115.2 columns
        {1000, 10, ScaleMode::Fit, 0, 94, 256, 3},   // very wide: 2.56 rows
        {10, 1000, ScaleMode::Fit, 127, 0, 2, 192},  // very tall: 1.92 columns
        {100000, 1, ScaleMode::Fit, 0, 95, 256, 1},  // never thinner than a pixel
        {1000, 10, ScaleMode::Fill, 0, 0, 256, 192},
        {300, 250, ScaleMode::None, 0, 0, 256, 192},
        {100, 50, ScaleMode::None, 0, 0, 100, 50},
    };
    for (const auto& c : cases) {
        const Placement p = PlacePicture(c.width, c.height, c.scale);
        EXPECT_EQ(p.Left, c.left) << c.width << " x " << c.height;
        EXPECT_EQ(p.Top, c.top) << c.width << " x " << c.height;
        EXPECT_EQ(p.Width, c.w) << c.width << " x " << c.height;
        EXPECT_EQ(p.Height, c.h) << c.width << " x " << c.height;
    }
}

TEST(PreparePictureTest, FitCoversItsPlaceAndLeavesPaperAround) {
    const TColor paper = Rgb(1, 2, 3), colour = Rgb(200, 100, 50);
    for (const auto& [width, height] :
         {std::pair{3, 5}, {1000, 10}, {10, 1000}, {1, 1}, {999, 777}}) {
        PrepareOptions options = Scaled(ScaleMode::Fit);
        options.Paper = paper;
        const auto out = PreparePicture(Uniform(width, height, colour), options);
        const Placement p = PlacePicture(width, height, ScaleMode::Fit);
        int wrong = 0;
        for (int y = 0; y < ScreenHeight; ++y) {
            for (int x = 0; x < ScreenWidth; ++x) {
                const bool inside =
                    x >= p.Left && x < p.Left + p.Width && y >= p.Top && y < p.Top + p.Height;
                wrong += out[y * ScreenWidth + x] != (inside ? colour : paper);
            }
        }
        EXPECT_EQ(wrong, 0) << width << " x " << height;
    }
}

TEST(PreparePictureTest, FillCropsToTheCentre) {
    // Three bands across: the middle one alone is shown when the picture is wide; three bands
    // down likewise when it is tall.
    const TColor sides = Rgb(255, 0, 0), middle = Rgb(0, 255, 0);
    for (const bool wide : {true, false}) {
        const int width = wide ? 400 : 100, height = wide ? 100 : 400;
        SourcePicture picture = Uniform(width, height, middle);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const int along = wide ? x : y;
                if (along < 100 || along >= 300) picture.Pixels[y * width + x] = sides;
            }
        }
        const auto out = PreparePicture(picture, Scaled(ScaleMode::Fill));
        for (const TColor c : out) ASSERT_EQ(c, middle) << (wide ? "wide" : "tall");
    }
    // Larger than the screen and the same shape: every pixel an average of a 2 x 2 block.
    SourcePicture big = Uniform(512, 384, Rgb(0, 0, 0));
    big.Pixels[0] = big.Pixels[1] = big.Pixels[512] = big.Pixels[513] = Rgb(9, 9, 9);
    const auto out = PreparePicture(big, Scaled(ScaleMode::Fill));
    EXPECT_EQ(out[0], Rgb(9, 9, 9));
    EXPECT_EQ(out[1], Rgb(0, 0, 0));
}

TEST(PreparePictureTest, ShrinksInLinearLight) {
    // Black and white columns in turn, halved: each screen pixel is half the light of white,
    // which is 188 in sRGB, not the 128 of averaging the stored values.
    SourcePicture stripes = Uniform(512, 384, Rgb(0, 0, 0));
    for (int y = 0; y < 384; ++y)
        for (int x = 1; x < 512; x += 2) stripes.Pixels[y * 512 + x] = Rgb(255, 255, 255);
    const auto out = PreparePicture(stripes, Scaled(ScaleMode::Fit));
    for (const TColor c : out) ASSERT_EQ(c, Rgb(188, 188, 188));
}

TEST(PreparePictureTest, EnlargingKeepsEdgesWithinRange) {
    // Catmull-Rom overshoots at a hard edge; the result stays a valid colour and the flat parts
    // keep their colours.
    SourcePicture edge = Uniform(4, 3, Rgb(0, 0, 0));
    for (int y = 0; y < 3; ++y)
        edge.Pixels[y * 4 + 2] = edge.Pixels[y * 4 + 3] = Rgb(255, 255, 255);
    const auto out = PreparePicture(edge, Scaled(ScaleMode::Fill));
    EXPECT_EQ(out[96 * ScreenWidth + 0], Rgb(0, 0, 0));
    EXPECT_EQ(out[96 * ScreenWidth + 255], Rgb(255, 255, 255));
    for (int x = 1; x < ScreenWidth; ++x)
        EXPECT_GE(Red(out[96 * ScreenWidth + x]), Red(out[96 * ScreenWidth + x - 1])) << x;
}

TEST(PreparePictureTest, AdjustmentsMoveTonesAndColours) {
    const SourcePicture picture = Random(256, 192, 5);
    const auto with = [&](PictureAdjustments a) {
        PrepareOptions o;
        o.Adjustments = a;
        return PreparePicture(picture, o);
    };
    const auto plain = with({});
    EXPECT_EQ(plain, PreparePicture(picture, {}));

    const auto grey = with({0, 0, -100, 1.0});
    for (const TColor c : grey) ASSERT_TRUE(Red(c) == Green(c) && Green(c) == Blue(c));

    const auto flat = with({0, -100, 0, 1.0});
    for (const TColor c : flat) ASSERT_EQ(c, flat[0]);
    EXPECT_NEAR(Red(flat[0]), 128, 1);

    const auto lighter = with({0, 0, 0, 2.0}), darker = with({-40, 0, 0, 1.0});
    const auto brighter = with({40, 0, 0, 1.0}), stronger = with({0, 50, 0, 1.0});
    int lighterCount = 0, darkerCount = 0, brighterCount = 0, wider = 0;
    for (int i = 0; i < ScreenPixels; ++i) {
        lighterCount += Green(lighter[i]) >= Green(plain[i]);
        darkerCount += Green(darker[i]) <= Green(plain[i]);
        brighterCount += Green(brighter[i]) >= Green(plain[i]);
        wider += std::abs(Green(stronger[i]) - 128) >= std::abs(Green(plain[i]) - 128) - 1;
    }
    EXPECT_EQ(lighterCount, ScreenPixels);
    EXPECT_EQ(darkerCount, ScreenPixels);
    EXPECT_EQ(brighterCount, ScreenPixels);
    EXPECT_EQ(wider, ScreenPixels);

    // Out of range values are held at the ends.
    EXPECT_EQ(with({0, 0, -500, 1.0}), grey);
    EXPECT_EQ(with({0, -1000, 0, 1.0}), flat);
}

TEST(PreparePictureTest, EmptyPictureLeavesThePaper) {
    PrepareOptions o = Scaled(ScaleMode::Fill);
    o.Paper = Rgb(5, 6, 7);
    for (const TColor c : PreparePicture(SourcePicture{}, o)) ASSERT_EQ(c, Rgb(5, 6, 7));
}

}  // namespace
}  // namespace qm
