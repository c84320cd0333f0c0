#include "core/convert/picture_length_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

#include "bmp_builder.h"
#include "gif_builder.h"

namespace qm {
namespace {

using test::BmpHeaders;

TEST(BmpLengthCheckTest, WholeFilesPassAndShortOnesAreNamedWithTheirSizes) {
    struct Case {
        int width, height, bits;
        std::uint64_t whole;  // 54 + padded rows
    } cases[] = {
        {256, 192, 24, 54 + 768 * 192}, {256, -192, 24, 54 + 768 * 192},  // rows from the top
        {3, 2, 24, 54 + 12 * 2},  // rows padded to four bytes
        {10, 5, 1, 54 + 4 * 5},         {33, 1, 1, 54 + 8},
        {7, 3, 4, 54 + 4 * 3},          {5, 5, 8, 54 + 8 * 5},
        {5, 5, 16, 54 + 12 * 5},        {5, 5, 32, 54 + 20 * 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << "x" << c.bits);
        const auto head = BmpHeaders(c.width, c.height, c.bits);
        EXPECT_EQ(BmpShortfall(head.data(), head.size(), c.whole), "");
        EXPECT_EQ(BmpShortfall(head.data(), head.size(), c.whole + 100), "");
        EXPECT_EQ(BmpShortfall(head.data(), head.size(), c.whole - 1),
                  "the file ends after " + std::to_string(c.whole - 1) + " of its " +
                      std::to_string(c.whole) + " bytes");
    }
}

TEST(BmpLengthCheckTest, HugeDimensionsDoNotOverflow) {
    const auto head = BmpHeaders(0x7FFFFFFF, 0x7FFFFFFF, 32);
    EXPECT_NE(BmpShortfall(head.data(), head.size(), 1'000'000), "");
}

TEST(BmpLengthCheckTest, CompressedRowsNeedOnlyTheirStart) {
    const auto head = BmpHeaders(256, 192, 8, 1);
    EXPECT_EQ(BmpShortfall(head.data(), head.size(), 60), "");
    EXPECT_NE(BmpShortfall(head.data(), head.size(), 54), "");
}

TEST(BmpLengthCheckTest, OldOs2HeadersAreMeasuredToo) {
    std::vector<std::uint8_t> b = {'B', 'M'};
    test::PutLe(b, 0, 4);
    test::PutLe(b, 0, 4);
    test::PutLe(b, 26 + 6, 4);  // after a two-entry colour table of three bytes each
    test::PutLe(b, 12, 4);
    test::PutLe(b, 16, 2);
    test::PutLe(b, 4, 2);
    test::PutLe(b, 1, 2);
    test::PutLe(b, 1, 2);
    EXPECT_EQ(BmpShortfall(b.data(), b.size(), 32 + 16), "");
    EXPECT_NE(BmpShortfall(b.data(), b.size(), 32 + 15), "");
}

TEST(BmpLengthCheckTest, OtherBytesAreLeftToTheirOwnReaders) {
    const std::array<std::uint8_t, 8> png{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    EXPECT_EQ(BmpShortfall(png.data(), png.size(), 8), "");
    const auto head = BmpHeaders(256, 192, 24);
    EXPECT_EQ(BmpShortfall(head.data(), 10, 20), "");  // too little to judge
}

// A GIF of 2 x 1 pixels with a comment before its picture.
std::vector<std::uint8_t> Gif() {
    return test::GifOf(
        2, 1, [](int x, int) { return x ? 0xFFFFFFu : 0u; }, "hi");
}

TEST(GifLengthCheckTest, EveryCutBeforeThePictureEndsIsFound) {
    const auto gif = Gif();
    EXPECT_EQ(GifShortfall(gif.data(), gif.size()), "");
    EXPECT_EQ(GifShortfall(gif.data(), gif.size() - 1), "");  // without the trailer: all there
    for (std::size_t cut = 6; cut < gif.size() - 1; ++cut)
        EXPECT_EQ(GifShortfall(gif.data(), cut), "the file ends before the picture does") << cut;
}

TEST(GifLengthCheckTest, OtherBytesAreLeftToTheirOwnReaders) {
    const auto bmp = BmpHeaders(2, 2, 24);
    EXPECT_EQ(GifShortfall(bmp.data(), bmp.size()), "");
    auto odd = Gif();
    const std::uint8_t comment[] = {0x21, 0xFE};
    const auto at = std::search(odd.begin(), odd.end(), std::begin(comment), std::end(comment));
    ASSERT_NE(at, odd.end());
    *at = 0x99;  // an unknown block where the comment was
    EXPECT_EQ(GifShortfall(odd.data(), odd.size()), "");
}

}  // namespace
}  // namespace qm
