#include "core/formats/whole_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "as_ordinary_user.h"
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
    test::TempDir dir;
    test::OpenToEveryone(dir.Path());
    test::WriteBytes(dir / "open", test::RandomBytes(10, 9));
    test::WriteBytes(dir / "locked", test::RandomBytes(10, 9));
    ::chmod((dir / "open").c_str(), 0444);
    ::chmod((dir / "locked").c_str(), 0);
    EXPECT_EQ(test::AsOrdinaryUser([&]() -> std::string {
                  // The readable file shows that the folder itself lets the reader in.
                  Bytes read;
                  if (const IoStatus status = ReadWholeFile(dir / "open", read); !status)
                      return "the readable file: " + status.Message();
                  read.assign(3, 0xEE);
                  const IoStatus status = ReadWholeFile(dir / "locked", read);
                  if (status.Message() != (dir / "locked") + ": File access denied")
                      return "the locked file: " + status.Message();
                  if (read != Bytes(3, 0xEE)) return "the bytes changed";
                  return {};
              }),
              "");
}

}  // namespace
}  // namespace qm
