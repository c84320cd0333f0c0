#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../core/spectrum_files.h"
#include "cli_files_fixture.h"
#include "cli_run.h"

namespace {

using qm::test::Bytes;
using qm::test::BytesOf;
using qm::test::CliResult;
using qm::test::ReadBytes;
using qm::test::RunCli;

// Every command that reads a screen takes it from tapes and snapshots as from a .scr.
class CliContainerTest : public qm::test::CliFilesTest {
protected:
    // The same screen as a .scr and in each kind of tape and snapshot.
    std::vector<std::string> Files() {
        const Bytes scr = BytesOf(screen);
        Bytes sna(27, 0);
        qm::test::Append(sna, qm::test::Memory48(screen));
        const Bytes tape =
            qm::test::Tap({qm::test::HeaderBlock(3, 6912, 16384), qm::test::ScreenBlock(screen)});
        Bytes tapeBytes;
        qm::test::Append(tapeBytes, qm::test::ScreenBlock(screen));
        return {Write("pic.tap", tape), Write("pic.sna", sna),
                Write("pic.z80", qm::test::Z80Version1(qm::test::Memory48(screen), true)),
                Write("pic.tzx", qm::test::Tzx({qm::test::TzxStandard(tapeBytes)}))};
    }
    qm::ScreenImage screen = qm::test::RandomScreen(7);
};

TEST_F(CliContainerTest, RenderInfoThumbnailAndChunkReadTheScreenInside) {
    const std::string scr = Write("pic.scr", BytesOf(screen));
    ASSERT_EQ(RunCli({"render", scr, "-o", dir / "want.bmp"}).status, 0);
    ASSERT_EQ(RunCli({"chunk", scr, "-o", dir / "want.scr", "--size", "2"}).status, 0);
    ASSERT_EQ(RunCli({"thumbnail", scr, dir / "want.png", "--size", "100"}).status, 0);
    for (const std::string& file : Files()) {
        SCOPED_TRACE(file);
        CliResult r = RunCli({"render", file, "-o", dir / "got.bmp"});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(ReadBytes(dir / "got.bmp"), ReadBytes(dir / "want.bmp"));
        r = RunCli({"chunk", file, "-o", dir / "got.scr", "--size", "2"});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(ReadBytes(dir / "got.scr"), ReadBytes(dir / "want.scr"));
        r = RunCli({"thumbnail", file, dir / "got.png", "--size", "100"});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(ReadBytes(dir / "got.png"), ReadBytes(dir / "want.png"));
        r = RunCli({"info", file});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find("format: " + file.substr(file.size() - 3)), std::string::npos)
            << r.out;
    }
}

TEST_F(CliContainerTest, BrokenTapesAndSnapshotsAreNamedAndWriteNothing) {
    struct Case {
        std::string name;
        Bytes bytes;
        std::string reason;
    };
    const Case cases[] = {
        {"empty.tap", qm::test::Tap({qm::test::TapeBlock(0xFF, Bytes(100, 1))}),
         "No screen in this tape"},
        {"cut.tap", Bytes{0x02, 0x1B, 0xFF}, "Read beyond end of file"},
        {"short.sna", Bytes(500, 0), "Read beyond end of file"},
        {"odd.sna", Bytes(60000, 0), "Not a snapshot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Write(c.name, c.bytes);
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"render", path, "-o", dir / "out.bmp"},
              {"chunk", path, "-o", dir / "out.scr", "--size", "4"},
              {"thumbnail", path, dir / "out.png"},
              {"info", path}}) {
            const CliResult r = RunCli(args);
            EXPECT_EQ(r.status, 1) << args[0];
            EXPECT_NE(r.err.find(path + ": " + c.reason), std::string::npos) << r.err;
            EXPECT_TRUE(r.out.empty()) << r.out;
        }
    }
    for (const std::string& name : dir.Names())
        EXPECT_EQ(name.rfind("out.", 0), std::string::npos) << name;
}

}  // namespace
