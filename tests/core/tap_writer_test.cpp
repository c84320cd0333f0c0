#include "core/formats/tap_writer.h"

#include <gtest/gtest.h>

#include "core/formats/screen_containers.h"
#include "spectrum_files.h"

namespace qm {
namespace {

using test::Bytes;

TEST(TapWriterTest, TapeNameIsTheFileNameCutAndPadded) {
    struct Case {
        std::string path, name;
    };
    const Case cases[] = {
        {"/home/ann/pictures/castle.scr", "castle    "},
        {"Castle Of Doom.tap", "Castle Of "},
        {"abcdefghij.tap", "abcdefghij"},
        {"dir.with.dots/name", "name      "},
        {"archive.2024.tap", "archive.20"},
        {".hidden", ".hidden   "},
        {"tab\there.tap", "tab?here  "},
        {"\xC3\xA9t\xC3\xA9.tap", "?t?       "},  // two accented letters, two bytes each
        {"", "          "},
    };
    for (const Case& c : cases) EXPECT_EQ(TapeName(c.path), c.name) << c.path;
}

TEST(TapWriterTest, BlocksAreWhatSaveScreenMakes) {
    const ScreenImage screen = test::RandomScreen(61);
    const Bytes tap = EncodeTap(screen, "castle    ");
    ASSERT_EQ(tap.size(), 2u + 19 + 2 + 6914);
    // Header block: length 19, flag 0, CODE, name, 6912, 16384, 32768.
    const Bytes header(tap.begin(), tap.begin() + 21);
    const Bytes wantHeader = {19,  0,   0,   3,   'c',  'a',  's',  't',  'l',  'e',
                              ' ', ' ', ' ', ' ', 0x00, 0x1B, 0x00, 0x40, 0x00, 0x80};
    EXPECT_EQ(Bytes(header.begin(), header.end() - 1), wantHeader);
    // Data block: length 6914, flag 0xFF, the screen.
    EXPECT_EQ(tap[21], 0x02);
    EXPECT_EQ(tap[22], 0x1B);
    EXPECT_EQ(tap[23], 0xFF);
    EXPECT_EQ(Bytes(tap.begin() + 24, tap.end() - 1), test::BytesOf(screen));
    // Each block's bytes, checksum included, XOR to zero: what the ROM's loader checks.
    for (const auto& [from, to] : {std::pair{2, 21}, std::pair{23, int(tap.size())}}) {
        std::uint8_t x = 0;
        for (int i = from; i < to; ++i) x ^= tap[i];
        EXPECT_EQ(x, 0) << from;
    }
    const ScreenReading reading = ScreenFromContainer(ScreenContainer::Tap, tap);
    ASSERT_TRUE(reading.Ok());
    EXPECT_EQ(test::BytesOf(reading.Screen), test::BytesOf(screen));
}

TEST(TapWriterTest, ScreenSurvivesScrToTapToScr) {
    test::TempDir dir;
    const ScreenImage screen = test::RandomScreen(62);
    test::WriteBytes(dir / "picture.scr", test::BytesOf(screen));
    ScreenImage loaded{};
    ASSERT_TRUE(ReadFileExact(dir / "picture.scr", &loaded, sizeof loaded).ok);
    ASSERT_TRUE(WriteTap(dir / "Picture.TAP", loaded).ok);
    const Bytes tap = test::ReadBytes(dir / "Picture.TAP");
    EXPECT_EQ(Bytes(tap.begin() + 4, tap.begin() + 14),
              Bytes({'P', 'i', 'c', 't', 'u', 'r', 'e', ' ', ' ', ' '}));
    ScreenImage back{};
    ASSERT_TRUE(ReadContainerScreen(dir / "Picture.TAP", back).ok);
    EXPECT_EQ(test::BytesOf(back), test::BytesOf(screen));
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"Picture.TAP", "picture.scr"}));
}

TEST(TapWriterTest, AFailedWriteLeavesTheOldFile) {
    test::TempDir dir;
    std::filesystem::create_directory(dir / "folder.tap");
    const IoStatus status = WriteTap(dir / "folder.tap", test::RandomScreen(63));
    EXPECT_EQ(status.Message(), dir / "folder.tap" + ": Is a folder, not a file");
    const IoStatus missing = WriteTap(dir / "no/such.tap", test::RandomScreen(63));
    EXPECT_EQ(missing.reason, "Path not found");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"folder.tap"});
}

}  // namespace
}  // namespace qm
