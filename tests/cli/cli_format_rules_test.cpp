#include <gtest/gtest.h>

#include <string>

#include "cli/cli_screen_input.h"

namespace qm::cli {
namespace {

// What the command line makes of each input's name: the format's name and words as `info`
// prints them, the mode it is read in and how it is read.
TEST(CliFormatRulesTest, EachExtensionIsReadAsItsFormat) {
    const struct {
        const char* path;
        const char* name;
        EditMode mode;
        const char* description;
        bool container, snapshot, disk;
    } cases[] = {
        {"a.scr", "scr", EditMode::Normal, "ZX Spectrum screen", false, false, false},
        {"A.SCR", "scr", EditMode::Normal, "ZX Spectrum screen", false, false, false},
        {"a.gsc", "gsc", EditMode::Giga, "GigaScreen", false, false, false},
        {"a.lce", "lce", EditMode::Giga, "GigaScreen", false, false, false},
        {"a.icr", "icr", EditMode::Ifli, "IFLI", false, false, false},
        {"a.fcr", "fcr", EditMode::Flash, "FlashColor", false, false, false},
        {"a.tap", "tap", EditMode::Normal, "ZX Spectrum tape", true, false, false},
        {"a.tzx", "tzx", EditMode::Normal, "ZX Spectrum tape", true, false, false},
        {"a.pzx", "pzx", EditMode::Normal, "ZX Spectrum tape", true, false, false},
        {"a.sna", "sna", EditMode::Normal, "ZX Spectrum snapshot", true, true, false},
        {"a.z80", "z80", EditMode::Normal, "ZX Spectrum snapshot", true, true, false},
        {"a.szx", "szx", EditMode::Normal, "ZX Spectrum snapshot", true, true, false},
        {"a.sp", "sp", EditMode::Normal, "ZX Spectrum snapshot", true, true, false},
        {"a.snp", "snp", EditMode::Normal, "ZX Spectrum snapshot", true, true, false},
        {"a.zxs", "zxs", EditMode::Normal, "ZX Spectrum snapshot", true, true, false},
        {"a.rzx", "rzx", EditMode::Normal, "ZX Spectrum input recording", true, true, false},
        {"a.trd", "trd", EditMode::Normal, "TR-DOS disk image", false, false, true},
        {"a.scl", "scl", EditMode::Normal, "SCL file", false, false, true},
        {"a.$c", "hobeta", EditMode::Normal, "Hobeta file", false, false, true},
        {"a.$B", "hobeta", EditMode::Normal, "Hobeta file", false, false, true},
        // A name that is the extension alone is a screen file, never a tape.
        {"dir/.scr", "scr", EditMode::Normal, "ZX Spectrum screen", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::string error;
        const auto format = FormatOf(c.path, "", error);
        ASSERT_TRUE(format) << error;
        EXPECT_EQ(format->Name, c.name);
        EXPECT_EQ(format->Mode, c.mode);
        EXPECT_STREQ(format->Description, c.description);
        EXPECT_EQ(format->Container, c.container);
        EXPECT_EQ(format->Snapshot, c.snapshot);
        EXPECT_EQ(format->Disk, c.disk);
    }
}

TEST(CliFormatRulesTest, FormatOptionNamesTheScreenFilesOnly) {
    std::string error;
    for (const char* name : {"scr", "gsc", "lce", "icr"}) {
        const auto format = FormatOf("a.tap", name, error);
        ASSERT_TRUE(format) << name;
        EXPECT_EQ(format->Name, name);
        EXPECT_FALSE(format->Container);
    }
    for (const char* name : {"fcr", "tap", "hobeta", "SCR"}) {
        error.clear();
        EXPECT_FALSE(FormatOf("a.scr", name, error)) << name;
        EXPECT_EQ(error, "unknown format '" + std::string(name) + "' (scr, gsc, lce or icr)");
    }
    for (const char* path : {"a.bmp", "a", "dir/.tap", "a.scr.bak"}) {
        error.clear();
        EXPECT_FALSE(FormatOf(path, "", error)) << path;
        EXPECT_EQ(error, "cannot tell the format of " + std::string(path) +
                             " from its name; give --format");
    }
}

// Commands that read Normal screens only take any other name as a .scr.
TEST(CliFormatRulesTest, NormalFormatOfAnyOtherNameIsAScreen) {
    EXPECT_EQ(NormalFormatOf("a.gsc").Name, "scr");
    EXPECT_STREQ(NormalFormatOf("a.gsc").Description, "ZX Spectrum screen");
    EXPECT_EQ(NormalFormatOf("a.z80").Name, "z80");
    EXPECT_TRUE(NormalFormatOf("a.z80").Snapshot);
    EXPECT_EQ(NormalFormatOf("a.$c").Name, "hobeta");
    EXPECT_TRUE(NormalFormatOf("a.$c").Disk);
}

}  // namespace
}  // namespace qm::cli
