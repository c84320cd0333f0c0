/*
 * Generated pictures are encoded, read back by ReadGif and compared pixel by pixel, along with the
 * colour tables, delays and loop count. The number of different colours drives the cases: it sets
 * the table size, whether frames share one table, and when encoding is refused. The tests that
 * write files use a temporary directory and compare the outcome with the in-memory encoding or
 * with the expected message.
 */
#include "core/convert/gif_writer.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "gif_reading.h"

namespace qm {
namespace {

using test::Bytes;
using test::ReadGif;

// A picture of `colours` different colours, in blocks and stripes so it also has runs.
std::unique_ptr<ViewPicture> Picture(int colours, unsigned seed) {
    auto p = std::make_unique<ViewPicture>();
    const Bytes noise = test::RandomBytes(ScreenPixels, seed);
    for (int i = 0; i < ScreenPixels; ++i) {
        const int x = i % ScreenWidth, y = i / ScreenWidth;
        // Rows divisible by 3 get no noise, so they form runs of 8 pixels. Block numbers go from 0
        // to 31 + 23 * 32 = 767 and each band of 8 rows has such a row, so every n below `colours`
        // occurs for up to 768 colours.
        const int n = (x / 8 + y / 8 * 32 + (y % 3 ? 0 : noise[i])) % colours;
        // The factor is odd, so different n stay different after the cut to 24 bits. The seed
        // shifts the whole set of colours.
        p->Pixels[i] = ToViewPixel(static_cast<TColor>(n * 0x010307 + seed * 0x100000) & 0xFFFFFF);
    }
    return p;
}

// Drops the top byte so the values compare directly with GifFrame::Rgb.
std::vector<std::uint32_t> Rgb(const ViewPicture& p) {
    std::vector<std::uint32_t> rgb;
    for (ViewPixel v : p.Pixels) rgb.push_back(v & 0xFFFFFF);
    return rgb;
}

std::size_t ColourCount(const ViewPicture& p) {
    const auto rgb = Rgb(p);
    return std::set<std::uint32_t>(rgb.begin(), rgb.end()).size();
}

void ExpectWholeFrame(const test::GifFrame& f, const ViewPicture& p) {
    EXPECT_EQ(f.Left, 0);
    EXPECT_EQ(f.Top, 0);
    EXPECT_EQ(f.Width, 256);
    EXPECT_EQ(f.Height, 192);
    EXPECT_TRUE(f.Code.Ended);
    EXPECT_FALSE(f.Code.Invalid);
    // Compared inside EXPECT_TRUE, so a mismatch does not print two lists of 49152 values.
    EXPECT_TRUE(f.Rgb == Rgb(p));
}

TEST(GifWriterTest, APictureReadsBackThroughItsExactColourTable) {
    struct Case {
        int colours, tableSize;
    };
    // Table sizes are powers of two, at least 2: one colour still takes 2 entries, 17 take 32 and
    // 136 take 256.
    for (const Case c : {Case{1, 2}, Case{2, 2}, Case{3, 4}, Case{16, 16}, Case{17, 32},
                         Case{136, 256}, Case{256, 256}}) {
        SCOPED_TRACE(c.colours);
        const auto picture = Picture(c.colours, 1);
        // The table size expected below holds only if the generator really made this many colours.
        ASSERT_EQ(ColourCount(*picture), std::size_t(c.colours));
        const GifEncoding gif = EncodeGif(*picture);
        ASSERT_EQ(gif.Error, "");
        const test::GifFile g = ReadGif(gif.Bytes);
        ASSERT_EQ(g.Error, "");
        EXPECT_EQ(g.Signature, "GIF89a");
        EXPECT_EQ(g.Width, 256);
        EXPECT_EQ(g.Height, 192);
        EXPECT_TRUE(g.Trailer);
        EXPECT_EQ(g.LoopCount, -1);
        ASSERT_TRUE(g.HasGlobalTable);
        ASSERT_EQ(g.GlobalTable.size(), std::size_t(c.tableSize));
        // The picture's colours, sorted, then black.
        auto colours = Rgb(*picture);
        std::sort(colours.begin(), colours.end());
        colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
        colours.resize(c.tableSize, 0);
        EXPECT_EQ(g.GlobalTable, colours);
        ASSERT_EQ(g.Frames.size(), 1u);
        // A still picture carries no graphic control extension, hence the reader's default.
        EXPECT_EQ(g.Frames[0].DelayCentiseconds, -1);
        EXPECT_TRUE(g.Frames[0].LocalTable.empty());
        ExpectWholeFrame(g.Frames[0], *picture);
    }
}

TEST(GifWriterTest, TwoScreensAlternateForEver) {
    // Fifteen steps of 0x010307 span 0x0F2D69, less than the 0x100000 between seeds, so the two
    // sets don't overlap: 16 + 16 colours fill the shared table of 32 exactly.
    const auto first = Picture(16, 2), second = Picture(16, 3);
    const ViewPicture* const frames[] = {first.get(), second.get()};
    const GifEncoding gif = EncodeAnimatedGif(frames, GigaScreenFrameDelay);
    ASSERT_EQ(gif.Error, "");
    const test::GifFile g = ReadGif(gif.Bytes);
    ASSERT_EQ(g.Error, "");
    EXPECT_EQ(g.LoopCount, 0);  // for ever
    EXPECT_TRUE(g.HasGlobalTable);
    EXPECT_EQ(g.GlobalTable.size(), 32u);
    ASSERT_EQ(g.Frames.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(g.Frames[i].DelayCentiseconds, 2);
        EXPECT_FALSE(g.Frames[i].Transparent);
        EXPECT_TRUE(g.Frames[i].LocalTable.empty());
        ExpectWholeFrame(g.Frames[i], *frames[i]);
    }
}

TEST(GifWriterTest, FramesTooColourfulToShareATableEachCarryTheirOwn) {
    // Together these make 300 different colours, more than one table can hold. Each frame then
    // gets the smallest table that fits: 256 entries for 200 colours, 128 for 100.
    const auto first = Picture(200, 4), second = Picture(100, 5);
    const ViewPicture* const frames[] = {first.get(), second.get()};
    const GifEncoding gif = EncodeAnimatedGif(frames, 7);
    ASSERT_EQ(gif.Error, "");
    const test::GifFile g = ReadGif(gif.Bytes);
    ASSERT_EQ(g.Error, "");
    EXPECT_FALSE(g.HasGlobalTable);
    ASSERT_EQ(g.Frames.size(), 2u);
    EXPECT_EQ(g.Frames[0].LocalTable.size(), 256u);
    EXPECT_EQ(g.Frames[1].LocalTable.size(), 128u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(g.Frames[i].DelayCentiseconds, 7);
        ExpectWholeFrame(g.Frames[i], *frames[i]);
    }
}

TEST(GifWriterTest, TooManyColoursAreRefusedAndNothingIsWritten) {
    test::TempDir dir;
    const auto many = Picture(257, 6), few = Picture(4, 7);
    ASSERT_EQ(ColourCount(*many), 257u);
    const IoStatus one = WriteGif(dir / "a.gif", *many);
    EXPECT_EQ(one.Message(),
              dir / "a.gif" + ": The picture has more than 256 colours, too many for a GIF");
    // The picture with too many colours comes second, so the message must count frames from 1 and
    // an acceptable first frame must not get written.
    const ViewPicture* const frames[] = {few.get(), many.get()};
    const IoStatus two = WriteAnimatedGif(dir / "b.gif", frames);
    EXPECT_EQ(two.Message(),
              dir / "b.gif" + ": Frame 2 has more than 256 colours, too many for a GIF");
    EXPECT_EQ(EncodeAnimatedGif({}, 2).Error, "No frames to write");
    // Checked after both refusals: not even an empty or partial file may remain.
    EXPECT_TRUE(dir.Names().empty());
}

TEST(GifWriterTest, WritesTheEncodingWhole) {
    test::TempDir dir;
    const auto first = Picture(16, 8), second = Picture(16, 9);
    const ViewPicture* const frames[] = {first.get(), second.get()};
    ASSERT_TRUE(WriteGif(dir / "one.gif", *first).ok);
    ASSERT_TRUE(WriteAnimatedGif(dir / "two.gif", frames).ok);
    EXPECT_EQ(test::ReadBytes(dir / "one.gif"), EncodeGif(*first).Bytes);
    // WriteAnimatedGif was called without a delay, so this also fixes its default at 2
    // centiseconds.
    EXPECT_EQ(test::ReadBytes(dir / "two.gif"), EncodeAnimatedGif(frames, 2).Bytes);
}

}  // namespace
}  // namespace qm
