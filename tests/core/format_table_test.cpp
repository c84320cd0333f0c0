#include "core/formats/format_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

#include "core/formats/desktop_types.h"
#include "core/formats/file_filters.h"
#include "core/formats/file_kinds.h"
#include "editor_fixture.h"

namespace qm {
namespace {

// The dialogs' filters, made from the table, are the ones they have always shown, to the byte
// ("Specrum" included).
TEST(FormatTableTest, FiltersAreTheOnesTheDialogsHaveAlwaysShown) {
    const std::string diskLoad = "TR-DOS disks (*.trd,*.scl,*.$c)|*.trd;*.TRD;*.scl;*.SCL;*.$?";
    const std::string diskSave =
        "TR-DOS disk image (*.trd)|*.trd|SCL file (*.scl)|*.scl|Hobeta file (*.$c)|*.$c";
    const struct {
        EditMode mode;
        std::string load, save, documentLoad, documentSave;
    } cases[] = {
        {EditMode::Normal, "ZX Specrum screen files (*.scr)|*.scr;*.SCR|All files|*.*",
         "ZX Spectrum screen file (*.scr)|*.scr",
         "ZX Spectrum screens, tapes, snapshots and disks "
         "(*.scr,*.tap,*.tzx,*.pzx,*.sna,*.z80,*.szx,*.sp,*.snp,*.zxs,*.rzx,*.trd,*.scl,*.$c)|"
         "*.scr;*.SCR;*.tap;*.TAP;*.tzx;*.TZX;*.pzx;*.PZX;*.sna;*.SNA;*.z80;*.Z80;*.szx;*.SZX;"
         "*.sp;*.SP;*.snp;*.SNP;*.zxs;*.ZXS;*.rzx;*.RZX;*.trd;*.TRD;*.scl;*.SCL;*.$?|"
         "ZX Specrum screen files (*.scr)|*.scr;*.SCR|"
         "ZX Spectrum tapes (*.tap,*.tzx,*.pzx)|*.tap;*.TAP;*.tzx;*.TZX;*.pzx;*.PZX|"
         "ZX Spectrum snapshots (*.sna,*.z80,*.szx,*.sp,*.snp,*.zxs)|*.sna;*.SNA;*.z80;*.Z80;"
         "*.szx;*.SZX;*.sp;*.SP;*.snp;*.SNP;*.zxs;*.ZXS|"
         "ZX Spectrum input recordings (*.rzx)|*.rzx;*.RZX|" +
             diskLoad + "|All files|*.*",
         "ZX Spectrum screen file (*.scr)|*.scr|ZX Spectrum tape (*.tap)|*.tap|" + diskSave},
        {EditMode::Giga,
         "ZX Specrum GigaScreen files (*.gsc,*.lce,*.img)|*.gsc;*.GSC;*.lce;*.LCE;*.img;*.IMG|"
         "All files|*.*",
         "ZX Spectrum GigaScreen file (*.gsc)|*.gsc|ZX Spectrum GigaScreen file (*.img)|*.img",
         "ZX Specrum GigaScreen files (*.gsc,*.lce,*.img)|*.gsc;*.GSC;*.lce;*.LCE;*.img;*.IMG|" +
             diskLoad + "|All files|*.*",
         "ZX Spectrum GigaScreen file (*.gsc)|*.gsc|ZX Spectrum GigaScreen file (*.img)|*.img|" +
             diskSave},
        {EditMode::Flash, "ZX Specrum FlashColor screen files (*.fcr)|*.fcr;*.FCR|All files|*.*",
         "ZX Spectrum FlashColor screen file (*.fcr)|*.fcr",
         "ZX Specrum FlashColor screen files (*.fcr)|*.fcr;*.FCR|All files|*.*",
         "ZX Spectrum FlashColor screen file (*.fcr)|*.fcr"},
        {EditMode::Ifli, "ZX Specrum IFLI screen files (*.icr)|*.icr;*.ICR|All files|*.*",
         "ZX Spectrum IFLI screen file (*.icr)|*.icr",
         "ZX Specrum IFLI screen files (*.icr)|*.icr;*.ICR|" + diskLoad + "|All files|*.*",
         "ZX Spectrum IFLI screen file (*.icr)|*.icr|" + diskSave},
        {EditMode::MultiGiga8x2,
         "ZX Spectrum MultiGigaScreen 8×2 files (*.mg2)|*.mg2;*.MG2|All files|*.*",
         "ZX Spectrum MultiGigaScreen 8×2 file (*.mg2)|*.mg2",
         "ZX Spectrum MultiGigaScreen 8×2 files (*.mg2)|*.mg2;*.MG2|All files|*.*",
         "ZX Spectrum MultiGigaScreen 8×2 file (*.mg2)|*.mg2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ModeName(c.mode));
        EXPECT_EQ(LoadFilterOf(c.mode), c.load);
        EXPECT_EQ(SaveFilterOf(c.mode), c.save);
        EXPECT_EQ(DocumentLoadFilterOf(c.mode), c.documentLoad);
        EXPECT_EQ(DocumentSaveFilterOf(c.mode), c.documentSave);
    }
}

// A row is all a file kind needs: each extension once, and each kind the program opens has what
// every list made from the table asks of it.
TEST(FormatTableTest, EveryRowHasWhatItsListsNeed) {
    std::set<std::string> extensions;
    for (const FileKind& k : FileKinds()) {
        const std::string extension(k.Extension);
        SCOPED_TRACE(extension);
        ASSERT_GE(extension.size(), 2u);
        EXPECT_EQ(extension[0], '.');
        for (const char c : extension) EXPECT_EQ(c, std::tolower(static_cast<unsigned char>(c)));
        EXPECT_TRUE(extensions.insert(extension).second) << "listed twice";
        EXPECT_EQ(k.Container.has_value(), k.Kind == FormatKind::Container);
        EXPECT_EQ(k.Disk.has_value(), k.Kind == FormatKind::Disk);
        bool written = false;
        for (const EditMode mode : AllEditModes)
            written |= k.RouteOf(DocumentOf(mode)) != WriteRoute::Refused;
        if (written || k.SaveOffered || k.Kind == FormatKind::Picture) {
            EXPECT_TRUE(k.Description);
        }
        if (k.Kind == FormatKind::Picture) {
            EXPECT_FALSE(k.LoadEntry);
            EXPECT_FALSE(k.MimeType);
            continue;
        }
        EXPECT_TRUE(k.LoadEntry);
        ASSERT_TRUE(k.LoadPatterns);
        EXPECT_NE(std::string(k.LoadPatterns).find('*'), std::string::npos);
        EXPECT_TRUE(k.CommandDescription);
        ASSERT_TRUE(k.MimeType);
        EXPECT_FALSE(GlobsOf(k.MimeType).empty());
        EXPECT_TRUE(std::any_of(AllEditModes.begin(), AllEditModes.end(), [&](EditMode m) {
            return k.ReadInto(m);
        })) << "no mode reads it";
    }
}

// The tape, snapshot and disk lookups find the rows that name their extensions.
TEST(FormatTableTest, ContainerAndDiskRowsAreFoundByTheirExtensions) {
    for (const FileKind& k : FileKinds()) {
        const std::string path = "/d/game" + std::string(k.Extension);
        SCOPED_TRACE(path);
        EXPECT_EQ(ScreenContainerOf(path), k.Container);
        EXPECT_EQ(DiskFormatOf(path), k.Disk);
        if (k.Container) {
            EXPECT_EQ(&FileKindOf(*k.Container), &k);
        }
        if (k.Disk) {
            EXPECT_EQ(&FileKindOf(*k.Disk), &k);
        }
    }
}

// Tapes and snapshots that Save and the command line do not write are refused as kinds they do
// not know, as they always were; the known ones by the name of their kind.
TEST(FormatTableTest, WritersRefuseTheKindsTheyDoNotKnowAsUnknown) {
    const std::string written = "import writes .scr, .tap, .tzx, .sna or .z80";
    EXPECT_EQ(PlanOutput("a.pzx", OutputContent::Screen, "import").Refusal,
              "a.pzx: not a kind of file import writes (.scr, .tap, .tzx, .sna or .z80)");
    EXPECT_EQ(PlanOutput("a.rzx", OutputContent::Screen, "import").Refusal,
              "a.rzx: not a kind of file import writes (.scr, .tap, .tzx, .sna or .z80)");
    EXPECT_EQ(PlanOutput("a.gsc", OutputContent::Screen, "import").Refusal,
              "a.gsc: ZX Spectrum GigaScreen file; " + written);
    EXPECT_EQ(SaveNameOf("/d/game.pzx", EditMode::Normal), "/d/game.pzx");
}

TEST(FormatTableTest, DesktopTemplatesAreFilledFromTheTable) {
    std::string error;
    const std::string types = FillDesktopTemplate("[Entry]\nMimeType=@MIME_TYPES@\n", error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(
        types.rfind("[Entry]\nMimeType=image/x-zx-spectrum-screen;image/x-zx-spectrum-gigascreen;",
                    0),
        0u)
        << types;
    EXPECT_TRUE(types.ends_with(";application/x-zx-spectrum-hobeta;\n")) << types;

    // A mime package: one element per type, its globs where the mark is.
    std::string package = "<mime-info>\n";
    for (const std::string_view type : MimeTypesOpened())
        package +=
            "  <mime-type type=\"" + std::string(type) + "\">\n    @GLOBS@\n  </mime-type>\n";
    package += "</mime-info>";
    const std::string filled = FillDesktopTemplate(package, error);
    EXPECT_EQ(error, "");
    EXPECT_NE(filled.find("  <mime-type type=\"image/x-zx-spectrum-gigascreen\">\n"
                          "    <glob pattern=\"*.gsc\"/>\n    <glob pattern=\"*.lce\"/>\n"
                          "  </mime-type>\n"),
              std::string::npos)
        << filled;
    EXPECT_NE(filled.find("    <glob pattern=\"*.$c\"/>\n    <glob pattern=\"*.$b\"/>\n"
                          "    <glob pattern=\"*.$d\"/>\n"),
              std::string::npos);
    EXPECT_TRUE(filled.ends_with("</mime-type>\n</mime-info>"));

    // The template and the table must agree: a type the table lacks, one the template lacks, a
    // mark outside any type.
    const struct {
        std::string text;
        const char* error;
    } broken[] = {
        {package + "\n<mime-type type=\"image/x-other\">\n@GLOBS@\n</mime-type>",
         "the template's type image/x-other is not one the program opens"},
        {package.substr(0, package.find("  <mime-type type=\"image/x-zx-spectrum-ifli\">")),
         "the template has no element for image/x-zx-spectrum-ifli"},
        {package + "\n@GLOBS@\n", "the template's @GLOBS@ is not the one of a type"},
    };
    for (const auto& b : broken) {
        error.clear();
        EXPECT_EQ(FillDesktopTemplate(b.text, error), "");
        EXPECT_EQ(error, b.error);
    }
}

using FormatTableEditorTest = test::EditorTest;

// Opening a file at start names every kind the editor opens when the name is none of them.
TEST_F(FormatTableEditorTest, OpenAtStartNamesTheKindsItOpens) {
    EXPECT_FALSE(e->OpenAtStart("x.bmp"));
    const EditorChanges changes = e->TakeChanges();
    ASSERT_EQ(changes.Messages.size(), 1u);
    EXPECT_EQ(changes.Messages[0],
              "x.bmp: Not a picture this program reads (.scr, .gsc, .lce, .img, .icr, .fcr, .mlt, "
              ".mc, .ifl, .mg1, .mg2, .mg4, .mg8, .bsc, .bmc4, .atr, .53c, .tap, .tzx, .pzx, .sna, "
              ".z80, .szx, .sp, .snp, .zxs, .rzx, .trd, .scl, .$c)");
}

}  // namespace
}  // namespace qm
