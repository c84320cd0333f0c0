#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cli_files_fixture.h"
#include "cli_run.h"
#include "screen_byte.h"

namespace {

using qm::test::Bytes;
using qm::test::CliResult;
using qm::test::ReadBytes;
using qm::test::RunCli;
using qm::test::ScreenByte;

using CliChunkTest = qm::test::CliFilesTest;

TEST_F(CliChunkTest, RunsTheEffectOnTheScreen) {
    Bytes scr(6912, 0);
    scr[ScreenByte(0, 0)] = 0x40;  // 2x2 block at (0, 0): top-right only
    scr[ScreenByte(8, 8)] = 0xF0;  // 4x4 block at (8, 8): four ink in its top row
    for (int i = 6144; i < 6912; ++i) scr[i] = (i * 7) & 0x7F;
    const std::string in = Write("in.scr", scr);

    CliResult r = RunCli({"chunk", in, "-o", dir / "c2.scr", "--size", "2"});
    ASSERT_EQ(r.status, 0) << r.err;
    const Bytes c2 = ReadBytes(dir / "c2.scr");
    ASSERT_EQ(c2.size(), 6912u);
    EXPECT_EQ(c2[ScreenByte(0, 0)], 0x80);
    EXPECT_EQ(c2[ScreenByte(8, 8)], 0xA0);  // 2 + 2: pairs become diagonal blocks
    EXPECT_EQ(c2[ScreenByte(8, 9)], 0x50);
    EXPECT_TRUE(std::equal(scr.begin() + 6144, scr.end(), c2.begin() + 6144));

    r = RunCli({"chunk", in, "-o", dir / "c4.scr", "--size", "4"});
    ASSERT_EQ(r.status, 0) << r.err;
    const Bytes c4 = ReadBytes(dir / "c4.scr");
    EXPECT_EQ(c4[ScreenByte(0, 0)], 0x10);  // one ink: pattern 1, at x mod 4 = 3
    EXPECT_EQ(c4[ScreenByte(8, 8)], 0x50);  // four ink keep three: 0101 / 0000 / 0100 / 0000
    EXPECT_EQ(c4[ScreenByte(8, 9)], 0x00);
    EXPECT_EQ(c4[ScreenByte(8, 10)], 0x40);
}

TEST_F(CliChunkTest, RefusesBadInputs) {
    const std::string good = Write("good.scr", Bytes(6912, 0));
    const std::string old = Write("old.scr", Bytes(6912, 0x42));
    struct {
        std::vector<std::string> args;
        int status;
        std::string says;
    } cases[] = {
        {{"chunk", dir / "none.scr", "-o", old, "--size", "2"}, 1, "none.scr: File not found"},
        {{"chunk", Write("short.scr", Bytes(100, 1)), "-o", old, "--size", "2"}, 1, "short.scr"},
        {{"chunk", good, "-o", old, "--size", "3"}, 2, "--size"},
        {{"chunk", good, "-o", old}, 2, "--size"},
        {{"chunk", good, "--size", "2"}, 2, "no output"},
        {{"chunk", "-o", old, "--size", "2"}, 2, "no input"},
        {{"chunk", good, "-o", old, "--size", "4", "--fast"}, 2, "unknown option"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        const CliResult r = RunCli(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(ReadBytes(old), Bytes(6912, 0x42));
    }
}

}  // namespace
