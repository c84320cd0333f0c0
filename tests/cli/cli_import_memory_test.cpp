#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <string>
#include <vector>

#include "cli_run.h"
#include "memory_limit.h"
#include "file_bytes.h"
#include "png_rows_writer.h"
#include "temp_dir.h"

// The import command as a user runs it when memory is short, and on the files whose reading
// once printed more than its message or could not be opened at all.

namespace {

using qm::test::Bytes;

struct ProgramRun {
    int status = -1;
    std::string printed;  // standard output and error together
};

// Runs the program with its address space limited to `limit` bytes (none when 0).
ProgramRun RunProgram(const std::vector<std::string>& args, const std::string& log,
                      std::uint64_t limit = 0) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        const rlimit memory{limit, limit};
        const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0 || ::dup2(fd, 1) < 0 || ::dup2(fd, 2) < 0 ||
            (limit && ::setrlimit(RLIMIT_AS, &memory) != 0))
            ::_exit(126);
        std::vector<char*> argv{const_cast<char*>(QUILLMARK_CLI)};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(QUILLMARK_CLI, argv.data());
        ::_exit(127);
    }
    ProgramRun run;
    int status = 0;
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        run.status = WEXITSTATUS(status);
    const Bytes printed = qm::test::ReadBytes(log);
    run.printed.assign(printed.begin(), printed.end());
    return run;
}

// Red on the left half, blue on the right.
std::uint32_t Halves(int x, int) {
    return x < 2000 ? 0xFF0000 : 0x0000FF;
}

// 100 MB: the program itself and a picture read row by row fit; 4000 x 4000 pixels held whole
// (64 MB) beside them do not.
constexpr std::uint64_t Limit = 100u << 20;

TEST(CliImportMemoryTest, APictureTheMemoryCannotHoldIsRefusedAndNothingIsWritten) {
    QM_SKIP_UNDER_ADDRESS_SANITIZER();
    const qm::test::TempDir dir;
    const std::string interlaced = dir / "interlaced.png", rows = dir / "rows.png";
    ASSERT_TRUE(qm::test::WritePngRows(interlaced, 4000, 4000, true, Halves));
    ASSERT_TRUE(qm::test::WritePngRows(rows, 4000, 4000, false, Halves));
    const Bytes old(6912, 0x42);
    qm::test::WriteBytes(dir / "out.scr", old);

    const ProgramRun refused = RunProgram(
        {"import", interlaced, "-o", dir / "out.scr", "--scale", "fit"}, dir / "log", Limit);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.printed,
              "quillmark-cli: Not enough memory to read " + interlaced + " (4000 \u00D7 4000)\n");
    EXPECT_EQ(qm::test::ReadBytes(dir / "out.scr"), old);

    // Read row by row, the same picture needs little more than the program does.
    for (const char* scale : {"none", "fill"}) {
        const ProgramRun done =
            RunProgram({"import", rows, "-o", dir / scale, "--scale", scale, "--method", "colour"},
                       dir / "log", Limit);
        EXPECT_EQ(done.status, 0) << scale << ": " << done.printed;
        const Bytes screen = qm::test::ReadBytes(dir / scale);
        ASSERT_EQ(screen.size(), 6912u) << scale;
        // The top-left cell is all red: red ink (colour 2) on black paper.
        EXPECT_EQ(screen[6144] & 0x3F, 2) << scale;
    }
}

TEST(CliImportMemoryTest, ACutPngSaysOnlyTheMessage) {
    const qm::test::TempDir dir;
    QImage picture(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) picture.setPixel(x, y, qRgb(x * 4, y * 4, (x * y) & 255));
    ASSERT_TRUE(picture.save(QString::fromStdString(dir / "whole.png")));
    Bytes cut = qm::test::ReadBytes(dir / "whole.png");
    cut.resize(cut.size() / 2);
    qm::test::WriteBytes(dir / "cut.png", cut);
    const ProgramRun run =
        RunProgram({"import", dir / "cut.png", "-o", dir / "cut.scr"}, dir / "log");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.printed,
              "quillmark-cli: " + dir / "cut.png" +
                  ": Read beyond end of file: the file ends before the picture does\n");
}

// A name is the bytes the system gives, in any encoding.
TEST(CliImportMemoryTest, APictureIsFoundByTheBytesOfItsName) {
    const qm::test::TempDir dir;
    QImage picture(40, 24, QImage::Format_RGB32);
    picture.fill(Qt::white);
    ASSERT_TRUE(picture.save(QString::fromStdString(dir / "plain.png")));
    const std::string odd = dir / "ph\xFFoto.png";
    ASSERT_EQ(::rename((dir / "plain.png").c_str(), odd.c_str()), 0);
    const qm::test::CliResult r =
        qm::test::RunCli({"import", odd, "-o", dir / "odd.scr", "--method", "bw"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(qm::test::ReadBytes(dir / "odd.scr").size(), 6912u);
}

}  // namespace
