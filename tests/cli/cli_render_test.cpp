/*
 * Checks the render command by running it on generated screen files and comparing each decoded
 * picture, pixel by pixel, with one worked out separately from the same bytes. A test writes its
 * input through the fixture, loads the bytes as written into the model with a palette, runs the
 * command, reads the BMP, PNG or GIF back and hands the pixels to the comparison. The model shares
 * no drawing code with the program, so a change in colours, mixing or layout has to be made in
 * both places. The error tests instead check the exit status, 1 for files and 2 for usage, the
 * message, and that the folder gains no file.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "../core/gif_reading.h"
#include "bmp_reader.h"
#include "cli_run.h"
#include "file_bytes.h"
#include "screen_byte.h"
#include "temp_dir.h"

namespace {

using qm::test::BmpFile;
using qm::test::Bytes;
using qm::test::CliResult;
using qm::test::ReadBmpFile;
using qm::test::RunCli;

// The colours expected when no --palette is given. Entries 0-7 are the normal colours and 8-15 the
// bright ones, so the order must match the index that Own computes.
const std::uint32_t DefaultRgb[16] = {0x000000, 0x000099, 0x990000, 0x990099, 0x009900, 0x009999,
                                      0x999900, 0x999999, 0x000000, 0x0000AA, 0xBB0000, 0xCC00CC,
                                      0x00CC00, 0x00DDDD, 0xEEEE00, 0xFFFFFF};

// The picture of the screen files worked out straight from their bytes, in 0xRRGGBB.
struct Model {
    std::uint32_t rgb[16];
    // One or two screens of 6912 bytes each, followed for kind 'i' by one mask byte per pixel row
    // from offset 13824.
    Bytes file;

    // The colour of a pixel in one screen alone. The attribute byte covers an 8 x 8 cell: bits 0-2
    // colour set pixels, bits 3-5 clear ones, and bit 6 adds 8 to either. With attribute 0x47 a
    // set pixel takes entry 15 and a clear one entry 8. Bit 7 plays no part.
    std::uint32_t Own(int screen, int x, int y) const {
        const std::size_t base = std::size_t(screen) * 6912;
        const int byte = file[base + qm::test::ScreenByte(x, y)];
        const int attr = file[base + 6144 + (y / 8) * 32 + x / 8];
        // The leftmost pixel of a byte is its highest bit, hence the 7 - x % 8.
        const int bit = byte >> (7 - x % 8) & 1;
        return rgb[((attr >> 6) & 1) * 8 + (bit ? attr & 7 : (attr >> 3) & 7)];
    }
    // Averages each channel by itself, rounding down, so no carry leaks into the next channel:
    // 0x99 with 0xCC gives 0xB2.
    static std::uint32_t Mix(std::uint32_t a, std::uint32_t b) {
        std::uint32_t m = 0;
        for (int s = 0; s < 24; s += 8) m |= (((a >> s & 255) + (b >> s & 255)) / 2) << s;
        return m;
    }
    // kind: 's' Normal, 'g' GigaScreen, 'i' IFLI, 'f' FlashColor (black: the editor composes
    // nothing for it).
    std::uint32_t At(char kind, int x, int y, bool preview, bool hide1, bool hide2) const {
        if (kind == 'f') return 0;
        // Has to return before screen 1 is looked up, as a file of this kind may end after 6912
        // bytes. The hide flags have no effect here.
        if (kind == 's') return Own(0, x, y);
        const std::uint32_t a = Own(0, x, y), b = Own(1, x, y);
        // Only the low two bits of the row's mask count: 1 shows the first screen alone, 2 the
        // second alone, and both 0 and 3 mix them. Kind 'g' has no mask bytes and mixes on every
        // row.
        const int mask = kind == 'i' ? file[13824 + y] & 3 : 3;
        // The preview leaves before the hide flags are looked at, so hiding never changes it.
        if (preview) return mask == 1 ? a : mask == 2 ? b : Mix(a, b);
        if (mask == 1) return hide1 ? 0 : a;
        if (mask == 2) return hide2 ? 0 : b;
        if (hide1 && hide2) return 0;
        // On a mixed row a hidden screen counts as black and still takes its half, so the other
        // one is dimmed: white becomes 0x7F7F7F. On a single-screen row above, the visible screen
        // keeps its full strength.
        return hide1 ? Mix(0, b) : hide2 ? Mix(a, 0) : Mix(a, b);
    }
};

class RenderTest : public ::testing::Test {
protected:
    // Writes a file of seeded random bytes and returns its path. Tests read the file back for the
    // model instead of repeating the random call, because the mask rows may be overwritten here.
    std::string Screen(const std::string& name, std::size_t size, unsigned seed) {
        Bytes bytes = qm::test::RandomBytes(size, seed);
        // 14016 is 13824 plus 192 mask bytes, the smallest size that holds them all. The formula
        // runs through 0, 2, 4, 6, 1, 3, 5 as y grows, so all four values of the low two bits
        // occur.
        if (size >= 14016)  // every mask value, including the ones that read as interlace
            for (int y = 0; y < 192; ++y) bytes[13824 + y] = std::uint8_t(y * 37 % 7);
        qm::test::WriteBytes(dir / name, bytes);
        return dir / name;
    }
    // The ASSERTs end only this helper at the first wrong pixel; the calling test carries on with
    // its next case.
    void ExpectPicture(const std::vector<std::uint32_t>& rgb, const Model& m, char kind,
                       bool preview, bool hide1, bool hide2, bool grid) {
        ASSERT_EQ(rgb.size(), 256u * 192);
        for (int y = 0; y < 192; ++y)
            for (int x = 0; x < 256; ++x) {
                // The grid is one white dot at the top left of each 8 x 8 cell. It lies over
                // whatever the model gives, hidden screens and the black of kind 'f' included, and
                // is absent from the preview.
                const bool dot = grid && !preview && x % 8 == 0 && y % 8 == 0;
                ASSERT_EQ(rgb[y * 256 + x],
                          dot ? 0xFFFFFF : m.At(kind, x, y, preview, hide1, hide2))
                    << x << "," << y;
            }
    }
    // gtest builds a new fixture for each test, so tests can reuse names such as a.gsc.
    qm::test::TempDir dir;
};

TEST_F(RenderTest, PicturesMatchTheModel) {
    struct Case {
        std::string file;
        std::size_t size;
        char kind;
        std::vector<std::string> options;
        bool preview, hide1, hide2, grid;
    };
    // The flags at the end of a row restate its options for the model and must be changed together
    // with them. Sizes above the minimum, such as 7000, check that extra bytes are ignored, and
    // k.icr, too short for masks, is readable because --format overrides its name.
    const Case cases[] = {
        {"a.scr", 6912, 's', {}, false, false, false, false},
        {"b.SCR", 7000, 's', {"--grid"}, false, false, false, true},
        {"c.gsc", 13824, 'g', {}, false, false, false, false},
        {"d.lce", 13824, 'g', {"--hide", "1"}, false, true, false, false},
        {"e.gsc", 13824, 'g', {"--hide", "both", "--view", "preview"}, true, true, true, false},
        {"f.icr", 14080, 'i', {"--grid"}, false, false, false, true},
        {"g.ICR", 14016, 'i', {"--hide", "2"}, false, false, true, false},
        {"h.icr", 14080, 'i', {"--hide", "1"}, false, true, false, false},
        {"i.icr", 14080, 'i', {"--view", "preview", "--grid"}, true, false, false, false},
        {"j.bin", 14080, 'i', {"--format", "icr", "--hide", "both"}, false, true, true, false},
        {"k.icr", 13824, 'g', {"--format", "gsc"}, false, false, false, false},
        {"l.fcr", 6912, 'f', {}, false, false, false, false},
        {"m.FCR", 6912, 'f', {"--view", "preview", "--grid"}, true, false, false, false},
        {"n.fcr", 7000, 'f', {"--grid"}, false, false, false, true},
    };
    unsigned seed = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Model model{{}, {}};
        std::copy(std::begin(DefaultRgb), std::end(DefaultRgb), model.rgb);
        model.file = qm::test::ReadBytes(Screen(c.file, c.size, seed++));
        std::vector<std::string> args{"render", dir / c.file, "-o", dir / "out.bmp"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const CliResult r = RunCli(args);
        // Stops here on failure, since out.bmp would still be the picture of the previous case.
        ASSERT_EQ(r.status, 0) << r.err;
        const BmpFile bmp = ReadBmpFile(dir / "out.bmp");
        ASSERT_EQ(bmp.error, "");
        EXPECT_EQ(bmp.bits, 24);
        ExpectPicture(bmp.rgb, model, c.kind, c.preview, c.hide1, c.hide2, c.grid);
    }
}

TEST_F(RenderTest, PaletteFileColoursThePicture) {
    Bytes palette = qm::test::RandomBytes(64, 5);
    qm::test::WriteBytes(dir / "palette.dat", palette);
    Model model{{}, qm::test::ReadBytes(Screen("a.gsc", 13824, 6))};
    // Sixteen entries of four bytes make the 64-byte file; the fourth byte of each is not used.
    // Bytes 12 34 56 in hex give 0x123456.
    for (int i = 0; i < 16; ++i)  // TColor is red first: 0xRRGGBB takes the bytes in reverse
        model.rgb[i] = palette[4 * i] << 16 | palette[4 * i + 1] << 8 | palette[4 * i + 2];
    const CliResult r = RunCli({"render", dir / "a.gsc", "-o", dir / "out.bmp", "--palette",
                                dir / "palette.dat", "--hide", "2"});
    ASSERT_EQ(r.status, 0) << r.err;
    const BmpFile bmp = ReadBmpFile(dir / "out.bmp");
    ASSERT_EQ(bmp.error, "");
    ExpectPicture(bmp.rgb, model, 'g', false, false, true, false);
}

TEST_F(RenderTest, DepthsAndPng) {
    Model model{{}, qm::test::ReadBytes(Screen("a.icr", 14080, 7))};
    std::copy(std::begin(DefaultRgb), std::end(DefaultRgb), model.rgb);
    for (const char* depth : {"8", "16", "24", "32"}) {
        ASSERT_EQ(RunCli({"render", dir / "a.icr", "-o", dir / "out.bmp", "--depth", depth}).status,
                  0);
        const BmpFile bmp = ReadBmpFile(dir / "out.bmp");
        ASSERT_EQ(bmp.error, "");
        EXPECT_EQ(bmp.bits, std::stoi(depth));
        // 16 bits cannot hold these colours exactly, so only the depth is checked there. 8 bits
        // can: 16 colours mixed in pairs give at most 136 different ones, which fit a 256-entry
        // table.
        if (bmp.bits != 16) ExpectPicture(bmp.rgb, model, 'i', false, false, false, false);
    }
    ASSERT_EQ(RunCli({"render", dir / "a.icr", "-o", dir / "out.PNG", "--view", "preview"}).status,
              0);
    QImage png(QString::fromStdString(dir / "out.PNG"));
    ASSERT_EQ(png.width(), 256);
    ASSERT_EQ(png.height(), 192);
    std::vector<std::uint32_t> rgb;
    // The mask drops the alpha byte that QImage puts above the colour.
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 256; ++x) rgb.push_back(png.pixel(x, y) & 0xFFFFFF);
    ExpectPicture(rgb, model, 'i', true, false, false, false);
}

// The fullscreen preview's picture: the preview (Hide flags play no part), each pixel a 2 x 2
// block; smoothed, each block still starts with the pixel itself.
TEST_F(RenderTest, EnlargedPreview) {
    Model model{{}, qm::test::ReadBytes(Screen("a.gsc", 13824, 8))};
    std::copy(std::begin(DefaultRgb), std::end(DefaultRgb), model.rgb);
    for (const bool filter : {false, true}) {
        std::vector<std::string> args{"render", dir / "a.gsc", "-o",       dir / "big.bmp",
                                      "--hide", "both",        "--enlarge"};
        if (filter) args.push_back("--filter");
        ASSERT_EQ(RunCli(args).status, 0);
        const BmpFile bmp = ReadBmpFile(dir / "big.bmp");
        ASSERT_EQ(bmp.error, "");
        ASSERT_EQ(bmp.width, 512);
        ASSERT_EQ(bmp.height, 384);
        for (int y = 0; y < 192; ++y)
            for (int x = 0; x < 256; ++x) {
                const std::uint32_t want = model.At('g', x, y, true, false, false);
                // Pixel (3, 5) starts its block at column 6 of row 10, index 5126 in the 512-wide
                // picture.
                ASSERT_EQ(bmp.rgb[2 * y * 512 + 2 * x], want) << x << "," << y;
                // Without smoothing the block's opposite corner must have the same colour; with it
                // that pixel may differ.
                if (!filter) {
                    ASSERT_EQ(bmp.rgb[(2 * y + 1) * 512 + 2 * x + 1], want);
                }
            }
    }
}

// File errors: status 1, a message naming the file and the reason, and nothing written.
TEST_F(RenderTest, FileErrorsWriteNothing) {
    const std::string good = Screen("good.scr", 6912, 9);
    // One byte less than a whole screen, and below, one less than a 64-byte palette.
    Screen("short.scr", 6911, 10);
    Screen("short.fcr", 6911, 10);
    Screen("short.dat", 63, 11);
    std::filesystem::create_directory(dir / "folder");
    std::filesystem::create_directory(dir / "folder.scr");
    struct Case {
        std::vector<std::string> args;
        std::string file, reason;
    };
    const Case cases[] = {
        {{dir / "missing.scr", "-o", dir / "o.bmp"}, dir / "missing.scr", "File not found"},
        {{dir / "short.scr", "-o", dir / "o.bmp"}, dir / "short.scr", "Read beyond end of file"},
        {{dir / "short.fcr", "-o", dir / "o.bmp"}, dir / "short.fcr", "Read beyond end of file"},
        {{dir / "folder.scr", "-o", dir / "o.bmp"}, dir / "folder.scr", "Is a folder, not a file"},
        {{good, "-o", dir / "no/o.bmp"}, dir / "no/o.bmp", "Path not found"},
        {{good, "-o", dir / "folder"}, dir / "folder", "Is a folder, not a file"},
        {{good, "-o", dir / "o.bmp", "--palette", dir / "short.dat"},
         dir / "short.dat",
         "Read beyond end of file"},
        {{good, "-o", dir / "o.bmp", "--palette", dir / "none.dat"},
         dir / "none.dat",
         "File not found"},
    };
    // Taken after all the inputs exist, so any later difference comes from a run.
    const auto before = dir.Names();
    for (const Case& c : cases) {
        std::vector<std::string> args{"render"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CliResult r = RunCli(args);
        EXPECT_EQ(r.status, 1) << c.file;
        EXPECT_NE(r.err.find(c.file + ": " + c.reason), std::string::npos) << r.err;
        EXPECT_EQ(dir.Names(), before);
        // Catches a picture put inside the folder when the folder itself is named as the output.
        EXPECT_TRUE(std::filesystem::is_empty(dir / "folder"));
    }
}

TEST_F(RenderTest, UsageErrors) {
    const std::string in = Screen("in.scr", 6912, 12);
    const std::string out = dir / "o.bmp";
    // One of the rows creates in.gsc while the array is being filled, and the rows after it use
    // that file. in.txt is never created, yet status 2 is expected, not the 1 of a missing file.
    const std::vector<std::string> cases[] = {
        {"render"},
        {"render", in},
        {"render", "-o", out},
        {"render", in, in, "-o", out},
        {"render", in, "-o"},
        {"render", in, "-o", out, "--view", "side"},
        {"render", in, "-o", out, "--hide", "3"},
        {"render", in, "-o", out, "--depth", "12"},
        {"render", in, "-o", out, "--format", "fcr"},
        {"render", in, "-o", out, "--filter"},
        {"render", in, "-o", out, "--grid", "--grid"},
        {"render", in, "-o", out, "--colour", "red"},
        {"render", dir / "in.txt", "-o", out},
        {"draw", in},
        {"render", in, "-o", dir / "o.gif", "--animate"},
        {"render", Screen("in.gsc", 13824, 13), "-o", out, "--animate"},
        {"render", dir / "in.gsc", "-o", dir / "o.gif", "--animate", "--view", "preview"},
        {"render", dir / "in.gsc", "-o", dir / "o.gif", "--enlarge"},
    };
    for (const auto& args : cases) {
        const CliResult r = RunCli(args);
        EXPECT_EQ(r.status, 2) << args.size() << " " << args.back();
        EXPECT_TRUE(r.err.ends_with("\nTry 'quillmark-cli --help'.\n")) << r.err;
    }
    // Only the two inputs remain. They are expected in name order, although in.scr is made first.
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"in.gsc", "in.scr"}));
}

// A missing frame gives an empty list, which fails the caller's size check instead of reading out
// of range.
std::vector<std::uint32_t> FrameRgb(const qm::test::GifFile& gif, std::size_t frame) {
    return frame < gif.Frames.size() ? gif.Frames[frame].Rgb : std::vector<std::uint32_t>{};
}

TEST_F(RenderTest, GifOfEitherView) {
    Model model{{}, qm::test::ReadBytes(Screen("a.icr", 14080, 14))};
    std::copy(std::begin(DefaultRgb), std::end(DefaultRgb), model.rgb);
    for (const bool preview : {false, true}) {
        std::vector<std::string> args{"render", dir / "a.icr", "-o", dir / "out.Gif", "--grid"};
        if (preview) args.insert(args.end(), {"--view", "preview"});
        const CliResult r = RunCli(args);
        ASSERT_EQ(r.status, 0) << r.err;
        const qm::test::GifFile gif = qm::test::ReadGif(qm::test::ReadBytes(dir / "out.Gif"));
        ASSERT_EQ(gif.Error, "");
        ASSERT_EQ(gif.Frames.size(), 1u);
        // A still picture reads as -1, unlike the 0 of the animated file, which in a GIF means
        // repeating without end.
        EXPECT_EQ(gif.LoopCount, -1);
        ExpectPicture(FrameRgb(gif, 0), model, 'i', preview, false, false, !preview);
    }
}

// The hardware's view of a GigaScreen: each screen alone in turn, 2/100 s each, for ever.
TEST_F(RenderTest, AnimatedGigaScreenAlternatesItsScreens) {
    Model model{{}, qm::test::ReadBytes(Screen("a.lce", 13824, 15))};
    std::copy(std::begin(DefaultRgb), std::end(DefaultRgb), model.rgb);
    const CliResult r = RunCli({"render", dir / "a.lce", "-o", dir / "a.gif", "--animate"});
    ASSERT_EQ(r.status, 0) << r.err;
    const qm::test::GifFile gif = qm::test::ReadGif(qm::test::ReadBytes(dir / "a.gif"));
    ASSERT_EQ(gif.Error, "");
    ASSERT_EQ(gif.Frames.size(), 2u);
    EXPECT_EQ(gif.LoopCount, 0);
    for (int screen = 0; screen < 2; ++screen) {
        SCOPED_TRACE(screen);
        EXPECT_EQ(gif.Frames[screen].DelayCentiseconds, 2);
        const std::vector<std::uint32_t> rgb = FrameRgb(gif, screen);
        ASSERT_EQ(rgb.size(), 256u * 192);
        for (int y = 0; y < 192; ++y)
            for (int x = 0; x < 256; ++x)
                ASSERT_EQ(rgb[y * 256 + x], model.Own(screen, x, y)) << x << "," << y;
    }
}

}  // namespace
