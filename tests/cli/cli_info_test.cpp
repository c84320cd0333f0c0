#include <gtest/gtest.h>

#include "cli_run.h"
#include "file_bytes.h"
#include "temp_dir.h"

namespace {

int Info(const std::vector<std::string>& args, std::string& out, std::string& err) {
    std::vector<std::string> all{"info"};
    all.insert(all.end(), args.begin(), args.end());
    const qm::test::CliResult r = qm::test::RunCli(all);
    out = r.out, err = r.err;
    return r.status;
}

TEST(InfoTest, FormatBytesAndIfliLines) {
    qm::test::TempDir dir;
    qm::test::WriteBytes(dir / "a.scr", qm::test::RandomBytes(6912, 1));
    qm::test::WriteBytes(dir / "b.LCE", qm::test::RandomBytes(13824, 2));
    qm::test::WriteBytes(dir / "d.fcr", qm::test::RandomBytes(6912, 4));
    qm::test::Bytes ifli = qm::test::RandomBytes(14016, 3);
    // 10 lines Screen1 (1 and 5), 20 Screen2 (2), the rest interlace (0, 3, 4, 0xFF).
    for (int y = 0; y < 192; ++y)
        ifli[13824 + y] = y < 5 ? 1 : y < 10 ? 5 : y < 30 ? 2 : y % 2 ? 0xFF : 0;
    qm::test::WriteBytes(dir / "c.dat", ifli);
    std::string out, err;
    ASSERT_EQ(Info({dir / "a.scr"}, out, err), 0) << err;
    EXPECT_EQ(out, "format: scr (ZX Spectrum screen)\nbytes: 6912\n");
    ASSERT_EQ(Info({dir / "b.LCE"}, out, err), 0) << err;
    EXPECT_EQ(out, "format: lce (GigaScreen)\nbytes: 13824\n");
    ASSERT_EQ(Info({dir / "d.fcr"}, out, err), 0) << err;
    EXPECT_EQ(out, "format: fcr (FlashColor)\nbytes: 6912\n");
    ASSERT_EQ(Info({dir / "c.dat", "--format", "icr"}, out, err), 0) << err;
    EXPECT_EQ(out,
              "format: icr (IFLI)\nbytes: 14016\nScreen1 lines: 10\nScreen2 lines: 20\n"
              "Interlace lines: 162\n");
}

// A file longer than its format reads, but is not called a good one: what it is, then by how
// much it is too long. The IFLI trailer is part of the file.
TEST(InfoTest, LongerFileIsReported) {
    qm::test::TempDir dir;
    const struct {
        const char* name;
        std::size_t size;
        int status;
        const char* said;
    } cases[] = {
        {"a.scr", 6913, 1, "1 byte longer than a screen"},
        {"b.gsc", 13824 + 40, 1, "40 bytes longer than a screen"},
        {"c.icr", 14080, 0, ""},
        {"d.icr", 14090, 1, "10 bytes longer than a screen"},
    };
    for (const auto& c : cases) {
        qm::test::WriteBytes(dir / c.name, qm::test::RandomBytes(c.size, 7));
        std::string out, err;
        EXPECT_EQ(Info({dir / c.name}, out, err), c.status) << c.name;
        EXPECT_NE(out.find("bytes: " + std::to_string(c.size) + "\n"), std::string::npos);
        EXPECT_EQ(err, c.status ? "quillmark-cli: " + (dir / c.name) + ": " + c.said + "\n" : "");
    }
}

TEST(InfoTest, ErrorsPrintNothing) {
    qm::test::TempDir dir;
    qm::test::WriteBytes(dir / "short.icr", qm::test::RandomBytes(14015, 4));
    qm::test::WriteBytes(dir / "short.fcr", qm::test::RandomBytes(6911, 5));
    std::string out, err;
    EXPECT_EQ(Info({dir / "short.icr"}, out, err), 1);
    EXPECT_EQ(err, "quillmark-cli: " + (dir / "short.icr") + ": Read beyond end of file\n");
    EXPECT_EQ(out, "");
    EXPECT_EQ(Info({dir / "short.fcr"}, out, err), 1);
    EXPECT_EQ(err, "quillmark-cli: " + (dir / "short.fcr") + ": Read beyond end of file\n");
    EXPECT_EQ(Info({dir / "none.scr"}, out, err), 1);
    EXPECT_NE(err.find("none.scr: File not found"), std::string::npos);
    EXPECT_EQ(Info({}, out, err), 2);
    EXPECT_EQ(Info({dir / "short.icr", "--format", "png"}, out, err), 2);
    EXPECT_EQ(Info({dir / "short.txt"}, out, err), 2);
    EXPECT_EQ(Info({dir / "short.icr", "-o", "x"}, out, err), 2);
    EXPECT_EQ(out, "");
}

}  // namespace
