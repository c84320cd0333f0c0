#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "bmp_builder.h"
#include "cli_run.h"
#include "file_bytes.h"
#include "picture_io/picture_reader.h"
#include "screen_byte.h"
#include "temp_dir.h"

using namespace qm::picture_io;

namespace {

using qm::test::Bytes;
using qm::test::CliResult;
using qm::test::RunCli;
using qm::test::ScreenByte;

// Black 16 x 16 square at the top-left of a 40 x 24 white picture.
std::uint32_t Square(int x, int y) {
    return x < 16 && y < 16 ? 0u : 0xFFFFFFu;
}

// The pictures' formats and depths, and the files they cannot be read from, are the picture
// reader's own tests; these are the import command's.
class CliImportTest : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const Bytes& bytes) {
        qm::test::WriteBytes(dir / name, bytes);
        return dir / name;
    }

    // The screen the Square gives under "50% B/W": white is ink, the black square paper.
    static Bytes SquareScreen(std::uint8_t attribute) {
        Bytes s(6912, 0xFF);
        for (int y = 0; y < 16; ++y) s[ScreenByte(0, y)] = s[ScreenByte(8, y)] = 0;
        std::fill(s.begin() + 6144, s.end(), attribute);
        return s;
    }

    qm::test::TempDir dir;
};

TEST_F(CliImportTest, ThePictureBecomesTheScreenOfItsConversion) {
    const std::string in = Write("square.bmp", qm::test::BmpOf(40, 24, 24, Square));
    const CliResult r = RunCli({"import", in, "-o", dir / "out.scr", "--method", "bw"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(qm::test::ReadBytes(dir / "out.scr"), SquareScreen(7));
}

TEST_F(CliImportTest, TransparentPixelsShowTheWhiteSourceBehindThem) {
    QImage q(16, 16, QImage::Format_ARGB32);
    q.fill(0x00000000u);            // transparent black
    q.setPixel(3, 3, 0xFF000000u);  // one opaque black pixel
    ASSERT_TRUE(q.save(QString::fromStdString(dir / "t.png")));
    const CliResult r = RunCli({"import", dir / "t.png", "-o", dir / "t.scr", "--method", "bw"});
    ASSERT_EQ(r.status, 0) << r.err;
    const Bytes s = qm::test::ReadBytes(dir / "t.scr");
    EXPECT_EQ(s[ScreenByte(0, 3)], 0xEF);  // only (3, 3) is paper
    EXPECT_EQ(s[ScreenByte(0, 2)], 0xFF);
}

TEST_F(CliImportTest, DefaultsAreChunks2x2WithTheStartUpPen) {
    // A block of grey 100 at (8, 8): Image5 (white top-left and bottom-right) under Chunks2x2.
    const auto grey = [](int x, int y) {
        return x >= 8 && x < 10 && y >= 8 && y < 10 ? 0x646464u : 0xFFFFFFu;
    };
    const std::string scr = dir / "o.scr";
    const CliResult r =
        RunCli({"import", Write("g.bmp", qm::test::BmpOf(40, 24, 24, grey)), "-o", scr});
    ASSERT_EQ(r.status, 0) << r.err;
    const Bytes s = qm::test::ReadBytes(scr);
    ASSERT_EQ(s.size(), 6912u);
    EXPECT_EQ(s[ScreenByte(8, 8)], 0xBF);  // 1011 1111: (9, 8) black
    EXPECT_EQ(s[ScreenByte(8, 9)], 0x7F);  // 0111 1111: (8, 9) black
    EXPECT_EQ(s[ScreenByte(0, 0)], 0xFF);
    EXPECT_EQ(s[6144], 7);
}

TEST_F(CliImportTest, OptionsReachTheConversionAndThePen) {
    const std::string in = Write("red.bmp", qm::test::BmpOf(8, 8, 24, [](int, int) {
                                     return 0xC80000u;  // (200, 0, 0)
                                 }));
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
        std::vector<std::string> args = {"import", in, "-o", dir / "o.scr"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const CliResult r = RunCli(args);
        ASSERT_EQ(r.status, 0) << r.err;
        const Bytes s = qm::test::ReadBytes(dir / "o.scr");
        EXPECT_EQ(s[0] >> 7, c.inkAtOrigin) << args[5];
        EXPECT_EQ(s[6144], c.attribute) << args[5];
        EXPECT_EQ(s[6911], c.attribute) << args[5];
    }
}

TEST_F(CliImportTest, DiffusionIsTheFirstConversionAfterStartEveryRun) {
    const std::string in = Write("ramp.bmp", qm::test::BmpOf(256, 192, 24, [](int x, int y) {
                                     return std::uint32_t(x) << 16 | y << 8 | (x ^ y);
                                 }));
    ASSERT_EQ(RunCli({"import", in, "-o", dir / "a.scr", "--method", "diffusion"}).status, 0);
    ASSERT_EQ(RunCli({"import", in, "-o", dir / "b.scr", "--method", "diffusion"}).status, 0);
    const Bytes a = qm::test::ReadBytes(dir / "a.scr");
    EXPECT_EQ(a, qm::test::ReadBytes(dir / "b.scr"));
    EXPECT_NE(std::count(a.begin(), a.begin() + 6144, 0xFF), 6144);  // really dithered
}

// Whatever the picture reader refuses reaches the user in its own words, after the file's
// name, and nothing is written.
TEST_F(CliImportTest, AReaderFailureIsReportedWithTheFileAndTheReasonAndWritesNothing) {
    Bytes cut = qm::test::BmpOf(40, 24, 24, Square);
    cut.resize(cut.size() / 2);
    const std::string in = Write("cut.bmp", cut);
    const std::string old = Write("old.scr", Bytes(6912, 0x42));
    QString reason;
    ASSERT_TRUE(ReadPicture(QString::fromStdString(in), &reason).isNull());
    const auto before = dir.Names();
    const CliResult r = RunCli({"import", in, "-o", old});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "quillmark-cli: " + in + ": " + reason.toStdString() + "\n");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(qm::test::ReadBytes(old), Bytes(6912, 0x42));
    EXPECT_EQ(dir.Names(), before);
}

TEST_F(CliImportTest, UsageErrorsNameTheProblemAndWriteNothing) {
    const std::string good = Write("good.bmp", qm::test::BmpOf(40, 24, 24, Square));
    struct {
        std::vector<std::string> options;
        std::string says;
    } cases[] = {
        {{"--method", "floyd"}, "'floyd' for --method"},
        {{"--weights", "1,2"}, "--weights"},
        {{"--weights", "1,2,256"}, "--weights"},
        {{"--weights", "1,-2,3"}, "--weights"},
        {{"--channels", "rr"}, "--channels"},
        {{"--channels", "x"}, "--channels"},
        {{"--ink", "8"}, "--ink"},
        {{"--paper", "-1"}, "--paper"},
        {{"--bright", "2"}, "--bright"},
        {{"--bright"}, "needs a value"},
        {{"--colour", "3"}, "unknown option"},
        {{"extra.bmp"}, "more than one"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        std::vector<std::string> args = {"import", good, "-o", dir / "never.scr"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const CliResult r = RunCli(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
    CliResult r = RunCli({"import", good});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("no output"), std::string::npos);
    r = RunCli({"import", "-o", dir / "x.scr"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("no input"), std::string::npos);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"good.bmp"});
}

TEST_F(CliImportTest, FailedWriteIsReported) {
    const std::string good = Write("good.bmp", qm::test::BmpOf(40, 24, 24, Square));
    const CliResult r = RunCli({"import", good, "-o", dir / "nodir/out.scr"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("nodir/out.scr"), std::string::npos) << r.err;
}

}  // namespace
