#include <gtest/gtest.h>

#include "core/formats/palette_drop.h"
#include "core/formats/screen_kinds.h"
#include "core/render/picture_render.h"
#include "core/screen/screen_address.h"
#include "editor_access.h"
#include "editor_fixture.h"

namespace qm {
namespace {

using UlaPlusEditorTest = test::EditorTest;

constexpr std::size_t PaletteAt = 6912;  // the palette follows the screen in the file
constexpr std::size_t AttributesAt = 6144;

// Every cell in another table, ink and paper, every palette entry a different colour, the left
// half of each cell's bytes ink and the right half paper.
SpectrumPicture TablesPicture() {
    SpectrumPicture p = BlankPicture(ScreenKind::UlaPlus);
    for (std::size_t i = 0; i < p.UlaPalette.size(); ++i) p.UlaPalette[i] = std::uint8_t(i * 4 + 3);
    for (std::size_t i = 0; i < p.Attributes[0].size(); ++i)
        p.Attributes[0][i] = std::uint8_t(i * 37 % 256);
    p.Bitmaps[0].fill(0xF0);
    return p;
}

// The colour the ULAplus palette gives a pixel, counted out here: table flash * 2 + bright, ink
// its first 8 entries, paper the next 8.
TColor ExpectedColour(const SpectrumPicture& p, int attribute, bool ink) {
    const int table = (attribute >> 7) * 2 + ((attribute >> 6) & 1);
    const int entry = ink ? (attribute & 7) : 8 + ((attribute >> 3) & 7);
    return UlaPlusColour(p.UlaPalette[table * 16 + entry]);
}

class LoadedUlaPlusTest : public UlaPlusEditorTest {
protected:
    void SetUp() override {
        UlaPlusEditorTest::SetUp();
        original = WritePicture(picture);
        test::WriteBytes(dir / "tables.scr", original);
        ASSERT_TRUE(e->LoadScreen(dir / "tables.scr"));
        ASSERT_EQ(e->Mode(), EditMode::UlaPlus);
    }
    SpectrumPicture picture = TablesPicture();
    test::Bytes original;
};

// A 6976-byte .scr opens in the ULAplus mode from Normal and is saved back byte for byte: the
// flash bits, which choose the tables, and the palette included.
TEST_F(UlaPlusEditorTest, ARandomFileOpensInTheModeAndSavesBackByteForByte) {
    const test::Bytes bytes = test::RandomBytes(6976, 7);
    test::WriteBytes(dir / "a.scr", bytes);
    ASSERT_EQ(e->Mode(), EditMode::Normal);
    ASSERT_TRUE(e->LoadScreen(dir / "a.scr"));
    EXPECT_EQ(e->Mode(), EditMode::UlaPlus);
    EXPECT_FALSE(e->IsModified(EditMode::UlaPlus));
    EXPECT_EQ(Saved(dir / "b.scr"), bytes);
}

// Both views show every cell's ink and paper in the palette's colours of its table.
TEST_F(LoadedUlaPlusTest, EveryViewPixelTakesItsColourFromThePalette) {
    for (int row = 0; row < 24; ++row) {
        for (int col = 0; col < 32; ++col) {
            const int a = picture.Attributes[0][row * 32 + col];
            const int x = col * 8, y = row * 8 + 3;
            ASSERT_EQ(e->EditView().ColourAt(x, y), ExpectedColour(picture, a, true)) << col << "," << row;
            ASSERT_EQ(e->PreviewView().ColourAt(x, y), ExpectedColour(picture, a, true));
            ASSERT_EQ(e->EditView().ColourAt(x + 4, y), ExpectedColour(picture, a, false));
            ASSERT_EQ(e->PreviewView().ColourAt(x + 4, y), ExpectedColour(picture, a, false));
        }
    }
}

// A plot gives its cell the pen's ink, paper and table (flash * 2 + bright), and the pixel shows
// the palette's colour of that table; with the bright "T" the cell keeps its table.
TEST_F(LoadedUlaPlusTest, APlottedPixelTakesThePensTable) {
    e->SetInk(PenId::UlaPlus, 3);
    e->SetPaper(PenId::UlaPlus, 5);
    for (int table = 0; table < 4; ++table) {
        SCOPED_TRACE(table);
        Pen& pen = PenOf(e, PenId::UlaPlus);
        if (pen.Flash != table >> 1) e->TogglePen(PenId::UlaPlus, PenSwitch::Flash);
        pen.Bright = table & 1;
        ASSERT_EQ(pen.Table(), table);
        const int x = 4 + 8 * table, y = 20;  // a paper pixel of cell (table, 2)
        Click(x, y);
        const int attribute = table << 6 | 5 << 3 | 3;
        EXPECT_EQ(Saved(dir / "drawn.scr")[AttributesAt + 2 * 32 + table], attribute);
        EXPECT_EQ(e->EditView().ColourAt(x, y), UlaPlusColour(picture.UlaPalette[table * 16 + 3]));
        EXPECT_EQ(e->EditView().ColourAt(x + 1, y), UlaPlusColour(picture.UlaPalette[table * 16 + 8 + 5]));
    }
    PenOf(e, PenId::UlaPlus).BrightTransp = 1;
    const std::uint8_t kept = picture.Attributes[0][5 * 32 + 9];
    Click(9 * 8 + 6, 5 * 8);
    EXPECT_EQ(Saved(dir / "kept.scr")[AttributesAt + 5 * 32 + 9], (kept & 0xC0) | 5 << 3 | 3);
}

// A palette entry changed is one undo step: the file's byte and the pixels that show it change,
// Undo brings back every byte as it was and Redo the edit.
TEST_F(LoadedUlaPlusTest, APaletteEditIsOneUndoStep) {
    const int a = picture.Attributes[0][0];
    const int entry = ((a >> 7) * 2 + ((a >> 6) & 1)) * 16 + (a & 7);  // cell 0's ink
    const std::uint8_t grb = 0xE1;
    ASSERT_NE(picture.UlaPalette[entry], grb);
    const int steps = e->UndoCount();
    e->SetUlaPlusEntry(entry, grb);
    EXPECT_EQ(e->UndoCount(), steps + 1);
    EXPECT_EQ(e->UlaPlusPalette()[entry], grb);
    EXPECT_EQ(e->EditView().ColourAt(0, 0), UlaPlusColour(grb));
    EXPECT_EQ(e->PreviewView().ColourAt(0, 0), UlaPlusColour(grb));
    EXPECT_TRUE(e->IsModified(EditMode::UlaPlus));
    test::Bytes edited = original;
    edited[PaletteAt + entry] = grb;
    EXPECT_EQ(Saved(dir / "edited.scr"), edited);

    e->Undo();
    EXPECT_EQ(e->EditView().ColourAt(0, 0), ExpectedColour(picture, a, true));
    EXPECT_EQ(Saved(dir / "undone.scr"), original);
    e->Redo();
    EXPECT_EQ(e->EditView().ColourAt(0, 0), UlaPlusColour(grb));
    EXPECT_EQ(Saved(dir / "redone.scr"), edited);

    e->SetUlaPlusEntry(entry, grb);  // the same colour again changes nothing
    EXPECT_EQ(e->UndoCount(), steps + 1);
}

// New empties every cell in the pen's colours and table and gives the standard colours back to
// the palette; Undo brings the picture back.
TEST_F(LoadedUlaPlusTest, NewEmptiesInThePensTableWithTheStandardPalette) {
    Pen& pen = PenOf(e, PenId::UlaPlus);
    pen.Flash = 1, pen.Bright = 0, pen.Ink = 4, pen.Paper = 1;
    e->NewDocument(true);
    const ReadResult read = ReadPicture(Saved(dir / "new.scr"), ScreenKind::UlaPlus);
    ASSERT_TRUE(read.Picture) << read.Error;
    for (const std::uint8_t a : read.Picture->Attributes[0]) ASSERT_EQ(a, 0x80 | 1 << 3 | 4);
    for (const std::uint8_t b : read.Picture->Bitmaps[0]) ASSERT_EQ(b, 0);
    EXPECT_EQ(read.Picture->UlaPalette, StandardUlaPalette(DefaultPalette()));
    e->Undo();
    EXPECT_EQ(Saved(dir / "undone.scr"), original);
}

// Saved without its palette, the picture is the plain screen it begins with; the document keeps
// its name and what it had unsaved. A write that fails says so and writes nothing.
TEST_F(LoadedUlaPlusTest, SavingWithoutThePaletteWritesThePlainScreen) {
    Click(0, 0);
    ASSERT_TRUE(e->SaveWithoutPalette(dir / "plain.scr"));
    const test::Bytes plain = test::ReadBytes(dir / "plain.scr");
    const test::Bytes whole = Saved(dir / "whole.scr");
    EXPECT_EQ(plain, test::Bytes(whole.begin(), whole.begin() + PaletteAt));

    Click(100, 100);
    const std::string name = e->DocumentName();
    ASSERT_TRUE(e->SaveWithoutPalette(dir / "plain2.scr"));
    EXPECT_EQ(e->DocumentName(), name);
    EXPECT_TRUE(e->IsModified(EditMode::UlaPlus));

    e->TakeChanges();
    EXPECT_FALSE(e->SaveWithoutPalette(dir / "missing/plain.scr"));
    const EditorChanges changes = e->TakeChanges();
    ASSERT_EQ(changes.Messages.size(), 1u);
    EXPECT_NE(changes.Messages[0].find("missing/plain.scr"), std::string::npos);
}

// Which saves leave the palette behind: a plain screen's entry of the dialog, or a name only a
// plain screen goes into; never the mode's own file, never another mode's save.
TEST(PaletteDropTest, TheSavesThatLeaveThePaletteBehind) {
    struct Case {
        EditMode Mode;
        const char* Path;
        int Entry;
        bool Drops;
    };
    const Case cases[] = {
        {EditMode::UlaPlus, "a.scr", 0, false},  {EditMode::UlaPlus, "a.scr", 1, true},
        {EditMode::UlaPlus, "a.tap", 0, true},   {EditMode::UlaPlus, "a.png", 0, false},
        {EditMode::UlaPlus, "a.mlt", 0, false},  {EditMode::Normal, "a.scr", 1, false},
        {EditMode::Normal, "a.tap", 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SaveDropsPalette(c.Mode, c.Path, c.Entry), c.Drops) << c.Path << " " << c.Entry;
    EXPECT_EQ(SaveFilterWithPlainScreen(EditMode::UlaPlus),
              "ZX Spectrum ULAplus screen file (*.scr)|*.scr|" +
                  SaveFilterWithPlainScreen(EditMode::Normal));
}

// Convert from Normal: the screen goes into the palette unchanged as seen. Back into Normal it
// goes through the colour conversion, one undo step. "Colour" import replaces the picture with
// its palette, one undo step.
TEST_F(LoadedUlaPlusTest, ConvertAndImportCarryThePalette) {
    ScreenImage screen{};
    for (std::size_t i = 0; i < screen.Bitmap.size(); ++i) screen.Bitmap[i] = std::uint8_t(i * 7);
    for (std::size_t i = 0; i < screen.Attributes.size(); ++i)
        screen.Attributes[i] = std::uint8_t(i % 128);
    test::WriteBytes(dir / "n.scr", test::BytesOf(screen));
    ASSERT_TRUE(e->LoadScreen(dir / "n.scr"));
    ASSERT_EQ(e->Mode(), EditMode::Normal);
    e->SetEditMode(EditMode::UlaPlus);
    e->ConvertFrom(EditMode::Normal);
    const ReadResult widened = ReadPicture(Saved(dir / "wide.scr"), ScreenKind::UlaPlus);
    ASSERT_TRUE(widened.Picture);
    const ViewPicture& view = e->EditView();
    const std::vector<TColor> seen = SeenColours(*widened.Picture, e->Palette());
    for (int i = 0; i < ScreenPixels; ++i) ASSERT_EQ(view.Pixels[i], ToViewPixel(seen[i])) << i;

    e->Undo();
    EXPECT_EQ(Saved(dir / "back.scr"), original);
    e->SetEditMode(EditMode::Normal);
    const int steps = e->UndoCount();
    e->ConvertFrom(EditMode::UlaPlus);
    EXPECT_EQ(e->UndoCount(), steps + 1);

    SpectrumPicture imported = TablesPicture();
    imported.UlaPalette.fill(0x1C);
    e->ApplyKindImport(imported);
    EXPECT_EQ(e->Mode(), EditMode::UlaPlus);
    EXPECT_EQ(e->UlaPlusPalette(), imported.UlaPalette);
    e->Undo();
    EXPECT_EQ(Saved(dir / "unimported.scr"), original);
}

}  // namespace
}  // namespace qm
