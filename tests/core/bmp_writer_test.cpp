/*
 * Checks BMP files by writing pictures with WriteBmp and reading the bytes back through a separate
 * reader. The first test compares header and pixels at four depths, the second looks at raw bytes
 * to see row order and padding, and the third makes sure that refused calls leave no file.
 */
#include "core/convert/bmp_writer.h"

#include <gtest/gtest.h>

#include <set>

#include "bmp_reader.h"
#include "file_bytes.h"
#include "temp_dir.h"

namespace qm {
namespace {

using test::BmpFile;
using test::Bytes;
using test::ReadBmp;

// A picture of many colours (fewer than 257): rows of mixed palette-like levels.
ViewPicture TestPicture() {
    ViewPicture p;
    // The low and middle bytes choose among seven levels and the high byte among five, so there
    // are at most 7 * 7 * 5 = 245 colours and an 8-bit file can hold them.
    const std::uint8_t levels[] = {0x00, 0x4C, 0x7F, 0x99, 0xBB, 0xEE, 0xFF};
    for (int y = 0; y < ScreenHeight; ++y)
        for (int x = 0; x < ScreenWidth; ++x) {
            const TColor c = levels[(x * 7 + y) % 7] | levels[(x / 3 + y / 5) % 7] << 8 |
                             levels[(y / 2) % 5] << 16;
            p.At(x, y) = ToViewPixel(c);
        }
    return p;
}

TEST(BmpWriterTest, EveryDepthReadsBackAsThePicture) {
    test::TempDir dir;
    const auto picture = std::make_unique<ViewPicture>(TestPicture());
    std::set<std::uint32_t> colours;
    // The top byte is no part of the colour and is masked off before counting and comparing.
    for (ViewPixel p : picture->Pixels) colours.insert(p & 0xFFFFFF);
    ASSERT_LE(colours.size(), 256u);
    ASSERT_GT(colours.size(), 100u);
    for (int bits : {8, 16, 24, 32}) {
        SCOPED_TRACE(bits);
        const std::string path = dir / (std::to_string(bits) + "bits.bmp");
        ASSERT_TRUE(WriteBmp(path, *picture, bits).ok);
        const Bytes file = test::ReadBytes(path);
        const BmpFile bmp = ReadBmp(file);
        ASSERT_EQ(bmp.error, "");
        EXPECT_EQ(bmp.width, 256);
        EXPECT_EQ(bmp.height, 192);
        EXPECT_EQ(bmp.planes, 1);
        EXPECT_EQ(bmp.bits, bits);
        EXPECT_EQ(bmp.compression, 0u);
        EXPECT_EQ(bmp.fileSize, file.size());
        // Only the 8-bit file has a colour table, with four bytes for each colour in use and not a
        // full 256 entries.
        const std::uint32_t table = bits == 8 ? 4 * std::uint32_t(colours.size()) : 0;
        EXPECT_EQ(bmp.offset, 54 + table);
        // At 256 pixels a row fills whole groups of four bytes at these depths, so no padding
        // enters the size: 8 bits give 49152 bytes.
        EXPECT_EQ(bmp.imageSize, 256u * bits / 8 * 192);
        EXPECT_EQ(file.size(), bmp.offset + bmp.imageSize);
        if (bits == 8) {
            EXPECT_EQ(bmp.coloursUsed, colours.size());
        }
        ASSERT_EQ(bmp.rgb.size(), std::size_t(ScreenPixels));
        for (int i = 0; i < ScreenPixels; ++i) {
            const std::uint32_t want = picture->Pixels[i] & 0xFFFFFF;
            // 16 bits keep the top five bits of each channel.
            ASSERT_EQ(bmp.rgb[i], bits == 16 ? want & 0xF8F8F8 : want) << i;
        }
    }
}

TEST(BmpWriterTest, RowsArePaddedToFourBytes) {
    test::TempDir dir;
    const ViewPixel pixels[3 * 2] = {0xFF010203, 0xFF040506, 0xFF070809,
                                     0xFF0A0B0C, 0xFF0D0E0F, 0xFF101112};
    ASSERT_TRUE(WriteBmp(dir / "odd.bmp", BmpSource{pixels, 3, 2}, 24).ok);
    const Bytes file = test::ReadBytes(dir / "odd.bmp");
    // Three pixels take 9 bytes, padded to 12; two rows after 54 bytes of headers make 78.
    ASSERT_EQ(file.size(), 54u + 2 * 12);
    // Bottom row first: blue, green, red per pixel, then three bytes of padding.
    EXPECT_EQ(Bytes(file.begin() + 54, file.begin() + 66),
              (Bytes{0x0C, 0x0B, 0x0A, 0x0F, 0x0E, 0x0D, 0x12, 0x11, 0x10, 0, 0, 0}));
    const BmpFile bmp = ReadBmp(file);
    ASSERT_EQ(bmp.error, "");
    // The reader returns rows from the top, so the first pixel given is first again.
    EXPECT_EQ(bmp.rgb[0], 0x010203u);
    EXPECT_EQ(bmp.rgb[5], 0x101112u);
}

TEST(BmpWriterTest, RefusalsWriteNothing) {
    test::TempDir dir;
    auto many = std::make_unique<ViewPicture>();
    // The factor repeats the number in a higher byte; the 300 products differ, which is too many
    // for 8 bits.
    for (int i = 0; i < ScreenPixels; ++i)
        many->Pixels[i] = ToViewPixel(TColor(i % 300) * 0x0101);  // 300 colours
    const IoStatus tooMany = WriteBmp(dir / "many.bmp", *many, 8);
    EXPECT_FALSE(tooMany.ok);
    EXPECT_NE(tooMany.reason.find("256 colours"), std::string::npos);
    EXPECT_TRUE(WriteBmp(dir / "many.bmp", *many, 24).ok);
    // Two more refusals: a depth of 4 bits, and a folder that does not exist.
    EXPECT_FALSE(WriteBmp(dir / "x.bmp", *many, 4).ok);
    EXPECT_FALSE(WriteBmp(dir / "no/x.bmp", *many, 24).ok);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"many.bmp"});
}

}  // namespace
}  // namespace qm
