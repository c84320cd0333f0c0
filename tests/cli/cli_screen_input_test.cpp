#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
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
        const Bytes memory = qm::test::Memory48(screen);
        const Bytes sna = qm::test::Sna48(memory);
        const std::vector<Bytes> blocks{qm::test::HeaderBlock(3, 6912, 16384),
                                        qm::test::ScreenBlock(screen)};
        const Bytes tapeBytes = qm::test::ScreenBlock(screen);
        return {Write("pic.tap", qm::test::Tap(blocks)),
                Write("pic.sna", sna),
                Write("pic.z80", qm::test::Z80Version1(memory, true)),
                Write("pic.tzx", qm::test::Tzx({qm::test::TzxStandard(tapeBytes)})),
                Write("pic.pzx", qm::test::Pzx(blocks)),
                Write("pic.sp", qm::test::Sp(memory)),
                Write("pic.snp", qm::test::Snp(memory)),
                Write("pic.rzx", qm::test::Rzx(sna, "SNA"))};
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
        EXPECT_NE(r.out.find("format: " + file.substr(file.rfind('.') + 1)), std::string::npos)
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

// A 128K snapshot holds two screens: the one the machine showed is read unless --page names one,
// and both make a GigaScreen picture.
TEST_F(CliContainerTest, PageChoosesTheScreenOfA128KSnapshot) {
    const qm::ScreenImage five = qm::test::RandomScreen(8);
    std::vector<Bytes> banks = qm::test::Banks128();
    std::memcpy(banks[5].data(), &five, sizeof five);
    std::memcpy(banks[7].data(), &screen, sizeof screen);
    const std::string snap = Write("m128.z80", qm::test::Z80Version3For128(banks, 0x08));
    const std::string page5 = Write("five.scr", BytesOf(five));
    const std::string page7 = Write("seven.scr", BytesOf(screen));
    Bytes giga = BytesOf(five);
    qm::test::Append(giga, BytesOf(screen));
    const std::string both = Write("both.gsc", giga);
    struct Case {
        std::vector<std::string> page;
        std::string same;
    };
    const Case cases[] = {{{}, page7},
                          {{"--page", "5"}, page5},
                          {{"--page", "7"}, page7},
                          {{"--page", "both"}, both}};
    for (const Case& c : cases) {
        std::vector<std::string> args{"render", snap, "-o", dir / "got.png"};
        args.insert(args.end(), c.page.begin(), c.page.end());
        const CliResult r = RunCli(args);
        ASSERT_EQ(r.status, 0) << r.err;
        ASSERT_EQ(RunCli({"render", c.same, "-o", dir / "want.png"}).status, 0);
        EXPECT_EQ(ReadBytes(dir / "got.png"), ReadBytes(dir / "want.png")) << c.same;
    }
    CliResult r = RunCli({"chunk", snap, "-o", dir / "c.scr", "--size", "2", "--page", "5"});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(RunCli({"chunk", page5, "-o", dir / "w.scr", "--size", "2"}).status, 0);
    EXPECT_EQ(ReadBytes(dir / "c.scr"), ReadBytes(dir / "w.scr"));
    r = RunCli({"info", snap});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("screen pages: 5 and 7, page 7 shown\n"), std::string::npos) << r.out;

    const std::string sna48 = Write("m48.sna", qm::test::Sna48(qm::test::Memory48(screen)));
    r = RunCli({"info", sna48});
    EXPECT_NE(r.out.find("screen pages: 5\n"), std::string::npos) << r.out;
    r = RunCli({"render", sna48, "-o", dir / "x.png", "--page", "7"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "quillmark-cli: " + sna48 +
                         ": This snapshot has no RAM page 7: it is of a 48K machine\n");
    const std::string tape = Files()[0];
    const std::vector<std::vector<std::string>> usage = {
        {"render", tape, "-o", dir / "x.png", "--page", "5"},
        {"render", snap, "-o", dir / "x.png", "--page", "6"},
        {"chunk", snap, "-o", dir / "x.scr", "--size", "2", "--page", "both"},
        {"thumbnail", snap, dir / "x.png", "--page", "9"}};
    for (const auto& args : usage) EXPECT_EQ(RunCli(args).status, 2) << args[1] << args.back();
    EXPECT_FALSE(std::filesystem::exists(dir / "x.png"));
}

// A tape block with a wrong checksum is read, and said to be wrong: on stderr, and by info.
TEST_F(CliContainerTest, ChecksumMismatchesAreReported) {
    Bytes block = qm::test::ScreenBlock(screen);
    block[50] ^= 0x10;
    const std::string tape =
        Write("bad.tap", qm::test::Tap({qm::test::HeaderBlock(3, 6912, 16384), block}));
    CliResult r = RunCli({"render", tape, "-o", dir / "out.png"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "quillmark-cli: " + tape + ": block 2: checksum mismatch\n");
    r = RunCli({"info", tape});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("warning: block 2: checksum mismatch\n"), std::string::npos) << r.out;
}

// A screen written as a tape by chunk and import reads back as the same screen.
TEST_F(CliContainerTest, TapOutputsHoldTheScreenUnderItsHeader) {
    const std::string scr = Write("pic.scr", BytesOf(screen));
    ASSERT_EQ(RunCli({"chunk", scr, "-o", dir / "want.scr", "--size", "4"}).status, 0);
    const CliResult r = RunCli({"chunk", scr, "-o", dir / "Chunky.tap", "--size", "4"});
    ASSERT_EQ(r.status, 0) << r.err;
    const Bytes tape = ReadBytes(dir / "Chunky.tap");
    ASSERT_EQ(tape.size(), 2u + 19 + 2 + 6914);
    EXPECT_EQ(std::string(tape.begin() + 4, tape.begin() + 14), "Chunky    ");
    EXPECT_EQ(Bytes(tape.begin() + 24, tape.end() - 1), ReadBytes(dir / "want.scr"));

    ASSERT_EQ(RunCli({"render", dir / "Chunky.tap", "-o", dir / "back.bmp"}).status, 0);
    ASSERT_EQ(RunCli({"render", dir / "want.scr", "-o", dir / "want.bmp"}).status, 0);
    EXPECT_EQ(ReadBytes(dir / "back.bmp"), ReadBytes(dir / "want.bmp"));
}

}  // namespace
