#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// A picture for the tests: 0x00RRGGBB per pixel.
struct Picture {
    int width, height;
    std::function<std::uint32_t(int, int)> rgb;
};

// Black 16 x 16 square at the top-left of a 40 x 24 white picture.
const Picture Square{40, 24, [](int x, int y) { return x < 16 && y < 16 ? 0u : 0xFFFFFFu; }};

void Put(Bytes& b, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back((v >> (8 * i)) & 0xFF);
}

// A Windows bitmap of the given depth, uncompressed; palettes hold black and white (and grey).
Bytes Bmp(const Picture& p, int bits, bool topDown = false) {
    const int colours = bits <= 8 ? (1 << bits) : 0;
    const int stride = (p.width * bits + 31) / 32 * 4;
    const int offset = 14 + 40 + colours * 4;
    Bytes b = {'B', 'M'};
    Put(b, offset + stride * p.height, 4);
    Put(b, 0, 4);
    Put(b, offset, 4);
    Put(b, 40, 4);
    Put(b, p.width, 4);
    Put(b, topDown ? -p.height : p.height, 4);
    Put(b, 1, 2);
    Put(b, bits, 2);
    Put(b, 0, 4);
    Put(b, stride * p.height, 4);
    Put(b, 2835, 4);
    Put(b, 2835, 4);
    Put(b, colours, 4);
    Put(b, 0, 4);
    for (int i = 0; i < colours; ++i) Put(b, i == 0 ? 0 : 0xFFFFFF, 4);  // entry 0 black
    for (int r = 0; r < p.height; ++r) {
        const int y = topDown ? r : p.height - 1 - r;
        Bytes row(stride, 0);
        for (int x = 0; x < p.width; ++x) {
            const std::uint32_t c = p.rgb(x, y);
            const int white = c == 0xFFFFFF;
            switch (bits) {
                case 1:
                    row[x / 8] |= white << (7 - x % 8);
                    break;
                case 4:
                    row[x / 2] |= white << (x % 2 ? 0 : 4);
                    break;
                case 8:
                    row[x] = white;
                    break;
                case 16: {
                    const std::uint32_t v =
                        ((c >> 19) & 31) << 10 | ((c >> 11) & 31) << 5 | ((c >> 3) & 31);
                    row[2 * x] = v & 0xFF, row[2 * x + 1] = v >> 8;
                    break;
                }
                default:
                    for (int k = 0; k < 3; ++k) row[x * bits / 8 + k] = (c >> (8 * k)) & 0xFF;
            }
        }
        b.insert(b.end(), row.begin(), row.end());
    }
    return b;
}

// A GIF with a four-colour table (black, white, red, green). Every pixel code follows a clear
// code, so the codes stay three bits wide and need no real compression.
Bytes Gif(const Picture& p) {
    Bytes b = {'G', 'I', 'F', '8', '9', 'a'};
    Put(b, p.width, 2);
    Put(b, p.height, 2);
    b.insert(b.end(), {0x81, 0, 0});
    b.insert(b.end(), {0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 255, 0});
    b.push_back(0x2C);
    Put(b, 0, 4);
    Put(b, p.width, 2);
    Put(b, p.height, 2);
    b.push_back(0);
    b.push_back(2);  // minimum code size
    Bytes data;
    std::uint32_t acc = 0;
    int nbits = 0;
    auto code = [&](int c) {
        acc |= std::uint32_t(c) << nbits;
        nbits += 3;
        while (nbits >= 8) data.push_back(acc & 0xFF), acc >>= 8, nbits -= 8;
    };
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            code(4);
            code(p.rgb(x, y) == 0xFFFFFF ? 1 : 0);
        }
    }
    code(5);
    if (nbits) data.push_back(acc & 0xFF);
    for (std::size_t i = 0; i < data.size(); i += 255) {
        const std::size_t n = std::min<std::size_t>(255, data.size() - i);
        b.push_back(static_cast<std::uint8_t>(n));
        b.insert(b.end(), data.begin() + i, data.begin() + i + n);
    }
    b.push_back(0);
    b.push_back(0x3B);
    return b;
}

// Byte index of pixel (x, y) in a Spectrum screen, as the hardware lays it out.
int ScreenByte(int x, int y) {
    return (y / 64) * 2048 + (y % 8) * 256 + ((y / 8) % 8) * 32 + x / 8;
}

class CliImportTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> serial{0};
        dir = fs::temp_directory_path() / ("quillmark-cli-core3-" + std::to_string(::getpid()) +
                                           "-" + std::to_string(serial++));
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    std::string Path(const std::string& name) const { return (dir / name).string(); }

    std::string Write(const std::string& name, const Bytes& bytes) {
        std::ofstream(Path(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return Path(name);
    }

    Bytes Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }

    int Run(std::vector<std::string> args) {
        std::ostringstream o, e;
        const int status = qm::cli::Run(args, o, e);
        out = o.str();
        err = e.str();
        return status;
    }

    // The screen the Square gives under "50% B/W": white is ink, the black square paper.
    static Bytes SquareScreen(std::uint8_t attribute) {
        Bytes s(6912, 0xFF);
        for (int y = 0; y < 16; ++y) s[ScreenByte(0, y)] = s[ScreenByte(8, y)] = 0;
        std::fill(s.begin() + 6144, s.end(), attribute);
        return s;
    }

    fs::path dir;
    std::string out, err;
};

TEST_F(CliImportTest, ReadsBitmapsOfEveryCommonDepthAndOtherFormats) {
    std::vector<std::pair<std::string, std::string>> inputs;
    for (int bits : {1, 4, 8, 16, 24, 32}) {
        const std::string depth = std::to_string(bits);
        inputs.push_back({"bmp " + depth, Write(depth + "bits.bmp", Bmp(Square, bits))});
    }
    inputs.push_back({"bmp top-down", Write("td.bmp", Bmp(Square, 24, true))});
    inputs.push_back({"gif", Write("p.gif", Gif(Square))});
    QImage q(Square.width, Square.height, QImage::Format_RGB32);
    for (int y = 0; y < q.height(); ++y)
        for (int x = 0; x < q.width(); ++x) q.setPixel(x, y, 0xFF000000u | Square.rgb(x, y));
    ASSERT_TRUE(q.save(QString::fromStdString(Path("p.png"))));
    ASSERT_TRUE(q.save(QString::fromStdString(Path("p.jpg")), "JPEG", 100));
    inputs.push_back({"png", Path("p.png")});
    inputs.push_back({"jpeg", Path("p.jpg")});

    for (const auto& [name, path] : inputs) {
        SCOPED_TRACE(name);
        const std::string scr = Path("out.scr");
        ASSERT_EQ(Run({"import", path, "-o", scr, "--method", "bw"}), 0) << err;
        EXPECT_EQ(Read(scr), SquareScreen(7));
        fs::remove(scr);
    }
}

TEST_F(CliImportTest, TransparentPixelsShowTheWhiteSourceBehindThem) {
    QImage q(16, 16, QImage::Format_ARGB32);
    q.fill(0x00000000u);            // transparent black
    q.setPixel(3, 3, 0xFF000000u);  // one opaque black pixel
    ASSERT_TRUE(q.save(QString::fromStdString(Path("t.png"))));
    ASSERT_EQ(Run({"import", Path("t.png"), "-o", Path("t.scr"), "--method", "bw"}), 0) << err;
    const Bytes s = Read(Path("t.scr"));
    EXPECT_EQ(s[ScreenByte(0, 3)], 0xEF);  // only (3, 3) is paper
    EXPECT_EQ(s[ScreenByte(0, 2)], 0xFF);
}

TEST_F(CliImportTest, DefaultsAreChunks2x2WithTheStartUpPen) {
    // A block of grey 100 at (8, 8): Image5 (white top-left and bottom-right) under Chunks2x2.
    const Picture grey{40, 24, [](int x, int y) {
                           return x >= 8 && x < 10 && y >= 8 && y < 10 ? 0x646464u : 0xFFFFFFu;
                       }};
    const std::string scr = Path("o.scr");
    ASSERT_EQ(Run({"import", Write("g.bmp", Bmp(grey, 24)), "-o", scr}), 0) << err;
    const Bytes s = Read(scr);
    ASSERT_EQ(s.size(), 6912u);
    EXPECT_EQ(s[ScreenByte(8, 8)], 0xBF);  // 1011 1111: (9, 8) black
    EXPECT_EQ(s[ScreenByte(8, 9)], 0x7F);  // 0111 1111: (8, 9) black
    EXPECT_EQ(s[ScreenByte(0, 0)], 0xFF);
    EXPECT_EQ(s[6144], 7);
}

TEST_F(CliImportTest, OptionsReachTheConversionAndThePen) {
    const Picture red{8, 8, [](int, int) { return 0xC80000u; }};  // (200, 0, 0)
    const std::string in = Write("red.bmp", Bmp(red, 24));
    struct {
        std::vector<std::string> options;
        int inkAtOrigin;
        int attribute;
    } cases[] = {
        {{"--method", "bw"}, 1, 7},
        {{"--method", "bw", "--channels", "gb"}, 0, 7},
        {{"--method", "bw", "--channels", "none"}, 0, 7},
        {{"--method", "bw", "--weights", "50,128,128"}, 0, 7},  // 200 * 50 / 128 = 78
        {{"--method", "chunks4x4", "--weights", "255,255,255"}, 1, 7},
        {{"--method", "bw", "--ink", "2", "--paper", "5", "--bright", "1"}, 1, 64 + 40 + 2},
        {{"--method", "diffusion", "--weights", "255,0,0"}, 1, 7},  // 508 beats every draw
        {{"--method", "diffusion2", "--channels", "none"}, 0, 7},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"import", in, "-o", Path("o.scr")};
        args.insert(args.end(), c.options.begin(), c.options.end());
        ASSERT_EQ(Run(args), 0) << err;
        const Bytes s = Read(Path("o.scr"));
        EXPECT_EQ(s[0] >> 7, c.inkAtOrigin) << args[5];
        EXPECT_EQ(s[6144], c.attribute) << args[5];
        EXPECT_EQ(s[6911], c.attribute) << args[5];
    }
}

TEST_F(CliImportTest, DiffusionIsTheFirstConversionAfterStartEveryRun) {
    const Picture ramp{256, 192,
                       [](int x, int y) { return std::uint32_t(x) << 16 | y << 8 | (x ^ y); }};
    const std::string in = Write("ramp.bmp", Bmp(ramp, 24));
    ASSERT_EQ(Run({"import", in, "-o", Path("a.scr"), "--method", "diffusion"}), 0) << err;
    ASSERT_EQ(Run({"import", in, "-o", Path("b.scr"), "--method", "diffusion"}), 0) << err;
    EXPECT_EQ(Read(Path("a.scr")), Read(Path("b.scr")));
    const Bytes a = Read(Path("a.scr"));
    EXPECT_NE(std::count(a.begin(), a.begin() + 6144, 0xFF), 6144);  // really dithered
}

TEST_F(CliImportTest, BadInputsFailWithAReasonAndWriteNothing) {
    const std::string good = Write("good.bmp", Bmp(Square, 24));
    Bytes truncated = Bmp(Square, 24);
    truncated.resize(truncated.size() / 2);
    Bytes badOffset = Bmp(Square, 24);
    badOffset[10] = 0xFF, badOffset[11] = 0xFF, badOffset[12] = 0x0F;
    const std::string missing = Path("missing.bmp");
    struct {
        std::string input;
        std::vector<std::string> options;
        int status;
        std::string says;
    } cases[] = {
        {missing, {}, 1, "missing.bmp: File not found"},
        {Write("garbage.bmp", Bytes(300, 0x5A)), {}, 1, "garbage.bmp"},
        {Write("empty.bmp", {}), {}, 1, "empty.bmp"},
        {Write("cut.bmp", truncated), {}, 1, "cut.bmp: Read beyond end of file"},
        {Write("offset.bmp", badOffset), {}, 1, "offset.bmp"},
        {dir.string(), {}, 1, "Is a folder, not a file"},
        {good, {"--method", "floyd"}, 2, "'floyd' for --method"},
        {good, {"--weights", "1,2"}, 2, "--weights"},
        {good, {"--weights", "1,2,256"}, 2, "--weights"},
        {good, {"--weights", "1,-2,3"}, 2, "--weights"},
        {good, {"--channels", "rr"}, 2, "--channels"},
        {good, {"--channels", "x"}, 2, "--channels"},
        {good, {"--ink", "8"}, 2, "--ink"},
        {good, {"--paper", "-1"}, 2, "--paper"},
        {good, {"--bright", "2"}, 2, "--bright"},
        {good, {"--bright"}, 2, "needs a value"},
        {good, {"--colour", "3"}, 2, "unknown option"},
        {good, {"extra.bmp"}, 2, "more than one"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        std::vector<std::string> args = {"import", c.input, "-o", Path("never.scr")};
        args.insert(args.end(), c.options.begin(), c.options.end());
        EXPECT_EQ(Run(args), c.status);
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
        EXPECT_FALSE(fs::exists(Path("never.scr")));
    }
    EXPECT_EQ(Run({"import", good}), 2);
    EXPECT_NE(err.find("no output"), std::string::npos);
    EXPECT_EQ(Run({"import", "-o", Path("x.scr")}), 2);
    EXPECT_NE(err.find("no input"), std::string::npos);
}

TEST_F(CliImportTest, FailedWriteKeepsTheOldFile) {
    const std::string good = Write("good.bmp", Bmp(Square, 24));
    EXPECT_EQ(Run({"import", good, "-o", Path("nodir/out.scr")}), 1);
    EXPECT_NE(err.find("nodir/out.scr"), std::string::npos) << err;

    const std::string old = Write("old.scr", Bytes(6912, 0x42));
    EXPECT_EQ(Run({"import", Path("missing.bmp"), "-o", old}), 1);
    EXPECT_EQ(Read(old), Bytes(6912, 0x42));
}

// ---- chunk ----

TEST_F(CliImportTest, ChunkRunsTheEffectOnTheScreen) {
    Bytes scr(6912, 0);
    scr[ScreenByte(0, 0)] = 0x40;  // 2x2 block at (0, 0): top-right only
    scr[ScreenByte(8, 8)] = 0xF0;  // 4x4 block at (8, 8): four ink in its top row
    for (int i = 6144; i < 6912; ++i) scr[i] = (i * 7) & 0x7F;
    const std::string in = Write("in.scr", scr);

    ASSERT_EQ(Run({"chunk", in, "-o", Path("c2.scr"), "--size", "2"}), 0) << err;
    const Bytes c2 = Read(Path("c2.scr"));
    ASSERT_EQ(c2.size(), 6912u);
    EXPECT_EQ(c2[ScreenByte(0, 0)], 0x80);
    EXPECT_EQ(c2[ScreenByte(8, 8)], 0xA0);  // 2 + 2: pairs become diagonal blocks
    EXPECT_EQ(c2[ScreenByte(8, 9)], 0x50);
    EXPECT_TRUE(std::equal(scr.begin() + 6144, scr.end(), c2.begin() + 6144));

    ASSERT_EQ(Run({"chunk", in, "-o", Path("c4.scr"), "--size", "4"}), 0) << err;
    const Bytes c4 = Read(Path("c4.scr"));
    EXPECT_EQ(c4[ScreenByte(0, 0)], 0x10);  // one ink: pattern 1, at x mod 4 = 3
    EXPECT_EQ(c4[ScreenByte(8, 8)], 0x50);  // four ink keep three: 0101 / 0000 / 0100 / 0000
    EXPECT_EQ(c4[ScreenByte(8, 9)], 0x00);
    EXPECT_EQ(c4[ScreenByte(8, 10)], 0x40);
}

TEST_F(CliImportTest, ChunkRefusesBadInputs) {
    const std::string good = Write("good.scr", Bytes(6912, 0));
    const std::string old = Write("old.scr", Bytes(6912, 0x42));
    struct {
        std::vector<std::string> args;
        int status;
        std::string says;
    } cases[] = {
        {{"chunk", Path("none.scr"), "-o", old, "--size", "2"}, 1, "none.scr: File not found"},
        {{"chunk", Write("short.scr", Bytes(100, 1)), "-o", old, "--size", "2"}, 1, "short.scr"},
        {{"chunk", good, "-o", old, "--size", "3"}, 2, "--size"},
        {{"chunk", good, "-o", old}, 2, "--size"},
        {{"chunk", good, "--size", "2"}, 2, "no output"},
        {{"chunk", "-o", old, "--size", "2"}, 2, "no input"},
        {{"chunk", good, "-o", old, "--size", "4", "--fast"}, 2, "unknown option"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        EXPECT_EQ(Run(c.args), c.status);
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
        EXPECT_EQ(Read(old), Bytes(6912, 0x42));
    }
}

}  // namespace
