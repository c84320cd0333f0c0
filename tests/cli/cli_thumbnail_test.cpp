#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <string>
#include <vector>

#include "cli_files_fixture.h"
#include "cli_run.h"

namespace {

using qm::test::CliResult;
using qm::test::RunCli;

class ThumbnailTest : public qm::test::CliFilesTest {
protected:
    static QImage Read(const std::string& path) {
        return QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32);
    }
};

// The preview at full size is the thumbnail's reference: whole factors copy each of its pixels
// into a square, other sizes keep the proportions.
TEST_F(ThumbnailTest, SizesAndPixels) {
    const struct {
        const char* name;
        std::size_t size;
    } files[] = {{"a.scr", 6912}, {"b.gsc", 13824}, {"c.fcr", 6912}};
    for (const auto& [file, size] : files) {
        SCOPED_TRACE(file);
        const std::string in = Write(file, size, file[0]);
        ASSERT_EQ(RunCli({"render", in, "-o", dir / "full.png", "--view", "preview"}).status, 0);
        const QImage full = Read(dir / "full.png");
        struct Case {
            std::vector<std::string> size;
            int width, height, factor;  // factor 0: not a whole one
        };
        const Case cases[] = {
            {{}, 256, 192, 1},
            {{"--size", "512"}, 512, 384, 2},
            {{"--size", "768"}, 768, 576, 3},
            {{"--size", "128"}, 128, 96, 0},
            {{"--size", "100"}, 100, 75, 0},
            {{"--size", "1"}, 1, 1, 0},
        };
        for (const Case& c : cases) {
            std::vector<std::string> args{"thumbnail", in, dir / "t.png"};
            args.insert(args.end(), c.size.begin(), c.size.end());
            const CliResult r = RunCli(args);
            ASSERT_EQ(r.status, 0) << r.err;
            const QImage t = Read(dir / "t.png");
            ASSERT_EQ(t.width(), c.width);
            ASSERT_EQ(t.height(), c.height);
            if (c.factor == 0) continue;
            for (int y = 0; y < c.height; ++y)
                for (int x = 0; x < c.width; ++x)
                    ASSERT_EQ(t.pixel(x, y), full.pixel(x / c.factor, y / c.factor))
                        << x << "," << y;
        }
    }
}

TEST_F(ThumbnailTest, BadInputAndUsage) {
    const std::string good = Write("a.scr", 6912, 3);
    const std::string shortFile = Write("short.scr", 100, 4);
    CliResult r = RunCli({"thumbnail", shortFile, dir / "t.png"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(shortFile + ": Read beyond end of file"), std::string::npos) << r.err;
    for (const std::vector<std::string>& args : {
             std::vector<std::string>{"thumbnail", good},
             {"thumbnail", good, dir / "t.png", "--size", "0"},
             {"thumbnail", good, dir / "t.png", "--size", "4097"},
             {"thumbnail", good, dir / "t.png", "--size", "12px"},
             {"thumbnail", dir / "a.txt", dir / "t.png"},
         }) {
        r = RunCli(args);
        EXPECT_EQ(r.status, 2) << args.back();
        EXPECT_TRUE(r.err.ends_with("\nTry 'quillmark-cli --help'.\n")) << r.err;
    }
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"a.scr", "short.scr"}));
}

// The desktop offers every *.scr, a Windows screen saver too: a file of a length its kind does
// not allow is no picture of it, and nothing is drawn from it, alone or in a batch.
TEST_F(ThumbnailTest, LengthsTheKindDoesNotAllowAreRefused) {
    qm::test::Bytes saver = qm::test::RandomBytes(40 * 1024, 5);
    saver[0] = 'M';
    saver[1] = 'Z';
    const struct {
        std::string input;
        int status;
        std::string said;
    } cases[] = {
        {Write("saver.scr", saver), 1, "34048 bytes longer than a screen"},
        {Write("a.scr", 6913, 1), 1, "1 byte longer than a screen"},
        {Write("b.gsc", 13824 + 6912, 2), 1, "6912 bytes longer than a GigaScreen picture"},
        {Write("c.fcr", 6913, 3), 1, "1 byte longer than a FlashColor picture"},
        {Write("d.icr", 14081, 4), 1, "1 byte longer than an IFLI picture"},
        {Write("e.icr", 14016, 5), 0, ""},  // without the trailer it may leave out
        {Write("f.icr", 14080, 6), 0, ""},
        {Write("g.scr", 6912, 7), 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        const CliResult r = RunCli({"thumbnail", c.input, dir / "t.png"});
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.err, c.status ? "quillmark-cli: " + c.input + ": " + c.said + "\n" : "");
        EXPECT_EQ(std::filesystem::remove(dir / "t.png"), c.status == 0);
    }
    const CliResult batch =
        RunCli({"thumbnail", dir / "saver.scr", dir / "g.scr", "-o", dir / "out/"});
    EXPECT_EQ(batch.status, 1);
    EXPECT_NE(batch.err.find("34048 bytes longer than a screen"), std::string::npos) << batch.err;
    EXPECT_TRUE(std::filesystem::exists(dir / "out/g.png"));
    EXPECT_FALSE(std::filesystem::exists(dir / "out/saver.png"));
}

}  // namespace
