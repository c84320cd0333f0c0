#include "core/formats/whole_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "file_bytes.h"
#include "temp_dir.h"

namespace qm {
namespace {

using test::Bytes;

TEST(WholeFileTest, ReadsEveryByteUpToTheLimit) {
    test::TempDir dir;
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{100000}}) {
        const Bytes content = test::RandomBytes(size, 7);
        test::WriteBytes(dir / "f", content);
        Bytes read{1, 2, 3};
        ASSERT_TRUE(ReadWholeFile(dir / "f", read, 100000).ok) << size;
        EXPECT_EQ(read, content) << size;
    }
}

TEST(WholeFileTest, FailuresLeaveTheBytesAsTheyWere) {
    test::TempDir dir;
    test::WriteBytes(dir / "big", test::RandomBytes(1001, 8));
    std::filesystem::create_directory(dir / "folder");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    struct Case {
        std::string name, reason;
    };
    const Case cases[] = {
        {"big", "File too large (over 1000 bytes)"},
        {"missing", "File not found"},
        {"folder", "Is a folder, not a file"},
        {"pipe", "Not a regular file"},
        {"big/below", "Path not found"},
    };
    for (const Case& c : cases) {
        Bytes read{1, 2, 3};
        const IoStatus status = ReadWholeFile(dir / c.name, read, 1000);
        EXPECT_EQ(status.Message(), dir / c.name + ": " + c.reason);
        EXPECT_EQ(read, (Bytes{1, 2, 3})) << c.name;
    }
}

TEST(WholeFileTest, UnreadableFileIsAccessDenied) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    test::TempDir dir;
    test::WriteBytes(dir / "locked", test::RandomBytes(10, 9));
    ::chmod((dir / "locked").c_str(), 0);
    Bytes read;
    EXPECT_EQ(ReadWholeFile(dir / "locked", read).reason, "File access denied");
}

}  // namespace
}  // namespace qm
