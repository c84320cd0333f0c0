#include "core/screen/file_io.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>

#include "as_ordinary_user.h"
#include "core/screen/replacement_file.h"
#include "file_bytes.h"
#include "temp_dir.h"

namespace qm {
namespace {

using test::Bytes;

// What a check run as another user saw, in words that are never empty.
std::string Saw(const IoStatus& status) {
    return status ? std::string("success") : status.Message();
}

TEST(ReadFileExactTest, ReadsTheFirstBytesOfALongerFile) {
    test::TempDir dir;
    const Bytes content = test::RandomBytes(100, 1);
    test::WriteBytes(dir / "f", content);
    Bytes dest(60, 0xEE);
    std::uint64_t extra = 99;
    EXPECT_TRUE(ReadFileExact(dir / "f", dest.data(), 60, &extra).ok);
    EXPECT_EQ(dest, Bytes(content.begin(), content.begin() + 60));
    EXPECT_EQ(extra, 40u);
    Bytes exact(100);
    EXPECT_TRUE(ReadFileExact(dir / "f", exact.data(), 100, &extra).ok);
    EXPECT_EQ(exact, content);
    EXPECT_EQ(extra, 0u);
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
    test::TempDir dir;
    test::OpenToEveryone(dir.Path());
    test::WriteBytes(dir / "open", test::RandomBytes(10, 3));
    test::WriteBytes(dir / "locked", test::RandomBytes(10, 3));
    ::chmod((dir / "open").c_str(), 0444);
    ::chmod((dir / "locked").c_str(), 0);
    EXPECT_EQ(test::AsOrdinaryUser([&]() -> std::string {
                  // The readable file shows that the folder itself lets the reader in.
                  Bytes dest(10, 0xEE);
                  if (const IoStatus status = ReadFileExact(dir / "open", dest.data(), 10); !status)
                      return "the readable file: " + status.Message();
                  dest.assign(10, 0xEE);
                  const IoStatus status = ReadFileExact(dir / "locked", dest.data(), dest.size());
                  if (status.Message() != (dir / "locked") + ": File access denied")
                      return "the locked file: " + Saw(status);
                  if (dest != Bytes(10, 0xEE)) return "the destination changed";
                  return {};
              }),
              "");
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
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);  // no reader: a blocking open would hang
    std::filesystem::create_symlink("loop2.scr", dir / "loop1.scr");
    std::filesystem::create_symlink("loop1.scr", dir / "loop2.scr");
    std::filesystem::create_symlink("missing/f.scr", dir / "lost.scr");
    std::filesystem::create_symlink("folder", dir / "to-folder");
    const Case cases[] = {{dir / "missing/f.scr", "Path not found"},
                          {dir / "folder", "Is a folder, not a file"},
                          {dir / "plain/f.scr", "Path not found"},
                          {"", "File not found"},
                          {dir / "pipe", "Not a regular file"},
                          {dir / "loop1.scr", "Too many levels of symbolic links"},
                          {dir / "lost.scr", "Path not found"},
                          {dir / "to-folder", "Is a folder, not a file"}};
    const Bytes content(10, 1);
    for (const Case& c : cases) {
        const IoStatus status = WriteFileAtomic(c.path, content.data(), content.size());
        EXPECT_FALSE(status.ok) << c.path;
        EXPECT_EQ(status.Message(), c.path + ": " + c.reason);
    }
    EXPECT_EQ(test::ReadBytes(dir / "plain"), Bytes{7});
    EXPECT_TRUE(std::filesystem::is_empty(dir / "folder"));
    EXPECT_TRUE(std::filesystem::is_fifo(dir / "pipe"));
    for (const char* link : {"loop1.scr", "loop2.scr", "lost.scr", "to-folder"})
        EXPECT_TRUE(std::filesystem::is_symlink(dir / link)) << link;
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"folder", "loop1.scr", "loop2.scr", "lost.scr",
                                                     "pipe", "plain", "to-folder"}));
}

// A write that fails half way (here: the process may write only 1000 bytes per file) leaves the
// old file exactly as it was, and no temporary behind; so does one through a symbolic link.
TEST(WriteFileAtomicTest, FailureHalfWayKeepsTheOldFile) {
    test::TempDir dir;
    const Bytes old = test::RandomBytes(500, 6);
    test::WriteBytes(dir / "f.scr", old);
    std::filesystem::create_symlink("f.scr", dir / "link.scr");
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    limited.rlim_cur = 1000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    const Bytes content = test::RandomBytes(6912, 7);
    const IoStatus direct = WriteFileAtomic(dir / "f.scr", content.data(), content.size());
    const IoStatus linked = WriteFileAtomic(dir / "link.scr", content.data(), content.size());
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(direct.Message(), (dir / "f.scr") + ": File too large");
    EXPECT_EQ(linked.Message(), (dir / "link.scr") + ": File too large");
    EXPECT_EQ(test::ReadBytes(dir / "f.scr"), old);
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.scr"));
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"f.scr", "link.scr"}));
}

// Each link is followed from the folder it is in, and the file at the end of the chain is
// replaced beside itself; every link stays as it was.
TEST(WriteFileAtomicTest, WritesTheFileALinkPointsTo) {
    struct Link {
        std::string name, pointsTo;  // pointsTo starting with "/" is made absolute in the folder
    };
    struct Case {
        const char* what;
        std::vector<Link> links;  // the first is the one saved to
    };
    const Case cases[] = {
        {"relative", {{"link.scr", "pictures/target.scr"}}},
        {"absolute", {{"link.scr", "/pictures/target.scr"}}},
        {"chain", {{"link.scr", "pictures/inner.scr"}, {"pictures/inner.scr", "target.scr"}}},
        {"chain through a parent",
         {{"pictures/up.scr", "../link.scr"}, {"link.scr", "pictures/target.scr"}}},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        std::filesystem::create_directory(dir / "pictures");
        test::WriteBytes(dir / "pictures/target.scr", test::RandomBytes(6912, 8));
        ::chmod((dir / "pictures/target.scr").c_str(), 0640);
        for (const Link& link : c.links) {
            const std::string to =
                link.pointsTo[0] == '/' ? dir.Path() + link.pointsTo : link.pointsTo;
            std::filesystem::create_symlink(to, dir / link.name);
        }
        const auto topNames = dir.Names();
        const Bytes content = test::RandomBytes(6912, 9);

        const IoStatus status = WriteFileAtomic(dir / c.links[0].name, content.data(), 6912);
        EXPECT_TRUE(status.ok) << c.what << ": " << status.Message();
        EXPECT_EQ(test::ReadBytes(dir / "pictures/target.scr"), content) << c.what;
        struct stat st {};
        ASSERT_EQ(::lstat((dir / "pictures/target.scr").c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode)) << c.what;
        EXPECT_EQ(st.st_mode & 0777, 0640u) << c.what;
        for (const Link& link : c.links)
            EXPECT_TRUE(std::filesystem::is_symlink(dir / link.name)) << c.what << " " << link.name;
        EXPECT_EQ(dir.Names(), topNames) << c.what;
        for (const auto& entry : std::filesystem::directory_iterator(dir / "pictures"))
            EXPECT_EQ(entry.path().filename().string().rfind(".quillmark", 0), std::string::npos)
                << c.what << ": left " << entry.path();
    }
}

TEST(WriteFileAtomicTest, ALinkToAFileNotYetThereMakesIt) {
    test::TempDir dir;
    std::filesystem::create_directory(dir / "pictures");
    std::filesystem::create_symlink("pictures/new.scr", dir / "link.scr");
    const Bytes content = test::RandomBytes(6912, 10);
    const IoStatus status = WriteFileAtomic(dir / "link.scr", content.data(), content.size());
    ASSERT_TRUE(status.ok) << status.Message();
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.scr"));
    EXPECT_EQ(test::ReadBytes(dir / "pictures/new.scr"), content);
    // Made like any new file: what the creation mask allows of read and write for all.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat st {};
    ASSERT_EQ(::lstat((dir / "pictures/new.scr").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0666 & ~mask);
}

// Root ignores permission bits; these are the saves of an ordinary user.
TEST(WriteFileAtomicTest, RespectsWhatAnOrdinaryUserMayWrite) {
    struct Case {
        const char* what;
        mode_t folderMode;
        mode_t fileMode;  // 0: no file there yet
        bool throughLink;
        const char* reason;  // empty: the save succeeds
    };
    const Case cases[] = {
        {"writable file, writable folder", 0777, 0666, false, ""},
        {"write-protected file", 0777, 0444, false, "File access denied"},
        {"write-protected file through a link", 0777, 0444, true, "File access denied"},
        {"writable file, read-only folder: written in place", 0555, 0666, false, ""},
        {"the same through a link", 0555, 0666, true, ""},
        {"write-protected file, read-only folder", 0555, 0444, false, "File access denied"},
        {"new file, read-only folder", 0555, 0, false, "File access denied"},
    };
    test::TempDir dir;
    test::OpenToEveryone(dir.Path());
    const Bytes old = test::RandomBytes(6912, 11);
    const Bytes content = test::RandomBytes(768, 12);  // shorter: an in-place write must cut
    for (const Case& c : cases) {
        const std::string folder = dir / c.what;
        std::filesystem::create_directory(folder);
        const std::string file = folder + "/f.scr";
        if (c.fileMode) {
            test::WriteBytes(file, old);
            ::chmod(file.c_str(), c.fileMode);
        }
        // The link lives in the open top folder, the file in the case's own.
        const std::string saved = c.throughLink ? dir / (std::string(c.what) + ".scr") : file;
        if (c.throughLink) std::filesystem::create_symlink(file, saved);
        test::OpenToEveryone(folder, c.folderMode);

        const std::string outcome = test::AsOrdinaryUser([&]() -> std::string {
            const IoStatus status = WriteFileAtomic(saved, content.data(), content.size());
            const std::string expected = *c.reason ? saved + ": " + c.reason : "";
            if (status.Message() != expected) return Saw(status);
            return {};
        });
        test::OpenToEveryone(folder);  // so that the folder can be emptied whoever runs this
        EXPECT_EQ(outcome, "") << c.what;
        if (c.fileMode) {
            EXPECT_EQ(test::ReadBytes(file), *c.reason ? old : content) << c.what;
            struct stat st {};
            ASSERT_EQ(::lstat(file.c_str(), &st), 0) << c.what;
            EXPECT_EQ(st.st_mode & 07777, c.fileMode) << c.what;
            const std::filesystem::directory_iterator entries(folder), end;
            EXPECT_EQ(std::distance(entries, end), 1) << c.what << ": more than the file";
        } else {
            EXPECT_TRUE(std::filesystem::is_empty(folder)) << c.what;
        }
        if (c.throughLink) {
            EXPECT_TRUE(std::filesystem::is_symlink(saved)) << c.what;
        }
    }
}

// In place the old bytes are written back when the write fails half way (here: the process may
// write only 1000 bytes per file). Where that is impossible (the old file is longer than the
// limit too, or may be written but not read) the message says the file is damaged.
TEST(WriteFileAtomicTest, FailureInPlaceWritesTheOldBytesBack) {
    struct Case {
        const char* what;
        std::size_t oldSize;
        mode_t mode;
        const char* reason;
        bool restored;
    };
    const Case cases[] = {
        {"restored", 500, 0666, "File too large", true},
        {"old file past the limit", 3000, 0666, "File too large; the file is damaged", false},
        {"write-only file", 500, 0222, "File too large; the file is damaged", false},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        test::OpenToEveryone(dir.Path());
        const Bytes old = test::RandomBytes(c.oldSize, 13);
        test::WriteBytes(dir / "f.scr", old);
        ::chmod((dir / "f.scr").c_str(), c.mode);
        test::OpenToEveryone(dir.Path(), 0555);
        const std::string outcome = test::AsOrdinaryUser([&]() -> std::string {
            rlimit saved{};
            ::getrlimit(RLIMIT_FSIZE, &saved);
            const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
            rlimit limited = saved;
            limited.rlim_cur = 1000;
            ::setrlimit(RLIMIT_FSIZE, &limited);
            const Bytes content = test::RandomBytes(6912, 14);
            const IoStatus status = WriteFileAtomic(dir / "f.scr", content.data(), content.size());
            ::setrlimit(RLIMIT_FSIZE, &saved);
            std::signal(SIGXFSZ, oldHandler);
            if (status.Message() != (dir / "f.scr") + ": " + c.reason) return Saw(status);
            return {};
        });
        test::OpenToEveryone(dir.Path());
        EXPECT_EQ(outcome, "") << c.what;
        if (c.restored) {
            EXPECT_EQ(test::ReadBytes(dir / "f.scr"), old) << c.what;
        }
        EXPECT_EQ(dir.Names(), std::vector<std::string>{"f.scr"}) << c.what;
    }
}

// A writer killed at any moment of its writes leaves the old file or the new one, and whatever
// temporary it left by name is gone once another write into the folder has run.
TEST(WriteFileAtomicTest, AKilledWriterLeavesAWholeFileAndNoTemporary) {
    const Bytes first = test::RandomBytes(1 << 19, 15);
    const Bytes second = test::RandomBytes(1 << 19, 16);
    for (const TempKind kind : {TempKind::Unnamed, TempKind::Named}) {
        const char* what = kind == TempKind::Unnamed ? "unnamed" : "named";
        test::TempDir dir;
        const std::string target = dir / "f.scr";
        const std::string other = dir / "other.scr";
        test::WriteBytes(target, first);
        test::WriteBytes(other, {});
        int killsThatLeftATemporary = 0;
        for (int round = 0; round < 12; ++round) {
            int started[2];
            ASSERT_EQ(::pipe(started), 0);
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {  // writes the two contents in turn until killed
                ::close(started[0]);
                for (unsigned n = 0;; ++n) {
                    const Bytes& bytes = n % 2 ? first : second;
                    WriteFileAtomic(target, bytes.data(), bytes.size(), kind);
                    if (n == 0 && ::write(started[1], "+", 1) != 1) ::_exit(1);
                }
            }
            ::close(started[1]);
            char sign = 0;
            [[maybe_unused]] const ssize_t r = ::read(started[0], &sign, 1);
            ::close(started[0]);
            ::usleep(static_cast<useconds_t>(round * 1000));  // from within a write to a few later
            ::kill(child, SIGKILL);
            int status = 0;
            ::waitpid(child, &status, 0);
            EXPECT_EQ(sign, '+') << what << " round " << round << ": the writer never wrote";

            const Bytes now = test::ReadBytes(target);
            EXPECT_TRUE(now == first || now == second) << what << " round " << round;
            if (dir.Names().size() > 2) ++killsThatLeftATemporary;
            ASSERT_TRUE(WriteFileAtomic(other, first.data(), 10).ok);
            EXPECT_EQ(dir.Names(), (std::vector<std::string>{"f.scr", "other.scr"}))
                << what << " round " << round;
        }
        // A named temporary lives through the whole write: some kill must have caught one, or
        // the removal above was never put to the test.
        if (kind == TempKind::Named) {
            EXPECT_GT(killsThatLeftATemporary, 0);
        }
    }
}

// Temporaries are removed by the next write into their folder once their writer has gone, or
// when untouched for longer than a write takes (the writer's number may have been given to
// another process); a live writer's are kept, and so is everything not named as a temporary.
TEST(WriteFileAtomicTest, RemovesTemporariesOfWritersGone) {
    const pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    const std::string dead = std::to_string(gone);
    const std::string self = std::to_string(::getpid());
    const std::string parent = std::to_string(::getppid());
    struct Case {
        std::string name;
        bool old;  // untouched for two hours
        bool folder;
        bool removed;
    };
    const Case cases[] = {
        {".quillmark-" + dead + "-a1B2c3", false, false, true},
        {".quillmark-" + self + "-a1B2c3", false, false, false},
        {".quillmark-" + parent + "-a1B2c3", false, false, false},
        {".quillmark-" + parent + "-Old123", true, false, true},
        {".quillmark-Xy12Zw", false, false, false},  // the older form: perhaps still being written
        {".quillmark-Xy12Zq", true, false, true},
        {".quillmark-" + dead + "-Folder", false, true, false},
        {".quillmark-" + dead + "-a1B2c3.scr", true, false, false},
        {".quillmark-settings", true, false, false},
        {"notes-" + dead + ".txt", true, false, false},
    };
    test::TempDir dir;
    for (const Case& c : cases) {
        if (c.folder)
            std::filesystem::create_directory(dir / c.name);
        else
            test::WriteBytes(dir / c.name, {1, 2, 3});
        if (c.old) {
            timespec times[2] = {{::time(nullptr) - 2 * 60 * 60, 0}, {}};
            times[1] = times[0];
            ASSERT_EQ(::utimensat(AT_FDCWD, (dir / c.name).c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
        }
    }
    const Bytes content(6912, 5);
    ASSERT_TRUE(WriteFileAtomic(dir / "f.scr", content.data(), content.size()).ok);
    const std::vector<std::string> names = dir.Names();
    for (const Case& c : cases)
        EXPECT_EQ(std::find(names.begin(), names.end(), c.name) == names.end(), c.removed)
            << c.name;
    EXPECT_EQ(test::ReadBytes(dir / "f.scr"), content);
}

// Root saving a user's file gives it back to the user, with its permission bits.
TEST(WriteFileAtomicTest, RootKeepsTheOwnerOfTheReplacedFile) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root may save a file as its owner";
    test::TempDir dir;
    test::WriteBytes(dir / "f.scr", {1});
    ASSERT_EQ(::chown((dir / "f.scr").c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod((dir / "f.scr").c_str(), 0604), 0);
    const Bytes content{2, 3};
    ASSERT_TRUE(WriteFileAtomic(dir / "f.scr", content.data(), content.size()).ok);
    struct stat st {};
    ASSERT_EQ(::stat((dir / "f.scr").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
    EXPECT_EQ(st.st_mode & 07777, 0604u);
    EXPECT_EQ(test::ReadBytes(dir / "f.scr"), content);
}

}  // namespace
}  // namespace qm
