#include <gtest/gtest.h>

#include <functional>

#include "core/screen/screen_address.h"
#include "core/screen/unpack_commit.h"
#include "editor_in_temp_dir.h"

namespace qm {
namespace {

using test::Bytes;
using test::BytesOf;

// What differs between the modes' readers and writers.
struct ModeFiles {
    EditMode mode;
    std::size_t readCount, writeCount;
    std::function<Bytes(Editor&)> image;
    std::function<std::string&(Editor&)> name;
};

const ModeFiles AllModes[] = {
    {EditMode::Normal, 6912, 6912, [](Editor& e) { return BytesOf(e.NormalScreen); },
     [](Editor& e) -> std::string& { return e.NormalFileName; }},
    {EditMode::Giga, 13824, 13824, [](Editor& e) { return BytesOf(e.GigaScreens); },
     [](Editor& e) -> std::string& { return e.GigaFileName; }},
    {EditMode::Flash, 6912, 6912, [](Editor& e) { return BytesOf(e.FlashScreen); },
     [](Editor& e) -> std::string& { return e.FlashFileName; }},
    {EditMode::Ifli, 14016, 14080, [](Editor& e) { return BytesOf(e.IfliScreens); },
     [](Editor& e) -> std::string& { return e.IfliFileName; }},
};

using LoadScreenTest = test::EditorTest;

// Short, missing and unreadable files leave the picture, its name and the views as they were.
TEST_F(LoadScreenTest, FailedLoadChangesNothing) {
    std::filesystem::create_directory(dir / "folder");
    for (const ModeFiles& m : AllModes) {
        e().SetEditMode(m.mode);
        ASSERT_TRUE(e().Loadscreen1Click(RandomFile("first", m.readCount, ModeIndex(m.mode))));
        e().TakeChanges();
        const Bytes image = m.image(e());
        const auto edit = e().EditPicture;
        const auto preview = e().PreviewPicture;
        const std::pair<std::string, std::string> cases[] = {
            {RandomFile("short", m.readCount - 1, 9), "Read beyond end of file"},
            {RandomFile("empty", 0, 9), "Read beyond end of file"},
            {dir / "missing", "File not found"},
            {dir / "folder", "Is a folder, not a file"}};
        for (const auto& [path, reason] : cases) {
            EXPECT_FALSE(e().Loadscreen1Click(path)) << m.mode << " " << path;
            const EditorChanges changes = e().TakeChanges();
            EXPECT_EQ(changes.Messages, std::vector<std::string>{path + ": " + reason});
            EXPECT_FALSE(changes.FullRender);
            EXPECT_FALSE(changes.Name);
            EXPECT_EQ(m.image(e()), image) << m.mode << " " << path;
            EXPECT_EQ(m.name(e()), dir / "first");
            EXPECT_EQ(e().DocumentName(), dir / "first");
            EXPECT_EQ(e().EditPicture.Pixels, edit.Pixels);
            EXPECT_EQ(e().PreviewPicture.Pixels, preview.Pixels);
        }
    }
}

TEST_F(LoadScreenTest, LongFilesLoadTheirFirstBytes) {
    for (const ModeFiles& m : AllModes) {
        e().SetEditMode(m.mode);
        const Bytes before = m.image(e());
        const std::string path = RandomFile("long", m.readCount + 100, 20 + ModeIndex(m.mode));
        ASSERT_TRUE(e().Loadscreen1Click(path));
        const Bytes file = test::ReadBytes(path);
        const Bytes image = m.image(e());
        EXPECT_TRUE(std::equal(image.begin(), image.begin() + m.readCount, file.begin()));
        // The IFLI trailer is never read: it keeps what was there.
        EXPECT_TRUE(
            std::equal(image.begin() + m.readCount, image.end(), before.begin() + m.readCount));
        EXPECT_EQ(m.name(e()), path);
        EXPECT_TRUE(e().TakeChanges().FullRender);
    }
}

TEST_F(LoadScreenTest, LoadUnpacksSoTheViewsShowTheFile) {
    ScreenImage s{};
    s.Bitmap[0] = 0x80;                   // pixel (0, 0) ink
    s.Attributes[0] = 0x80 | 0x40 | 0x3;  // flash, bright, ink magenta, paper black
    test::WriteBytes(dir / "a.scr", BytesOf(s));
    ASSERT_TRUE(e().Loadscreen1Click(dir / "a.scr"));
    EXPECT_EQ(e().NormalPlanes.AttrPlane[0], 0x43);
    EXPECT_EQ(e().PreviewPicture.ColourAt(0, 0), 0xCC00CCu);
    EXPECT_EQ(e().EditPicture.ColourAt(1, 0), 0u);
}

TEST_F(LoadScreenTest, IfliWithoutTrailerLoadsAndZeroMaskIsInterlace) {
    e().SetEditMode(EditMode::Ifli);
    e().LineMask.fill(MaskScreen1);
    Bytes file = test::RandomBytes(14016, 3);
    std::fill(file.begin() + 13824, file.end(), 0);
    test::WriteBytes(dir / "a.icr", file);
    ASSERT_TRUE(e().Loadscreen1Click(dir / "a.icr"));
    for (int y = 0; y < ScreenHeight; ++y) ASSERT_EQ(e().LineMask[y], MaskInterlace) << y;
}

TEST_F(LoadScreenTest, CancelOnlyRefreshes) {
    Scribble(e().NormalPlanes, 3, 3, 7);
    const Bytes image = BytesOf(e().NormalScreen);
    EXPECT_TRUE(e().Loadscreen1Click(std::nullopt));
    EXPECT_TRUE(e().TakeChanges().FullRender);
    EXPECT_EQ(BytesOf(e().NormalScreen), image);
    EXPECT_EQ(e().NormalPlanes.PixelPlane[3 * 256 + 3], 1);
    EXPECT_EQ(e().NormalFileName, "ZX Spectrum screen file");
}

using SaveScreenTest = test::EditorTest;

TEST_F(SaveScreenTest, NormalRoundTripClearsOnlyTheFlashBit) {
    const Bytes original = test::ReadBytes(RandomFile("in.scr", 6912, 4));
    ASSERT_TRUE(e().Loadscreen1Click(dir / "in.scr"));
    ASSERT_TRUE(e().Savescreen1Click(dir / "out.scr"));
    Bytes expected = original;
    for (int i = 6144; i < 6912; ++i) expected[i] &= 0x7F;
    EXPECT_EQ(test::ReadBytes(dir / "out.scr"), expected);
    EXPECT_EQ(e().NormalFileName, dir / "out.scr");
    EXPECT_TRUE(e().TakeChanges().FullRender);
}

TEST_F(SaveScreenTest, EachModeWritesItsWholeImage) {
    for (const ModeFiles& m : AllModes) {
        e().SetEditMode(m.mode);
        const std::string in = "in" + std::to_string(ModeIndex(m.mode));
        ASSERT_TRUE(e().Loadscreen1Click(RandomFile(in, m.readCount, 30 + ModeIndex(m.mode))));
        const std::string out = dir / ("out" + std::to_string(ModeIndex(m.mode)));
        ASSERT_TRUE(e().Savescreen1Click(out));
        EXPECT_EQ(test::ReadBytes(out), m.image(e())) << m.mode;
        EXPECT_EQ(test::ReadBytes(out).size(), m.writeCount);
        EXPECT_EQ(m.name(e()), out);
    }
    // FlashColor is raw bytes: even the flash bits come back.
    EXPECT_EQ(test::ReadBytes(dir / "out2"), test::ReadBytes(dir / "in2"));
}

TEST_F(SaveScreenTest, IfliAlwaysEndsInTheTrailer) {
    e().SetEditMode(EditMode::Ifli);
    Bytes file = test::RandomBytes(14080, 5);
    test::WriteBytes(dir / "in.icr", file);
    ASSERT_TRUE(e().Loadscreen1Click(dir / "in.icr"));
    ASSERT_TRUE(e().Savescreen1Click(dir / "out.icr"));
    const Bytes out = test::ReadBytes(dir / "out.icr");
    ASSERT_EQ(out.size(), 14080u);
    EXPECT_EQ(out[14016], 0);
    EXPECT_EQ(std::string(out.begin() + 14017, out.end()), std::string(IfliIdentification, 63));
    // The mask goes back as the line mask reads it: low two bits, 0 as interlace.
    for (int i = 13824; i < 14016; ++i) {
        const int v = file[i] & 3;
        ASSERT_EQ(out[i], v == 0 ? 3 : v) << i;
    }
}

TEST_F(SaveScreenTest, SaveCommitsTheStrokes) {
    Scribble(e().NormalPlanes, 0, 0, 0x42);
    ASSERT_TRUE(e().Savescreen1Click(dir / "out.scr"));
    const Bytes out = test::ReadBytes(dir / "out.scr");
    EXPECT_EQ(out[0], 0x80);
    EXPECT_EQ(out[6144], 0x42);
}

TEST_F(SaveScreenTest, FailedSaveKeepsTheOldFileAndTheViews) {
    std::filesystem::create_directory(dir / "folder");
    const std::string missing = dir / "nowhere/out.scr";
    EXPECT_FALSE(e().Savescreen1Click(missing));
    EXPECT_EQ(e().TakeChanges().Messages, std::vector<std::string>{missing + ": Path not found"});
    EXPECT_FALSE(e().Savescreen1Click(dir / "folder"));
    const EditorChanges changes = e().TakeChanges();
    EXPECT_EQ(changes.Messages.size(), 1u);
    EXPECT_FALSE(changes.FullRender);
    EXPECT_TRUE(std::filesystem::is_empty(dir / "folder"));
}

TEST_F(SaveScreenTest, ExistingFileIsReplacedAndPresetIsTheDocumentName) {
    EXPECT_EQ(e().DocumentName(), "ZX Spectrum screen file");
    EXPECT_STREQ(e().SaveFilter(), "ZX Spectrum screen file (*.scr)|*.scr");
    RandomFile("old.scr", 9000, 6);
    ASSERT_TRUE(e().Savescreen1Click(dir / "old.scr"));
    EXPECT_EQ(test::ReadBytes(dir / "old.scr"), BytesOf(e().NormalScreen));
    EXPECT_EQ(e().DocumentName(), dir / "old.scr");
}

TEST_F(SaveScreenTest, CancelWritesNothing) {
    e().Autosave1Click();  // off, so the folder shows every file written
    EXPECT_TRUE(e().Savescreen1Click(std::nullopt));
    EXPECT_TRUE(dir.Names().empty());
    EXPECT_EQ(e().NormalFileName, "ZX Spectrum screen file");
    EXPECT_TRUE(e().TakeChanges().FullRender);
}

}  // namespace
}  // namespace qm
