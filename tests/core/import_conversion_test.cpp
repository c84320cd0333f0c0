/*
 * Most tests fill a converter's 256x192 source, set the method, weights and ticked channels, and
 * compare the black and white result with values worked out by hand. For the random methods a
 * second, fresh ImportConversion replays the expected NextRandom calls, and equal RandomState at
 * the end shows that the conversion made the same number of draws. Converters keep their random
 * state between calls, so a test that needs the sequence from its start needs a new object.
 */
#include "core/convert/import_conversion.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace qm {
namespace {

// Red sits in the low byte: Rgb(129, 0, 0) is 0x81 and Rgb(0, 129, 0) is 0x8100. This is the
// reverse of the 0xRRGGBB order.
TColor Rgb(int r, int g, int b) {
    return TColor(r) | TColor(g) << 8 | TColor(b) << 16;
}

// Only the source is set; the method, weights and ticks keep their defaults until the test changes
// them.
std::unique_ptr<ImportConversion> Uniform(TColor c) {
    auto conv = std::make_unique<ImportConversion>();
    conv->DrawSource(256, 192, [c](int, int) { return c; });
    return conv;
}

// Pixels are 0 or 1, so their sum is the count; a fully white picture gives 49152.
int CountWhite(const BwPicture& p) {
    int n = 0;
    for (auto v : p) n += v;
    return n;
}

// A block of the result written as rows of 1 (white) and 0, rows joined by "/".
std::string Block(const BwPicture& p, int x0, int y0, int size) {
    std::string s;
    for (int y = y0; y < y0 + size; ++y) {
        if (y > y0) s += '/';
        for (int x = x0; x < x0 + size; ++x) s += p[y * 256 + x] ? '1' : '0';
    }
    return s;
}

// A new method has to be added here by hand, or the test for black output will not cover it.
constexpr ImportMethod AllMethods[] = {ImportMethod::Bw50, ImportMethod::Diffusion,
                                       ImportMethod::Diffusion2, ImportMethod::Chunks2x2,
                                       ImportMethod::Chunks4x4};

// Each call first steps the state to state * 134775813 + 1 modulo 2^32 and then scales the new
// state to the range. A new object starts at 0, so its first state is 1.
TEST(NextRandomTest, FollowsTheGeneratorByHand) {
    ImportConversion c;
    // state 1: 256 * 1 >> 32 = 0
    EXPECT_EQ(c.NextRandom(256), 0);
    // state 134775814: 256 * 134775814 = 34502608384, >> 32 = 8
    EXPECT_EQ(c.NextRandom(256), 8);
    // state 134775814 * 134775813 + 1 mod 2^32 = 3698175007: 256 * that >> 32 = 220
    EXPECT_EQ(c.NextRandom(256), 220);
    EXPECT_EQ(c.NextRandom(2), 0);       // state 870078620, below half the range
    // 1000 * 1172187917 / 2^32 is about 272.9, so the scaling truncates and does not round.
    EXPECT_EQ(c.NextRandom(1000), 272);  // state 1172187917
    EXPECT_EQ(c.RandomState, 1172187917u);
}

TEST(ImportConversionTest, ScaledChannelRoundsHalvesToEven) {
    // The result is channel * weight / 128, so weight 128 leaves a channel unchanged. It is not
    // capped at 255: 255 * 255 / 128 gives 508.
    struct {
        int channel, weight, expected;
    } cases[] = {
        {255, 128, 255}, {255, 255, 508}, {0, 255, 0}, {1, 64, 0},  // 0.5 -> 0
        {3, 64, 2},                                                 // 1.5 -> 2
        {5, 64, 2},                                                 // 2.5 -> 2
        {1, 192, 2},                                                // 1.5 -> 2
        {3, 192, 4},                                                // 4.5 -> 4
        {129, 127, 128},                                            // 127.99 -> 128
        {200, 65, 102},                                             // 101.56 -> 102
        {224, 74, 130},                                             // 129.5 -> 130
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScaledChannel(c.channel, c.weight), c.expected) << c.channel << "*" << c.weight;
}

TEST(ImportConversionTest, FiftyPercentThresholdsEachTickedChannel) {
    // A pixel turns white when at least one ticked channel is above 128 after scaling; exactly 128
    // stays black. Channels are judged one by one and not added up: three channels of 128 each are
    // still black.
    struct {
        TColor colour;
        int wR, wG, wB;
        bool r, g, b;
        int white;
    } cases[] = {
        {Rgb(128, 128, 128), 128, 128, 128, true, true, true, 0},
        {Rgb(129, 0, 0), 128, 128, 128, true, true, true, 1},
        {Rgb(0, 129, 0), 128, 128, 128, true, true, true, 1},
        {Rgb(0, 0, 129), 128, 128, 128, true, true, true, 1},
        {Rgb(0, 0, 129), 128, 128, 128, true, true, false, 0},       // blue not ticked
        {Rgb(129, 127, 127), 127, 255, 255, true, false, false, 0},  // 128 after rounding
        {Rgb(100, 0, 0), 255, 128, 128, true, true, true, 1},        // 199
        {Rgb(255, 255, 255), 64, 64, 64, true, true, true, 0},       // 128 each
        {Rgb(255, 255, 255), 65, 0, 0, true, true, true, 1},         // 129
    };
    for (const auto& c : cases) {
        auto conv = Uniform(c.colour);
        conv->Method = ImportMethod::Bw50;
        conv->WeightR = c.wR, conv->WeightG = c.wG, conv->WeightB = c.wB;
        conv->UseR = c.r, conv->UseG = c.g, conv->UseB = c.b;
        const BwPicture out = conv->Convert();
        // The source has one colour, so the result has to be all white or all black.
        EXPECT_EQ(CountWhite(out), c.white * 49152) << std::hex << c.colour;
    }
}

TEST(ImportConversionTest, NoChannelOrZeroWeightGivesBlackUnderEveryMethod) {
    for (ImportMethod m : AllMethods) {
        auto conv = Uniform(Rgb(255, 255, 255));
        conv->Method = m;
        // With nothing ticked there is no channel to average, and the result must still be black.
        // The second half ticks all three again, so there the zero weights alone have to do it. A
        // white source makes a leak from either setting visible.
        conv->UseR = conv->UseG = conv->UseB = false;
        EXPECT_EQ(CountWhite(conv->Convert()), 0) << int(m);
        conv->UseR = conv->UseG = conv->UseB = true;
        conv->WeightR = conv->WeightG = conv->WeightB = 0;
        EXPECT_EQ(CountWhite(conv->Convert()), 0) << int(m);
    }
}

TEST(ImportConversionTest, ChunkTilesFollowTheBlockValue) {
    // Only red ticked at weight 128: the block value is the grey level itself.
    struct {
        // Most levels sit on both sides of a step, such as 31 and 32, to pin down where the tile
        // changes. The 4x4 tiles do not simply gain dots: the one dot of level 16 is in the top
        // left corner, while level 32 has two dots elsewhere and that corner is black again.
        ImportMethod method;
        int level;
        const char* tile;
    } cases[] = {
        {ImportMethod::Chunks2x2, 0, "00/00"},
        {ImportMethod::Chunks2x2, 31, "00/00"},
        {ImportMethod::Chunks2x2, 32, "00/01"},
        {ImportMethod::Chunks2x2, 63, "00/01"},
        {ImportMethod::Chunks2x2, 64, "10/01"},
        {ImportMethod::Chunks2x2, 127, "10/01"},
        {ImportMethod::Chunks2x2, 128, "10/11"},
        {ImportMethod::Chunks2x2, 191, "10/11"},
        {ImportMethod::Chunks2x2, 192, "11/11"},
        {ImportMethod::Chunks2x2, 255, "11/11"},
        {ImportMethod::Chunks4x4, 15, "0000/0000/0000/0000"},
        {ImportMethod::Chunks4x4, 16, "1000/0000/0000/0000"},
        {ImportMethod::Chunks4x4, 31, "1000/0000/0000/0000"},
        {ImportMethod::Chunks4x4, 32, "0010/0000/1000/0000"},
        {ImportMethod::Chunks4x4, 47, "0010/0000/1000/0000"},
        {ImportMethod::Chunks4x4, 48, "1010/0000/1000/0000"},
        {ImportMethod::Chunks4x4, 80, "1010/0000/1010/0000"},
        {ImportMethod::Chunks4x4, 111, "1010/0000/1010/0000"},
        {ImportMethod::Chunks4x4, 112, "1010/0101/1010/0101"},
        {ImportMethod::Chunks4x4, 144, "1010/1111/1010/1111"},
        {ImportMethod::Chunks4x4, 176, "1010/1111/1011/1111"},
        {ImportMethod::Chunks4x4, 208, "1110/1111/1011/1111"},
        {ImportMethod::Chunks4x4, 239, "1110/1111/1011/1111"},
        {ImportMethod::Chunks4x4, 240, "1110/1111/1111/1111"},
        {ImportMethod::Chunks4x4, 255, "1110/1111/1111/1111"},
    };
    for (const auto& c : cases) {
        // Green is at full brightness but not ticked, so a block value that took it in would give
        // a different tile at the low levels.
        auto conv = Uniform(Rgb(c.level, 255, 0));
        conv->Method = c.method;
        conv->UseG = conv->UseB = false;
        const BwPicture out = conv->Convert();
        const int size = c.method == ImportMethod::Chunks2x2 ? 2 : 4;
        EXPECT_EQ(Block(out, 0, 0, size), c.tile) << c.level;
        // The opposite corner shows that the tiles reach the last rows and columns in the same
        // phase.
        EXPECT_EQ(Block(out, 256 - size, 192 - size, size), c.tile) << c.level;
    }
}

TEST(ImportConversionTest, WhiteBlocksNeedAWeightAboveHalfForTheFullTile) {
    auto conv = Uniform(Rgb(255, 255, 255));
    conv->Method = ImportMethod::Chunks2x2;
    EXPECT_EQ(Block(conv->Convert(), 8, 8, 2), "11/11");  // Image3
    conv->Method = ImportMethod::Chunks4x4;
    EXPECT_EQ(Block(conv->Convert(), 8, 8, 4), "1110/1111/1111/1111");  // Image9
    // At weight 128 a white block has the value 255, which gives the 4x4 tile with one black dot.
    // 255 * 129 / 128 is about 257, beyond what weight 128 can reach, and selects the full tile.
    conv->WeightR = conv->WeightG = conv->WeightB = 129;
    EXPECT_EQ(Block(conv->Convert(), 8, 8, 4), "1111/1111/1111/1111");  // Image8
}

TEST(ImportConversionTest, ChunkValueTruncatesAndAveragesTheTickedChannels) {
    // The first two rows separate truncation from rounding: 127 / 4 = 31.75 has to count as 31,
    // below the step at 32, while 128 / 4 = 32 reaches it. In the rows with several ticked
    // channels the sum is divided by the number ticked, so 200 and 10 give 105 and the unticked 60
    // plays no part.
    struct {
        TColor corner;  // the block's bottom-right pixel; the other three are black
        TColor rest;
        int w;
        bool r, g, b;
        const char* tile;
    } cases[] = {
        {Rgb(127, 0, 0), 0, 128, true, false, false, "00/00"},                   // 127 div 4 = 31
        {Rgb(128, 0, 0), 0, 128, true, false, false, "00/01"},                   // 32
        {Rgb(200, 0, 0), Rgb(200, 0, 0), 100, true, false, false, "10/11"},      // 156
        {Rgb(200, 60, 0), Rgb(200, 60, 0), 128, true, true, false, "10/11"},     // (200+60) div 2
        {Rgb(200, 60, 10), Rgb(200, 60, 10), 128, true, true, true, "10/01"},    // 270 div 3
        {Rgb(200, 60, 10), Rgb(200, 60, 10), 128, false, true, false, "00/01"},  // 60
        {Rgb(200, 60, 10), Rgb(200, 60, 10), 128, true, false, true, "10/01"},   // 105
    };
    for (const auto& c : cases) {
        auto conv = Uniform(c.rest);
        // Column 1 of row 1, the last pixel of the top left 2x2 block; set after Uniform has
        // filled the source, which would overwrite it.
        conv->Source[1 * 256 + 1] = c.corner;
        conv->Method = ImportMethod::Chunks2x2;
        conv->WeightR = conv->WeightG = conv->WeightB = c.w;
        conv->UseR = c.r, conv->UseG = c.g, conv->UseB = c.b;
        EXPECT_EQ(Block(conv->Convert(), 0, 0, 2), c.tile) << std::hex << c.corner;
    }
}

TEST(ImportConversionTest, DiffusionDrawsThreeNumbersPerPixelWhateverIsTicked) {
    auto conv = Uniform(Rgb(100, 0, 0));
    conv->Method = ImportMethod::Diffusion;
    conv->UseG = conv->UseB = false;
    const BwPicture out = conv->Convert();

    ImportConversion replay;
    for (int i = 0; i < 49152; ++i) {
        // Red 100 at weight 128 stays 100, so a draw from 0 to 99 makes the pixel white.
        const bool white = replay.NextRandom(256) < 100;
        // The draws for the two unticked channels are thrown away but must be made, or each later
        // pixel would be compared with the wrong number.
        replay.NextRandom(256);
        replay.NextRandom(256);
        ASSERT_EQ(out[i], white ? 1 : 0) << i;
    }
    EXPECT_EQ(conv->RandomState, replay.RandomState);
    const int white = CountWhite(out);
    // The expected count is 49152 * 100 / 256 = 19200. The standard deviation is about 108, so the
    // margin of 1500 is wide.
    EXPECT_GT(white, 49152 * 100 / 256 - 1500);
    EXPECT_LT(white, 49152 * 100 / 256 + 1500);
}

TEST(ImportConversionTest, DiffusionExtremesAreCertain) {
    // A level of 0 is not above even the lowest draw, 0.
    auto dark = Uniform(Rgb(0, 0, 0));
    dark->Method = ImportMethod::Diffusion;
    dark->UseG = dark->UseB = false;
    EXPECT_EQ(CountWhite(dark->Convert()), 0);
    auto bright = Uniform(Rgb(255, 0, 0));
    bright->Method = ImportMethod::Diffusion;
    bright->UseG = bright->UseB = false;
    // 255 * 255 / 128 = 508 is above every draw from 0 to 255. At weight 128 the level would be
    // 255, and a draw of 255 would leave a black pixel.
    bright->WeightR = 255;
    EXPECT_EQ(CountWhite(bright->Convert()), 49152);
}

TEST(ImportConversionTest, DiffusionRepeatsFromStartAndRunsOnAfterwards) {
    auto source = [](int x, int y) { return Rgb(x, y, (x * y) & 0xFF); };
    auto a = std::make_unique<ImportConversion>();
    auto b = std::make_unique<ImportConversion>();
    a->DrawSource(256, 192, source);
    b->DrawSource(256, 192, source);
    a->Method = b->Method = ImportMethod::Diffusion;
    const BwPicture first = a->Convert();
    EXPECT_EQ(first, b->Convert());
    // The second run of the same converter goes on from the state the first one left. If Convert
    // reset RandomState, the two pictures would be equal.
    EXPECT_NE(first, a->Convert());
}

TEST(ImportConversionTest, DiffusionTwoDrawsOnlyForPartlyBrightPixels) {
    auto conv = std::make_unique<ImportConversion>();
    // Left half bright in one channel (count 1), right half in all three (count 3).
    conv->DrawSource(256, 192,
                     [](int x, int) { return x < 128 ? Rgb(200, 0, 0) : Rgb(200, 200, 200); });
    // Set after DrawSource, which would otherwise overwrite it. It is the first pixel visited, so
    // a draw made for it would shift the numbers of all that follow.
    conv->Source[0] = 0;  // count 0: black, no draw
    conv->Method = ImportMethod::Diffusion2;
    const BwPicture out = conv->Convert();

    ImportConversion replay;
    for (int y = 0; y < 192; ++y) {
        for (int x = 0; x < 256; ++x) {
            int expected = x >= 128 ? 1 : 0;
            // Only the left half draws: 0 gives white and 1 black. The test on x | y leaves out
            // the black pixel at 0,0, which keeps the replay in step.
            if (x < 128 && (x | y) != 0) expected = replay.NextRandom(2) == 0 ? 1 : 0;
            ASSERT_EQ(out[y * 256 + x], expected) << x << "," << y;
        }
    }
    EXPECT_EQ(conv->RandomState, replay.RandomState);
    // The right half is white throughout, so its 24576 pixels are taken off; about half of the
    // left 24576, or 12288, should remain.
    const int whiteLeft = CountWhite(out) - 128 * 192;
    EXPECT_GT(whiteLeft, 128 * 192 / 2 - 1000);
    EXPECT_LT(whiteLeft, 128 * 192 / 2 + 1000);
}

TEST(ImportConversionTest, ASmallerPictureLeavesTheRestOfTheSource) {
    ImportConversion conv;
    // The first picture is larger than the 256x192 source in both directions, the second smaller.
    conv.DrawSource(300, 250, [](int, int) { return Rgb(0, 0, 0); });
    conv.DrawSource(100, 50, [](int, int) { return Rgb(255, 255, 255); });
    // The last pixel of the small picture is at 99,49. The pixel to its right and the start of the
    // row below have to stay black.
    EXPECT_EQ(conv.Source[49 * 256 + 99], Rgb(255, 255, 255));
    EXPECT_EQ(conv.Source[49 * 256 + 100], 0u);
    EXPECT_EQ(conv.Source[50 * 256 + 0], 0u);
    conv.Method = ImportMethod::Bw50;
    const BwPicture out = conv.Convert();
    // Only the 5000 pixels of the small picture turn white, so nothing bright lies elsewhere in
    // the source.
    EXPECT_EQ(CountWhite(out), 100 * 50);
}

}  // namespace
}  // namespace qm
