#include "core/screen/file_io.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include "file_bytes.h"
#include "temp_dir.h"

namespace qm {
namespace {

using test::Bytes;

TEST(ReadFileExactTest, ReadsTheFirstBytesOfALongerFile) {
    test::TempDir dir;
    const Bytes content = test::RandomBytes(100, 1);
    test::WriteBytes(dir / "f", content);
    Bytes dest(60, 0xEE);
    EXPECT_TRUE(ReadFileExact(dir / "f", dest.data(), 60).ok);
    EXPECT_EQ(dest, Bytes(content.begin(), content.begin() + 60));
    Bytes exact(100);
    EXPECT_TRUE(ReadFileExact(dir / "f", exact.data(), 100).ok);
    EXPECT_EQ(exact, content);
}

// Every failure names the file and the reason and leaves the destination as it was.
TEST(ReadFileExactTest, FailuresLeaveTheDestinationUntouched) {
    test::TempDir dir;
    test::WriteBytes(dir / "short", test::RandomBytes(59, 2));
    test::WriteBytes(dir / "empty", {});
    std::filesystem::create_directory(dir / "folder");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);  // no writer: a blocking read would hang
    struct Case {
        std::string path, reason;
    };
    const Case cases[] = {
        {dir / "short", "Read beyond end of file"},  {dir / "pipe", "Not a regular file"},
        {dir / "empty", "Read beyond end of file"},  {dir / "missing", "File not found"},
        {dir / "folder", "Is a folder, not a file"}, {dir / "short/below", "Path not found"}};
    for (const Case& c : cases) {
        Bytes dest(60, 0xEE);
        const IoStatus status = ReadFileExact(c.path, dest.data(), dest.size());
        EXPECT_FALSE(status.ok) << c.path;
        EXPECT_EQ(status.reason, c.reason) << c.path;
        EXPECT_EQ(status.Message(), c.path + ": " + c.reason);
        EXPECT_EQ(dest, Bytes(60, 0xEE)) << c.path;
    }
}

TEST(ReadFileExactTest, UnreadableFileIsAccessDenied) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    test::TempDir dir;
    test::WriteBytes(dir / "locked", test::RandomBytes(10, 3));
    ::chmod((dir / "locked").c_str(), 0);
    Bytes dest(10, 0xEE);
    const IoStatus status = ReadFileExact(dir / "locked", dest.data(), dest.size());
    EXPECT_EQ(status.reason, "File access denied");
    EXPECT_EQ(dest, Bytes(10, 0xEE));
}

TEST(WriteFileAtomicTest, ReplacesTheFileWholeAndLeavesNoTemporary) {
    test::TempDir dir;
    test::WriteBytes(dir / "f", test::RandomBytes(5000, 4));
    const Bytes content = test::RandomBytes(100, 5);
    ASSERT_TRUE(WriteFileAtomic(dir / "f", content.data(), content.size()).ok);
    EXPECT_EQ(test::ReadBytes(dir / "f"), content);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"f"});
}

TEST(WriteFileAtomicTest, KeepsThePermissionsOfTheReplacedFile) {
    test::TempDir dir;
    test::WriteBytes(dir / "f", {1});
    ::chmod((dir / "f").c_str(), 0640);
    const Bytes content{2, 3};
    ASSERT_TRUE(WriteFileAtomic(dir / "f", content.data(), content.size()).ok);
    struct stat st {};
    ASSERT_EQ(::stat((dir / "f").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(WriteFileAtomicTest, UnwritablePlacesAreReported) {
    test::TempDir dir;
    std::filesystem::create_directory(dir / "folder");
    test::WriteBytes(dir / "plain", {7});
    struct Case {
        std::string path, reason;
    };
    const Case cases[] = {{dir / "missing/f.scr", "Path not found"},
                          {dir / "folder", "Is a folder, not a file"},
                          {dir / "plain/f.scr", "Path not found"},
                          {"", "File not found"}};
    const Bytes content(10, 1);
    for (const Case& c : cases) {
        const IoStatus status = WriteFileAtomic(c.path, content.data(), content.size());
        EXPECT_FALSE(status.ok) << c.path;
        EXPECT_EQ(status.reason, c.reason) << c.path;
    }
    EXPECT_EQ(test::ReadBytes(dir / "plain"), Bytes{7});
    EXPECT_TRUE(std::filesystem::is_empty(dir / "folder"));
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"folder", "plain"}));
}

// A write that fails half way (here: the process may write only 1000 bytes per file) leaves the
// old file exactly as it was, and no temporary behind.
TEST(WriteFileAtomicTest, FailureHalfWayKeepsTheOldFile) {
    test::TempDir dir;
    const Bytes old = test::RandomBytes(500, 6);
    test::WriteBytes(dir / "f.scr", old);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    limited.rlim_cur = 1000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    const Bytes content = test::RandomBytes(6912, 7);
    const IoStatus status = WriteFileAtomic(dir / "f.scr", content.data(), content.size());
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(status.ok);
    EXPECT_EQ(status.Message(), (dir / "f.scr") + ": File too large");
    EXPECT_EQ(test::ReadBytes(dir / "f.scr"), old);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"f.scr"});
}

}  // namespace
}  // namespace qm
