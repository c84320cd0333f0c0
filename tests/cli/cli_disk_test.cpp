#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../core/spectrum_files.h"
#include "cli_files_fixture.h"
#include "cli_run.h"
#include "core/formats/hobeta_file.h"
#include "trdos_builder.h"

namespace {

using qm::test::Bytes;
using qm::test::CliResult;
using qm::test::DiskFile;
using qm::test::ReadBytes;
using qm::test::RunCli;

// Every command that reads a screen takes it from TR-DOS disks as from the screen's own file.
class CliDiskTest : public qm::test::CliFilesTest {
protected:
    // A program, a Normal screen, then a GigaScreen.
    std::vector<DiskFile> Files() const {
        return {{"boot", 'B', 10, Bytes(300, 1)},
                {"pic", 'C', 16384, normal},
                {"giga", 'C', 16384, giga}};
    }
    // The same files on a disk image and in an SCL file, and the Normal screen as a Hobeta file.
    std::vector<std::string> Disks() {
        return {Write("pics.trd", qm::test::Trd(Files())),
                Write("pics.scl", qm::test::Scl(Files())),
                Write("pic.$c", qm::MakeHobeta("pic", normal))};
    }
    Bytes normal = qm::test::RandomBytes(6912, 21);
    Bytes giga = qm::test::RandomBytes(13824, 22);
};

TEST_F(CliDiskTest, EveryCommandReadsTheFirstScreenOrTheOneNamed) {
    const std::string scr = Write("want.scr", normal);
    const std::string gsc = Write("want.gsc", giga);
    ASSERT_EQ(RunCli({"render", scr, "-o", dir / "want.bmp"}).status, 0);
    ASSERT_EQ(RunCli({"render", gsc, "-o", dir / "want.gif", "--animate"}).status, 0);
    ASSERT_EQ(RunCli({"chunk", scr, "-o", dir / "chunked.scr", "--size", "2"}).status, 0);
    ASSERT_EQ(RunCli({"thumbnail", gsc, dir / "want.png", "--size", "64"}).status, 0);
    for (const std::string& disk : Disks()) {
        SCOPED_TRACE(disk);
        CliResult r = RunCli({"render", disk, "-o", dir / "got.bmp"});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(ReadBytes(dir / "got.bmp"), ReadBytes(dir / "want.bmp"));
        r = RunCli({"chunk", disk, "-o", dir / "got.scr", "--size", "2", "--file", "pic"});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(ReadBytes(dir / "got.scr"), ReadBytes(dir / "chunked.scr"));
        if (disk.ends_with(".$c")) continue;
        r = RunCli({"render", disk, "-o", dir / "got.gif", "--animate", "--file", "giga.C"});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(ReadBytes(dir / "got.gif"), ReadBytes(dir / "want.gif"));
        r = RunCli({"thumbnail", disk, dir / "got.png", "--size", "64", "--file", "GIGA"});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(ReadBytes(dir / "got.png"), ReadBytes(dir / "want.png"));
    }
}

TEST_F(CliDiskTest, InfoListsTheFilesAndTheKindOfEachScreen) {
    std::vector<DiskFile> files = Files();
    files.push_back({"bitmap", 'C', 16384, Bytes(6144, 3)});
    Bytes ifli = qm::test::RandomBytes(14016, 4);
    for (int y = 0; y < 192; ++y) ifli[13824 + y] = y < 5 ? 1 : y < 30 ? 2 : 0;
    files.push_back({"ifli", 'C', 16384, ifli});
    const std::string trd = Write("all.trd", qm::test::Trd(files));
    CliResult r = RunCli({"info", trd});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string listing =
        "format: trd (TR-DOS disk image)\n"
        "bytes: 655360\n"
        "files: 5\n"
        "  boot.B start 10 length 300 sectors 2\n"
        "  pic.C start 16384 length 6912 sectors 27: Normal screen\n"
        "  giga.C start 16384 length 13824 sectors 54: GigaScreen\n"
        "  bitmap.C start 16384 length 6144 sectors 24: Normal screen (bitmap only)\n"
        "  ifli.C start 16384 length 14016 sectors 55: IFLI\n";
    EXPECT_EQ(r.out, listing + "screen: pic (Normal screen)\n");
    r = RunCli({"info", trd, "--file", "ifli"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, listing +
                         "screen: ifli (IFLI)\nScreen1 lines: 5\nScreen2 lines: 25\n"
                         "Interlace lines: 162\n");

    const std::string none = Write("none.scl", qm::test::Scl({{"boot", 'B', 10, Bytes(300, 1)}}));
    r = RunCli({"info", none});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "format: scl (SCL file)\nbytes: " + std::to_string(9 + 14 + 512 + 4) +
                         "\nfiles: 1\n  boot.B start 10 length 300 sectors 2\nscreen: none\n");
}

TEST_F(CliDiskTest, WarningsAreSaidAndErrorsNamedWithNothingWritten) {
    Bytes wrongSum = qm::test::Scl(Files());
    wrongSum.back() ^= 0x40;
    const std::string scl = Write("sum.scl", wrongSum);
    CliResult r = RunCli({"render", scl, "-o", dir / "sum.bmp"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err,
              "quillmark-cli: " + scl + ": warning: Wrong checksum: the file may be damaged\n");

    const std::string trd = Write("pics.trd", qm::test::Trd(Files()));
    Bytes badCatalogue = qm::test::Trd(Files());
    badCatalogue[16 + 15] = 0;  // pic in the catalogue track
    const std::string bad = Write("bad.trd", badCatalogue);
    const std::string scr = Write("pic.scr", normal);
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    const Case cases[] = {
        {{"render", trd, "-o", dir / "out.bmp", "--file", "nothere"},
         1,
         trd + ": No file named 'nothere'"},
        {{"info", trd, "--file", "boot"}, 1, trd + ": 'boot.B' is not a screen"},
        {{"chunk", trd, "-o", dir / "out.scr", "--size", "2", "--file", "giga"},
         1,
         trd + ": chunk takes a Normal screen, not GigaScreen"},
        {{"render", trd, "-o", dir / "out.gif", "--animate"},
         2,
         "--animate takes a GigaScreen input"},
        {{"thumbnail", bad, dir / "out.png"}, 1, bad + ": File 'pic.C' lies in the catalogue"},
        {{"info", bad}, 1, bad + ": File 'pic.C' lies in the catalogue"},
        {{"render", scr, "-o", dir / "out.bmp", "--file", "pic"},
         2,
         "--file takes a TR-DOS disk image, SCL or Hobeta INPUT"},
    };
    for (const Case& c : cases) {
        r = RunCli(c.args);
        EXPECT_EQ(r.status, c.status) << c.args[0] << " " << c.err;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
    for (const std::string& name : dir.Names())
        EXPECT_EQ(name.rfind("out.", 0), std::string::npos) << name;
}

}  // namespace
