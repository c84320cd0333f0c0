#include "core/convert/picture_length_check.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace qm {
namespace {

void Put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    b[at] = v & 0xFF;
    b[at + 1] = (v >> 8) & 0xFF;
}
void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    Put16(b, at, v & 0xFFFF);
    Put16(b, at + 2, v >> 16);
}

// The headers of a bitmap with a 40-byte information header and no colour table.
std::vector<std::uint8_t> Head(int width, int height, int bits, std::uint32_t compression = 0) {
    std::vector<std::uint8_t> b(54, 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 10, 54);
    Put32(b, 14, 40);
    Put32(b, 18, static_cast<std::uint32_t>(width));
    Put32(b, 22, static_cast<std::uint32_t>(height));
    Put16(b, 26, 1);
    Put16(b, 28, bits);
    Put32(b, 30, compression);
    return b;
}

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
        const auto head = Head(c.width, c.height, c.bits);
        EXPECT_EQ(BmpShortfall(head.data(), head.size(), c.whole), "");
        EXPECT_EQ(BmpShortfall(head.data(), head.size(), c.whole + 100), "");
        EXPECT_EQ(BmpShortfall(head.data(), head.size(), c.whole - 1),
                  "the file ends after " + std::to_string(c.whole - 1) + " of its " +
                      std::to_string(c.whole) + " bytes");
    }
}

TEST(BmpLengthCheckTest, HugeDimensionsDoNotOverflow) {
    const auto head = Head(0x7FFFFFFF, 0x7FFFFFFF, 32);
    EXPECT_NE(BmpShortfall(head.data(), head.size(), 1'000'000), "");
}

TEST(BmpLengthCheckTest, CompressedRowsNeedOnlyTheirStart) {
    const auto head = Head(256, 192, 8, 1);
    EXPECT_EQ(BmpShortfall(head.data(), head.size(), 60), "");
    EXPECT_NE(BmpShortfall(head.data(), head.size(), 54), "");
}

TEST(BmpLengthCheckTest, OldOs2HeadersAreMeasuredToo) {
    std::vector<std::uint8_t> b(26, 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 10, 26 + 6);  // after a two-entry colour table of three bytes each
    Put32(b, 14, 12);
    Put16(b, 18, 16);
    Put16(b, 20, 4);
    Put16(b, 22, 1);
    Put16(b, 24, 1);
    EXPECT_EQ(BmpShortfall(b.data(), b.size(), 32 + 16), "");
    EXPECT_NE(BmpShortfall(b.data(), b.size(), 32 + 15), "");
}

TEST(BmpLengthCheckTest, OtherBytesAreLeftToTheirOwnReaders) {
    const std::array<std::uint8_t, 8> png{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    EXPECT_EQ(BmpShortfall(png.data(), png.size(), 8), "");
    const auto head = Head(256, 192, 24);
    EXPECT_EQ(BmpShortfall(head.data(), 10, 20), "");  // too little to judge
}

// A GIF of 2 x 1 pixels: header, screen with a two-colour table, a comment, one picture.
std::vector<std::uint8_t> Gif() {
    return {'G',  'I',  'F',  '8',  '9', 'a', 2, 0, 1, 0, 0x80, 0, 0,  // screen, table of 2
            0,    0,    0,    255,  255, 255,                          // the table
            0x21, 0xFE, 2,    'h',  'i', 0,                            // a comment
            0x2C, 0,    0,    0,    0,   2,   0, 1, 0, 0,              // picture descriptor
            2,    2,    0x44, 0x01, 0,                                 // codes in one sub-block
            0x3B};
}

TEST(GifLengthCheckTest, EveryCutBeforeThePictureEndsIsFound) {
    const auto gif = Gif();
    EXPECT_EQ(GifShortfall(gif.data(), gif.size()), "");
    EXPECT_EQ(GifShortfall(gif.data(), gif.size() - 1), "");  // without the trailer: all there
    for (std::size_t cut = 6; cut < gif.size() - 1; ++cut)
        EXPECT_EQ(GifShortfall(gif.data(), cut), "the file ends before the picture does") << cut;
}

TEST(GifLengthCheckTest, OtherBytesAreLeftToTheirOwnReaders) {
    const auto bmp = Head(2, 2, 24);
    EXPECT_EQ(GifShortfall(bmp.data(), bmp.size()), "");
    auto odd = Gif();
    odd[19] = 0x99;  // an unknown block where the comment was
    EXPECT_EQ(GifShortfall(odd.data(), odd.size()), "");
}

}  // namespace
}  // namespace qm
