#include "core/formats/screen_containers.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "spectrum_files.h"

namespace qm {
namespace {

using test::Bytes;

TEST(ScreenContainersTest, TheExtensionNamesTheKindInAnyCase) {
    struct Case {
        std::string path;
        std::optional<ScreenContainer> kind;
    };
    const Case cases[] = {
        {"game.tap", ScreenContainer::Tap},
        {"GAME.TZX", ScreenContainer::Tzx},
        {"a/b/Game.Sna", ScreenContainer::Sna},
        {"x.z80", ScreenContainer::Z80},
        {"x.Z80", ScreenContainer::Z80},
        {"picture.scr", std::nullopt},
        {"tap", std::nullopt},
        {"dir.tap/file", std::nullopt},
        {"game.tap.bak", std::nullopt},
        {".tap", std::nullopt},
        {"game.tapx", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ScreenContainerOf(c.path), c.kind) << c.path;
}

TEST(ScreenContainersTest, ReadsTheScreenFromEachKindOfFile) {
    test::TempDir dir;
    const ScreenImage screen = test::RandomScreen(71);
    const Bytes block = test::ScreenBlock(screen);
    Bytes sna = test::RandomBytes(27, 1);
    test::Append(sna, test::BytesOf(screen));
    sna.resize(49179);
    const std::pair<std::string, Bytes> files[] = {
        {"a.tap", test::Tap({block})},
        {"b.TZX", test::Tzx({test::TzxStandard(block)})},
        {"c.sna", sna},
        {"d.z80", test::Z80Version1(test::Memory48(screen), true)},
    };
    for (const auto& [name, bytes] : files) {
        test::WriteBytes(dir / name, bytes);
        ScreenImage read{};
        const IoStatus status = ReadContainerScreen(dir / name, read);
        ASSERT_TRUE(status.ok) << status.Message();
        EXPECT_EQ(test::BytesOf(read), test::BytesOf(screen)) << name;
    }
}

// Each failure names the file and the reason and leaves the screen as it was.
TEST(ScreenContainersTest, FailuresLeaveTheScreenAsItWas) {
    test::TempDir dir;
    test::WriteBytes(dir / "empty.tap", {});
    test::WriteBytes(dir / "short.z80", Bytes(29, 1));
    test::WriteBytes(dir / "odd.sna", Bytes(50000, 1));
    test::WriteBytes(dir / "picture.scr", Bytes(6912, 1));
    std::filesystem::create_directory(dir / "folder.tzx");
    ASSERT_EQ(::mkfifo((dir / "pipe.tap").c_str(), 0600), 0);
    test::WriteBytes(dir / "huge.tap", {});
    ASSERT_EQ(::truncate((dir / "huge.tap").c_str(), (16 << 20) + 1), 0);
    struct Case {
        std::string name, reason;
    };
    const Case cases[] = {
        {"empty.tap", "No screen in this tape"},
        {"short.z80", "Read beyond end of file"},
        {"odd.sna",
         "Not a snapshot: 50000 bytes, where a 48K .sna has 49179 and a 128K one "
         "131103 or 147487"},
        {"picture.scr", "Not a tape or snapshot file (.tap, .tzx, .sna, .z80)"},
        {"missing.tap", "File not found"},
        {"folder.tzx", "Is a folder, not a file"},
        {"pipe.tap", "Not a regular file"},
        {"huge.tap", "File too large (over 16 MB)"},
    };
    const ScreenImage before = test::RandomScreen(72);
    for (const Case& c : cases) {
        ScreenImage screen = before;
        const IoStatus status = ReadContainerScreen(dir / c.name, screen);
        EXPECT_EQ(status.Message(), dir / c.name + ": " + c.reason);
        EXPECT_EQ(test::BytesOf(screen), test::BytesOf(before)) << c.name;
    }
}

}  // namespace
}  // namespace qm
