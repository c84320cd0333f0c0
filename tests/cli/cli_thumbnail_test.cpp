#include <gtest/gtest.h>

#include <QImage>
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
    for (const char* file : {"a.scr", "b.gsc", "c.fcr"}) {
        SCOPED_TRACE(file);
        const std::string in = Write(file, 13824, file[0]);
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

}  // namespace
