#include "core/render/border_render.h"

#include <gtest/gtest.h>

#include "core/formats/screen_kinds.h"
#include "core/render/picture_render.h"
#include "file_bytes.h"

namespace qm {
namespace {

// A .bsc with a few border bytes set where the published layout keeps them: the frame shows
// their colours at those places, and the picture in the middle.
TEST(BorderRenderTest, BorderBytesColourTheFrame) {
    test::Bytes bytes(11136, 0);
    bytes[6912] = 2 | 6 << 3;                      // top row 0: blocks 0 (red) and 1 (yellow)
    bytes[6912 + 10 * 24 + 23] = 1 << 3;           // top row 10: block 47, blue
    bytes[6912 + 1536 + 36 * 8 + 0] = 4;           // beside the picture, row 36: left block 0
    bytes[6912 + 1536 + 36 * 8 + 7] = 5 << 3;      // and right block 15 (frame block 47)
    bytes[6912 + 3072 + 47 * 24 + 12] = 3;         // bottom row 47 (frame row 303): block 24
    bytes[6144] = 0x38;                            // the picture's first cell: white paper
    const ReadResult read = ReadPicture(bytes, ScreenKind::Border);
    ASSERT_TRUE(read.Picture) << read.Error;
    const PaletteTable palette = DefaultPalette();
    const std::vector<TColor> frame = FrameColours(*read.Picture, palette, 1);
    ASSERT_EQ(frame.size(), std::size_t(384 * 304));
    const auto at = [&](int x, int y) { return frame[y * 384 + x]; };
    EXPECT_EQ(at(0, 0), palette.Entries[2]);
    EXPECT_EQ(at(7, 0), palette.Entries[2]);
    EXPECT_EQ(at(8, 0), palette.Entries[6]);
    EXPECT_EQ(at(16, 0), palette.Entries[0]);
    EXPECT_EQ(at(383, 10), palette.Entries[1]);
    EXPECT_EQ(at(3, 100), palette.Entries[4]);
    EXPECT_EQ(at(380, 100), palette.Entries[5]);
    EXPECT_EQ(at(200, 100), palette.Entries[0]);  // the picture: black paper
    EXPECT_EQ(at(64, 64), palette.Entries[7]);    // its first cell
    EXPECT_EQ(at(63, 64), palette.Entries[0]);
    EXPECT_EQ(at(192, 303), palette.Entries[3]);
}

TEST(BorderRenderTest, KindsWithoutBorderGetThePlainOne) {
    const PaletteTable palette = DefaultPalette();
    const SpectrumPicture giga = BlankPicture(ScreenKind::Giga);
    const std::vector<TColor> frame = FrameColours(giga, palette, 7);
    EXPECT_EQ(frame[0], palette.Entries[7]);
    EXPECT_EQ(frame[303 * 384 + 383], palette.Entries[7]);
    EXPECT_EQ(frame[(64 + 191) * 384 + 64 + 255], SeenColours(giga, palette)[191 * 256 + 255]);
}

}  // namespace
}  // namespace qm
