#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "bmp_builder.h"
#include "file_bytes.h"
#include "temp_dir.h"

// quillmark-cli as a user runs it, from a folder of their own: the folder must keep nothing but
// the output the command names, no autosave file and no palette.dat.

namespace {

using qm::test::Bytes;

// Runs the program in the given current folder, its printing going to the log file. Returns
// the exit status, or -1 when it did not exit by itself.
int RunProgramIn(const std::string& folder, const std::vector<std::string>& args,
                 const std::string& log) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0 || ::dup2(fd, 1) < 0 || ::dup2(fd, 2) < 0 || ::chdir(folder.c_str()) != 0)
            ::_exit(126);
        std::vector<char*> argv{const_cast<char*>(QUILLMARK_CLI)};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(QUILLMARK_CLI, argv.data());
        ::_exit(127);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

TEST(CliProgramTest, EachCommandLeavesOnlyItsOutputInTheCurrentFolder) {
    qm::test::TempDir inputs, logs;
    qm::test::WriteBytes(inputs / "in.scr", qm::test::RandomBytes(6912, 1));
    qm::test::WriteBytes(inputs / "in.gsc", qm::test::RandomBytes(13824, 2));
    qm::test::WriteBytes(inputs / "in.icr", qm::test::RandomBytes(14080, 3));
    qm::test::WriteBytes(inputs / "colours.dat", qm::test::RandomBytes(64, 4));
    qm::test::WriteBytes(inputs / "in.bmp", qm::test::BmpOf(40, 24, 24, [](int x, int y) {
                             return (x ^ y) & 4 ? 0xFFFFFFu : 0x203040u;
                         }));
    qm::test::WriteBytes(inputs / "garbage.bmp", Bytes(300, 0x5A));
    struct Case {
        const char* what;
        std::vector<std::string> args;
        int status;
        std::vector<std::string> left;  // in the current folder afterwards
    };
    const Case cases[] = {
        {"render", {"render", inputs / "in.gsc", "-o", "out.bmp"}, 0, {"out.bmp"}},
        {"render with a palette, enlarged",
         {"render", inputs / "in.icr", "-o", "out.png", "--palette", inputs / "colours.dat",
          "--enlarge", "--filter"},
         0,
         {"out.png"}},
        {"info", {"info", inputs / "in.icr"}, 0, {}},
        {"import", {"import", inputs / "in.bmp", "-o", "out.scr"}, 0, {"out.scr"}},
        {"chunk", {"chunk", inputs / "in.scr", "-o", "out.scr", "--size", "4"}, 0, {"out.scr"}},
        {"a missing input", {"render", inputs / "none.scr", "-o", "out.bmp"}, 1, {}},
        {"a picture that cannot be read",
         {"import", inputs / "garbage.bmp", "-o", "out.scr"},
         1,
         {}},
        {"a usage error", {"chunk", inputs / "in.scr", "-o", "out.scr", "--size", "3"}, 2, {}},
        {"the version", {"--version"}, 0, {}},
    };
    const std::vector<std::string> inputNames = inputs.Names();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qm::test::TempDir current;
        const int status = RunProgramIn(current.Path(), c.args, logs / "log");
        const Bytes log = qm::test::ReadBytes(logs / "log");
        EXPECT_EQ(status, c.status) << std::string(log.begin(), log.end());
        EXPECT_EQ(current.Names(), c.left);
        EXPECT_EQ(inputs.Names(), inputNames);  // nothing written beside the inputs either
    }
}

}  // namespace
