#include "core/convert/gif_lzw.h"

#include <gtest/gtest.h>

#include "gif_reading.h"

namespace qm {
namespace {

using test::Bytes;
using test::DecodeGifLzw;

Bytes Indices(std::size_t count, int bits, unsigned seed) {
    Bytes b = test::RandomBytes(count, seed);
    for (auto& v : b) v &= (1 << bits) - 1;
    return b;
}

// Long runs and repeats grow long strings; random indices fill the table and force clears.
TEST(GifLzwTest, EveryKindOfInputDecodesToItself) {
    struct Case {
        const char* what;
        Bytes indices;
        int minCodeSize;
    };
    Bytes stripes;
    for (int i = 0; i < 49152; ++i) stripes.push_back(static_cast<std::uint8_t>((i / 8) % 16));
    Bytes pattern;
    for (int i = 0; i < 30000; ++i) pattern.push_back(static_cast<std::uint8_t>((i * i) % 7));
    const Case cases[] = {
        {"empty", {}, 2},
        {"one index", {3}, 2},
        {"two", {1, 0}, 2},
        {"one colour", Bytes(49152, 0), 2},
        {"all of 8 bits", Indices(49152, 8, 1), 8},
        {"random 2 bits", Indices(100000, 2, 2), 2},
        {"random 4 bits", Indices(100000, 4, 3), 4},
        {"random 5 bits", Indices(20000, 5, 4), 5},
        {"stripes", stripes, 4},
        {"pattern", pattern, 3},
    };
    for (const Case& c : cases) {
        const Bytes code = EncodeGifLzw(c.indices, c.minCodeSize);
        const test::LzwDecoding d = DecodeGifLzw(code, c.minCodeSize);
        EXPECT_FALSE(d.Invalid) << c.what;
        EXPECT_TRUE(d.Ended) << c.what;
        EXPECT_EQ(d.BytesUsed, code.size()) << c.what;  // nothing after the end code
        EXPECT_GE(d.Clears, 1) << c.what;
        EXPECT_EQ(d.Indices, c.indices) << c.what;
    }
}

// Every length ends the code at another bit of a byte and with the table at another size, so the
// widths of the last code and of the end code are checked at every step.
TEST(GifLzwTest, EveryShortLengthEndsWhereTheReaderExpects) {
    Bytes pattern;
    for (int i = 0; i < 400; ++i) pattern.push_back(static_cast<std::uint8_t>((i * i + i / 5) % 4));
    for (std::size_t n = 0; n <= pattern.size(); ++n) {
        const Bytes indices(pattern.begin(), pattern.begin() + static_cast<std::ptrdiff_t>(n));
        const Bytes code = EncodeGifLzw(indices, 2);
        const test::LzwDecoding d = DecodeGifLzw(code, 2);
        ASSERT_TRUE(d.Ended) << n;
        ASSERT_EQ(d.BytesUsed, code.size()) << n;
        ASSERT_EQ(d.Indices, indices) << n;
    }
}

TEST(GifLzwTest, CodesGrowToTwelveBitsThenTheTableStartsAfresh) {
    const Bytes indices = Indices(200000, 8, 5);
    const test::LzwDecoding d = DecodeGifLzw(EncodeGifLzw(indices, 8), 8);
    EXPECT_EQ(d.WidestCode, 12);
    EXPECT_GT(d.Clears, 10);
    EXPECT_EQ(d.Indices, indices);
}

// Worked by hand from the GIF rules: clear (4), 0, the string 00 (6), 0 in three bits; after the
// last code the reader's table reaches 8 entries, so the end code (5) takes four bits.
TEST(GifLzwTest, TheEndCodeWidensWithTheReadersTable) {
    EXPECT_EQ(EncodeGifLzw(Bytes{0, 0, 0, 0}, 2), (Bytes{0x84, 0x51}));
    // Three indices leave the table at 7 entries: the end code stays three bits.
    // clear 100, 0 000, 6 011 (LSB first), end 101 -> bits 001 000 011 101.
    EXPECT_EQ(EncodeGifLzw(Bytes{0, 0, 0}, 2), (Bytes{0x84, 0x0B}));
}

}  // namespace
}  // namespace qm
