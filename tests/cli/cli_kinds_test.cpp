#include <gtest/gtest.h>

#include <cstring>

#include "../core/spectrum_files.h"
#include "bmp_reader.h"
#include "cli_files_fixture.h"
#include "cli_run.h"

namespace {

using qm::test::Bytes;
using qm::test::CliResult;
using qm::test::RunCli;

// The program's default palette as 0xRRGGBB.
constexpr std::uint32_t Red = 0x990000, Cyan = 0x009999, White = 0x999999, Yellow = 0x999900;

class CliKindsTest : public qm::test::CliFilesTest {
protected:
    Bytes MgFile(std::size_t size, unsigned seed) {
        Bytes bytes = qm::test::RandomBytes(size, seed);
        std::memcpy(bytes.data(), "MGH", 3);
        return bytes;
    }
};

TEST_F(CliKindsTest, InfoNamesTheKindAndTheLayout) {
    // Attributes that change every 16 pixel rows, in linear order; a blank bitmap.
    Bytes mlt(12288, 0);
    for (int y = 0; y < 192; ++y) std::memset(&mlt[6144 + y * 32], y / 16, 32);
    const struct {
        const char* name;
        Bytes bytes;
        std::vector<std::string> options;
        const char* said;
    } cases[] = {
        {"a.mlt", mlt, {}, "format: mlt (Multicolour 8×1)\nbytes: 12288\nlayout: linear (guessed)\n"},
        {"b.SCR", mlt, {"--layout", "screen"},
         "format: scr (Multicolour 8×1)\nbytes: 12288\nlayout: screen (given)\n"},
        {"c.ifl", Bytes(7680), {}, "format: ifl (Multicolour 8×4)\nbytes: 7680\n"},
        {"d.scr", Bytes(6976), {}, "format: scr (ULAplus)\nbytes: 6976\n"},
        {"e.mg2", MgFile(18688, 1), {}, "format: mg2 (MultiGigaScreen 8×2)\nbytes: 18688\n"},
        {"f.53c", Bytes(768), {}, "format: 53c (Attributes only)\nbytes: 768\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"info", Write(c.name, c.bytes)};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const CliResult r = RunCli(args);
        EXPECT_EQ(r.status, 0) << c.name << ": " << r.err;
        EXPECT_EQ(r.out, c.said) << c.name;
    }
}

// A tape with no standard screen holds a picture of another kind as a CODE block of the kind's
// file length: info, render and thumbnail take it as they take the kind's own file. A standard
// screen in the tape still comes first; 768 bytes without a header for 22528 are no picture.
TEST_F(CliKindsTest, TapesHoldPicturesOfTheKinds) {
    using qm::test::HeaderBlock;
    using qm::test::TapeBlock;
    Bytes mlt(12288, 0);
    for (int y = 0; y < 192; ++y) std::memset(&mlt[6144 + y * 32], 8 * (y / 16) + y / 24, 32);
    for (int i = 0; i < 6144; ++i) mlt[i] = std::uint8_t(i / 32 % 3 == 0 ? 0xF0 : 0x0F);
    const std::string file = Write("a.mlt", mlt);
    const std::string tap =
        Write("a.tap", qm::test::Tap({HeaderBlock(3, 12288, 16384), TapeBlock(0xFF, mlt)}));
    const std::string tzx = Write("a.tzx", qm::test::Tzx({qm::test::TzxStandard(TapeBlock(0xFF, mlt))}));

    CliResult r = RunCli({"info", tap});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "format: tap (Multicolour 8×1)\nbytes: " +
                         std::to_string(std::filesystem::file_size(tap)) +
                         "\nlayout: linear (guessed)\n");
    ASSERT_EQ(RunCli({"render", file, "-o", dir / "file.bmp", "--border"}).status, 0);
    ASSERT_EQ(RunCli({"thumbnail", file, dir / "file.png"}).status, 0);
    for (const std::string& tape : {tap, tzx}) {
        r = RunCli({"render", tape, "-o", dir / "tape.bmp", "--border"});
        ASSERT_EQ(r.status, 0) << tape << ": " << r.err;
        EXPECT_EQ(qm::test::ReadBmpFile(dir / "tape.bmp").rgb,
                  qm::test::ReadBmpFile(dir / "file.bmp").rgb) << tape;
        ASSERT_EQ(RunCli({"thumbnail", tape, dir / "tape.png"}).status, 0) << tape;
        EXPECT_EQ(qm::test::ReadBytes(dir / "tape.png"), qm::test::ReadBytes(dir / "file.png"));
    }
    // Read with a checksum that fails, as a Spectrum loads it, and said so.
    Bytes broken = TapeBlock(0xFF, Bytes(6976, 0x38));
    broken.back() ^= 1;
    const std::string ula = Write("u.tap", qm::test::Tap({broken}));
    r = RunCli({"info", ula});
    EXPECT_EQ(r.out, "format: tap (ULAplus)\nbytes: 6980\nwarning: block 1: checksum mismatch\n");
    r = RunCli({"render", ula, "-o", dir / "u.bmp"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "quillmark-cli: " + ula + ": block 1: checksum mismatch\n");

    const std::string both = Write(
        "both.tap", qm::test::Tap({TapeBlock(0xFF, mlt), qm::test::ScreenBlock(qm::test::RandomScreen(3))}));
    r = RunCli({"info", both});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.find("Multicolour"), std::string::npos) << r.out;
    const std::string font = Write("font.tap", qm::test::Tap({TapeBlock(0xFF, Bytes(768, 0x38))}));
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"info", font}, {"render", font, "-o", dir / "font.bmp"}}) {
        r = RunCli(args);
        EXPECT_EQ(r.status, 1) << args[0];
        EXPECT_EQ(r.err, "quillmark-cli: " + font + ": No screen in this tape\n") << args[0];
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "font.bmp"));
    const std::string attributes = Write(
        "atr.tap", qm::test::Tap({HeaderBlock(3, 768, 22528), TapeBlock(0xFF, Bytes(768, 0x38))}));
    EXPECT_EQ(RunCli({"info", attributes}).out, "format: tap (Attributes only)\nbytes: 793\n");
}

TEST_F(CliKindsTest, BadFilesAreRefusedWithTheReason) {
    const struct {
        const char* name;
        Bytes bytes;
        const char* reason;
    } cases[] = {
        {"short.mlt", Bytes(100), "12188 bytes short of a Multicolour 8×1 file (12288 bytes)"},
        {"long.bsc", Bytes(11140), "4 bytes longer than a Border screen file (11136 bytes)"},
        {"odd.ifl", Bytes(8000), "A .ifl file of 8000 bytes is none of the screen kinds (9216 or "
                                 "7680 bytes)"},
        {"header.mg8", Bytes(14080),
         "Not a MultiGigaScreen 8×8 file: its header does not start with \"MGH\""},
    };
    for (const auto& c : cases) {
        const std::string path = Write(c.name, c.bytes);
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"info", path},
              std::vector<std::string>{"render", path, "-o", dir / "out.bmp"},
              std::vector<std::string>{"convert", path, "-o", dir / "out.scr"}}) {
            const CliResult r = RunCli(args);
            EXPECT_EQ(r.status, 1) << args[0] << " " << c.name;
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err, "quillmark-cli: " + path + ": " + c.reason + "\n") << args[0];
        }
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "out.bmp"));
    EXPECT_FALSE(std::filesystem::exists(dir / "out.scr"));
    const CliResult layout = RunCli({"info", Write("a.mlt", 12288, 2), "--layout", "diagonal"});
    EXPECT_EQ(layout.status, 2);
    EXPECT_NE(layout.err.find("--layout takes linear, screen or mixed"), std::string::npos);
}

// A .bsc's border bytes and an 8x4 file's attributes, placed where the published layouts keep
// them, come out at the right pixels of the render.
TEST_F(CliKindsTest, RenderDrawsThePictureAndItsBorder) {
    Bytes bsc(11136, 0);
    bsc[6144] = 5 << 3 | 2;            // first cell: cyan paper, red ink
    bsc[0] = 0x80;                     // its top-left pixel is ink
    bsc[6912] = 6 | 6 << 3;            // the frame's two top-left border blocks: yellow
    const std::string path = Write("a.bsc", bsc);
    CliResult r = RunCli({"render", path, "-o", dir / "frame.bmp", "--border"});
    ASSERT_EQ(r.status, 0) << r.err;
    const qm::test::BmpFile frame = qm::test::ReadBmpFile(dir / "frame.bmp");
    ASSERT_EQ(frame.error, "");
    ASSERT_EQ(frame.width, 384);
    ASSERT_EQ(frame.height, 304);
    EXPECT_EQ(frame.At(0, 0), Yellow);
    EXPECT_EQ(frame.At(15, 0), Yellow);
    EXPECT_EQ(frame.At(16, 0), 0u);
    EXPECT_EQ(frame.At(64, 64), Red);
    EXPECT_EQ(frame.At(65, 64), Cyan);

    r = RunCli({"render", path, "-o", dir / "plain.bmp"});
    ASSERT_EQ(r.status, 0) << r.err;
    const qm::test::BmpFile plain = qm::test::ReadBmpFile(dir / "plain.bmp");
    ASSERT_EQ(plain.width, 256);
    EXPECT_EQ(plain.At(0, 0), Red);

    // An 8x4 .ifl: the attribute of pixel rows 4-7 of the first cell column.
    Bytes ifl(7680, 0);
    ifl[6144 + 32] = 5 << 3;
    r = RunCli({"render", Write("b.ifl", ifl), "-o", dir / "ifl.bmp", "--border"});
    ASSERT_EQ(r.status, 0) << r.err;
    const qm::test::BmpFile framed = qm::test::ReadBmpFile(dir / "ifl.bmp");
    EXPECT_EQ(framed.At(64, 64 + 3), 0u);
    EXPECT_EQ(framed.At(64, 64 + 4), Cyan);
    EXPECT_EQ(framed.At(0, 0), White);  // a kind without a border of its own: plain white
}

TEST_F(CliKindsTest, ConvertToTheSameKindKeepsEveryByte) {
    const struct {
        const char* in;
        Bytes bytes;
        const char* out;
    } cases[] = {
        {"a.scr", qm::test::RandomBytes(6912, 1), "b.scr"},
        {"a.mlt", qm::test::RandomBytes(12288, 2), "b.MLT"},
        {"a12288.scr", qm::test::RandomBytes(12288, 3), "b12288.SCR"},
        {"u.scr", qm::test::RandomBytes(6976, 4), "v.scr"},
        {"a.ifl", qm::test::RandomBytes(7680, 5), "b.ifl"},
        {"a.gsc", qm::test::RandomBytes(13824, 6), "b.lce"},
        {"a.img", qm::test::RandomBytes(13824, 7), "b.img"},
        {"a.mg1", MgFile(24832, 8), "b.mg1"},
        {"a.bmc4", qm::test::RandomBytes(11904, 9), "b.bmc4"},
        {"a.atr", qm::test::RandomBytes(768, 10), "b.53c"},
    };
    for (const auto& c : cases) {
        const std::string out = dir / c.out;
        const CliResult r = RunCli({"convert", Write(c.in, c.bytes), "-o", out});
        ASSERT_EQ(r.status, 0) << c.in << ": " << r.err;
        EXPECT_EQ(r.out, "wrote " + out + "\n");
        EXPECT_EQ(qm::test::ReadBytes(out), c.bytes) << c.in;
    }
}

TEST_F(CliKindsTest, ConvertIntoRicherKindsKeepsThePicture) {
    // Shapes that change every few pixel rows, as drawings do, so that a 12288-byte file's layout
    // is guessed as it was written; random colours.
    Bytes scr = qm::test::RandomBytes(6912, 11);
    for (int y = 0; y < 192; ++y)
        for (int c = 0; c < 32; ++c)
            scr[(y / 64) * 2048 + (y % 8) * 256 + ((y / 8) % 8) * 32 + c] = (y / 6) * 13 + c * 7;
    const std::string in = Write("a.scr", scr);
    ASSERT_EQ(RunCli({"render", in, "-o", dir / "scr.bmp"}).status, 0);
    const auto seen = qm::test::ReadBmpFile(dir / "scr.bmp").rgb;
    for (const char* out : {"b.mlt", "b.ifl", "b.bsc", "b.mg4", "b.img", "b.bmc4"}) {
        const CliResult r = RunCli({"convert", in, "-o", dir / out});
        ASSERT_EQ(r.status, 0) << out << ": " << r.err;
        ASSERT_EQ(RunCli({"render", dir / out, "-o", dir / "out.bmp"}).status, 0) << out;
        EXPECT_EQ(qm::test::ReadBmpFile(dir / "out.bmp").rgb, seen) << out;
    }
    // The picture is kept in the bytes too: a .scr into a .bsc is the screen and a white border.
    const Bytes bsc = qm::test::ReadBytes(dir / "b.bsc");
    EXPECT_EQ(Bytes(bsc.begin(), bsc.begin() + 6912), scr);
    EXPECT_EQ(Bytes(bsc.begin() + 6912, bsc.end()), Bytes(4224, 0x3F));
    // --layout writes a 12288-byte file in that layout: a .scr's attribute row by row of the
    // bitmap's own order.
    ASSERT_EQ(RunCli({"convert", in, "-o", dir / "s.mc", "--layout", "screen"}).status, 0);
    const Bytes mc = qm::test::ReadBytes(dir / "s.mc");
    EXPECT_EQ(Bytes(mc.begin(), mc.begin() + 6144), Bytes(scr.begin(), scr.begin() + 6144));
    EXPECT_EQ(mc[6144 + 256], scr[6912 - 768]);  // pixel row 1 of the first cell
}

// An .ifl output is 8x2 unless --cells 4 asks for 8x4; an .ifl input keeps its own cells unless
// --cells says otherwise; 8x4 into 8x2 shows the picture unchanged. Any other output refuses it.
TEST_F(CliKindsTest, CellsChooseTheIflKind) {
    const std::string gsc = Write("g.gsc", 13824, 21);
    const std::string ifl4 = Write("a4.ifl", qm::test::RandomBytes(7680, 22));
    const struct {
        std::string input;
        const char* output;
        std::vector<std::string> options;
        std::size_t size;
    } cases[] = {
        {gsc, "g2.ifl", {}, 9216},
        {gsc, "g4.ifl", {"--cells", "4"}, 7680},
        {gsc, "g2c.ifl", {"--cells", "2"}, 9216},
        {ifl4, "k4.ifl", {}, 7680},
        {ifl4, "k2.ifl", {"--cells", "2"}, 9216},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"convert", c.input, "-o", dir / c.output};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const CliResult r = RunCli(args);
        ASSERT_EQ(r.status, 0) << c.output << ": " << r.err;
        EXPECT_EQ(qm::test::ReadBytes(dir / c.output).size(), c.size) << c.output;
    }
    EXPECT_EQ(qm::test::ReadBytes(dir / "k4.ifl"), qm::test::ReadBytes(ifl4));
    ASSERT_EQ(RunCli({"render", ifl4, "-o", dir / "a4.bmp"}).status, 0);
    ASSERT_EQ(RunCli({"render", dir / "k2.ifl", "-o", dir / "k2.bmp"}).status, 0);
    EXPECT_EQ(qm::test::ReadBmpFile(dir / "k2.bmp").rgb, qm::test::ReadBmpFile(dir / "a4.bmp").rgb);

    CliResult r = RunCli({"convert", ifl4, "-o", dir / "x.mlt", "--cells", "4"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("quillmark-cli convert: --cells is for an .ifl output only"),
              std::string::npos)
        << r.err;
    r = RunCli({"convert", ifl4, "-o", dir / "x.ifl", "--cells", "1"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--cells takes 2 or 4"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "x.mlt"));
    EXPECT_FALSE(std::filesystem::exists(dir / "x.ifl"));
}

TEST_F(CliKindsTest, ConvertIntoPoorerKindsGoesThroughTheColourConversion) {
    const std::string mlt = Write("a.mlt", 12288, 12);
    CliResult r = RunCli({"convert", mlt, "-o", dir / "b.scr"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(qm::test::ReadBytes(dir / "b.scr").size(), 6912u);
    r = RunCli({"convert", mlt, "-o", dir / "b.mg8"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(qm::test::ReadBytes(dir / "b.mg8").size(), 14080u);
    // Into every poorer kind, multicolour and attributes only included: the file reads back as
    // the kind its extension names.
    const std::string gsc = Write("g.gsc", 13824, 13);
    const std::pair<const char*, const char*> outputs[] = {{"c.mlt", "Multicolour 8×1"},
                                                           {"c.ifl", "Multicolour 8×2"},
                                                           {"c.atr", "Attributes only"},
                                                           {"c.mg4", "MultiGigaScreen 8×4"}};
    for (const auto& [name, kind] : outputs) {
        const std::string out = dir / name;
        r = RunCli({"convert", gsc, "-o", out});
        ASSERT_EQ(r.status, 0) << name << ": " << r.err;
        r = RunCli({"info", out});
        EXPECT_NE(r.out.find(kind), std::string::npos) << r.out;
    }
}

TEST_F(CliKindsTest, ConvertNeverWritesOverItsInput) {
    const Bytes bytes = qm::test::RandomBytes(12288, 14);
    const std::string path = Write("a.mlt", bytes);
    std::filesystem::create_symlink(path, dir / "link.mlt");
    for (const std::string& out : {path, std::string(dir / "link.mlt")}) {
        const CliResult r = RunCli({"convert", path, "-o", out});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "quillmark-cli: " + out + ": The same file as the input " + path +
                             "; convert never writes over its input\n");
    }
    EXPECT_EQ(qm::test::ReadBytes(path), bytes);
    const CliResult png = RunCli({"convert", path, "-o", dir / "a.png"});
    EXPECT_EQ(png.status, 1);
    EXPECT_NE(png.err.find("convert writes .gsc, .lce, .scr, .mlt"), std::string::npos);
    EXPECT_EQ(RunCli({"convert", path}).status, 2);
    EXPECT_EQ(RunCli({"convert", dir / "none.mlt", "-o", dir / "b.mlt"}).status, 1);
}

TEST_F(CliKindsTest, ThumbnailOfAKind) {
    const CliResult r = RunCli({"thumbnail", Write("a.mg8", MgFile(14080, 15)), dir / "t.png",
                                "--size", "128"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_GT(qm::test::ReadBytes(dir / "t.png").size(), 8u);
}

}  // namespace
