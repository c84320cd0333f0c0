#include "core/formats/disk_screen.h"

#include <gtest/gtest.h>

#include "core/formats/hobeta_file.h"
#include "temp_dir.h"
#include "trdos_builder.h"

namespace qm {
namespace {

using test::Bytes;
using test::DiskFile;

TEST(DiskScreenTest, TheNameSaysTheFormat) {
    const std::pair<const char*, std::optional<DiskFormat>> cases[] = {
        {"demo.trd", DiskFormat::Trd},  {"a/DEMO.TRD", DiskFormat::Trd},
        {"pics.Scl", DiskFormat::Scl},  {"pic.$c", DiskFormat::Hobeta},
        {"pic.$B", DiskFormat::Hobeta}, {"pic.$", std::nullopt},
        {"pic.$1", std::nullopt},       {".trd", std::nullopt},
        {"trd.d/pic", std::nullopt},    {"pic.scr", std::nullopt},
        {"pic.trd.bak", std::nullopt},  {"$c", std::nullopt},
    };
    for (const auto& [path, format] : cases) EXPECT_EQ(DiskFormatOf(path), format) << path;
}

// A disk with a program, a CODE file of no screen's size, then one file of each screen size.
std::vector<DiskFile> ScreenFiles() {
    return {
        {"boot", 'B', 10, test::RandomBytes(200, 1)},
        {"code", 'C', 32768, test::RandomBytes(6913, 2)},
        {"bitmap", 'C', 16384, test::RandomBytes(6144, 3)},
        {"normal", 'C', 16384, test::RandomBytes(6912, 4)},
        {"giga", 'C', 16384, test::RandomBytes(13824, 5)},
        {"ifli", 'C', 16384, test::RandomBytes(14016, 6)},
        {"ifli2", 'C', 16384, test::RandomBytes(14080, 7)},
        {"data", 'D', 0, test::RandomBytes(6912, 8)},
    };
}

TEST(DiskScreenTest, TakesTheFirstScreenOrTheOneNamed) {
    const auto files = ScreenFiles();
    const Bytes disk = test::Trd(files);
    Bytes withAttributes = files[2].Data;
    withAttributes.resize(6912, BlankAttribute);
    struct Case {
        const char* name;
        EditMode mode;
        const char* listed;
        Bytes bytes;
    };
    const Case cases[] = {
        {"", EditMode::Normal, "bitmap", withAttributes},
        {"NORMAL", EditMode::Normal, "normal", files[3].Data},
        {"giga.C", EditMode::Giga, "giga", files[4].Data},
        {"ifli", EditMode::Ifli, "ifli", files[5].Data},
        {"ifli2", EditMode::Ifli, "ifli2", files[6].Data},
    };
    for (const Case& c : cases) {
        DiskScreen screen;
        ASSERT_EQ(ScreenFromDisk(DiskFormat::Trd, disk, c.name, screen), "") << c.name;
        EXPECT_EQ(screen.Mode, c.mode) << c.name;
        EXPECT_EQ(screen.FileName, c.listed);
        EXPECT_EQ(screen.Bytes, c.bytes) << c.name;
        EXPECT_EQ(screen.Listing.Files.size(), files.size());
    }
}

TEST(DiskScreenTest, SaysWhyNoScreenIsTaken) {
    const Bytes disk = test::Trd(ScreenFiles());
    const Bytes noScreens = test::Scl({{"boot", 'B', 10, Bytes(100, 1)}});
    const Bytes noScreen = MakeHobeta("code", Bytes(100, 1));
    struct Case {
        DiskFormat format;
        const Bytes* bytes;
        const char* name;
        const char* reason;
    };
    const Case cases[] = {
        {DiskFormat::Trd, &disk, "nothere", "No file named 'nothere'"},
        {DiskFormat::Trd, &disk, "code", "'code.C' is not a screen"},
        {DiskFormat::Trd, &disk, "data.D", "'data.D' is not a screen"},
        {DiskFormat::Scl, &noScreens, "", "No screen in this SCL file"},
        {DiskFormat::Hobeta, &noScreen, "", "This Hobeta file holds no screen"},
    };
    for (const Case& c : cases) {
        DiskScreen screen;
        screen.FileName = "kept";
        EXPECT_NE(ScreenFromDisk(c.format, *c.bytes, c.name, screen).find(c.reason),
                  std::string::npos)
            << c.reason;
        EXPECT_EQ(screen.FileName, "kept");
    }
}

class DiskFilesTest : public ::testing::Test {
protected:
    std::string Path(const std::string& name) { return dir / name; }
    test::TempDir dir;
};

TEST_F(DiskFilesTest, AScreenWrittenToEachFormatReadsBack) {
    const Bytes screen = test::RandomBytes(6912, 11);
    const Bytes giga = test::RandomBytes(13824, 12);
    for (const char* name : {"new.trd", "new.scl", "pic.$c"}) {
        const std::string path = Path(name);
        ASSERT_TRUE(WriteScreenToDisk(path, "", screen)) << name;
        DiskScreen read;
        ASSERT_TRUE(ReadDiskScreen(path, "", read)) << name;
        EXPECT_EQ(read.Bytes, screen) << name;
        EXPECT_EQ(read.FileName, name[0] == 'n' ? "new" : "pic") << name;  // the file's own name
        EXPECT_TRUE(read.Listing.Warnings.empty()) << name;

        ASSERT_TRUE(WriteScreenToDisk(path, "second", giga)) << name;
        ASSERT_TRUE(ReadDiskScreen(path, "second", read)) << name;
        EXPECT_EQ(read.Mode, EditMode::Giga);
        EXPECT_EQ(read.Bytes, giga) << name;
    }
    TrdosListing listing;
    ASSERT_TRUE(ReadDiskListing(Path("new.trd"), listing));
    EXPECT_EQ(listing.Files.size(), 2u);
}

TEST_F(DiskFilesTest, AWriteNamesTheFileAsAReadDoes) {
    // A name with a Spectrum keyword in it is listed, and named, with '_' for it.
    const std::vector<DiskFile> files = {{"boot", 'B', 10, Bytes(300, 1)},
                                         {"pic", 'C', 16384, Bytes(6912, 2)},
                                         {"a\xC5z", 'C', 16384, Bytes(6912, 3)}};
    const std::pair<const char*, std::size_t> cases[] = {{"PIC.C", 1}, {"a_z", 2}};
    for (const auto& [name, replaced] : cases) {
        const std::string path = Path("pics.trd");
        test::WriteBytes(path, test::Trd(files));
        const Bytes screen = test::RandomBytes(6912, 4);
        ASSERT_TRUE(WriteScreenToDisk(path, name, screen)) << name;
        auto expected = files;
        expected[replaced].Data = screen;
        EXPECT_EQ(test::ReadBytes(path), test::Trd(expected)) << name;
    }
}

TEST_F(DiskFilesTest, AFileThatIsNoDiskIsRefusedAndLeftAlone) {
    const Bytes garbage = test::RandomBytes(4000, 13);
    test::WriteBytes(Path("bad.trd"), garbage);
    test::WriteBytes(Path("bad.scl"), garbage);
    for (const char* name : {"bad.trd", "bad.scl"}) {
        const IoStatus written = WriteScreenToDisk(Path(name), "pic", Bytes(6912, 1));
        EXPECT_FALSE(written);
        EXPECT_EQ(written.path, Path(name));
        EXPECT_EQ(test::ReadBytes(Path(name)), garbage);
        DiskScreen screen;
        EXPECT_FALSE(ReadDiskScreen(Path(name), "", screen));
    }
    DiskScreen screen;
    const IoStatus missing = ReadDiskScreen(Path("none.trd"), "", screen);
    EXPECT_EQ(missing.reason, "File not found");
    EXPECT_NE(ReadDiskScreen(Path("pic.scr"), "", screen).reason.find("Not a TR-DOS"),
              std::string::npos);
}

}  // namespace
}  // namespace qm
