#include <gtest/gtest.h>

#include <filesystem>

#include "core/formats/screen_kinds.h"
#include "core/render/picture_render.h"
#include "core/screen/screen_address.h"
#include "editor_access.h"
#include "editor_fixture.h"

namespace qm {
namespace {

using MulticolourEditorTest = test::EditorTest;

struct MulticolourMode {
    EditMode Mode;
    PenId Pen;
    ScreenKind Kind;
    const char* File;
};
constexpr MulticolourMode Modes[] = {
    {EditMode::Multicolour8x1, PenId::Multicolour8x1, ScreenKind::Multicolour8x1, "a.mlt"},
    {EditMode::Multicolour8x2, PenId::Multicolour8x2, ScreenKind::Multicolour8x2, "a.ifl"},
    {EditMode::Multicolour8x4, PenId::Multicolour8x4, ScreenKind::Multicolour8x4, "b.ifl"},
};

// A picture drawn in bands, as pictures are, so the layout it is written in can be told.
SpectrumPicture BandedPicture(ScreenKind kind, MulticolourLayout layout) {
    SpectrumPicture p = BlankPicture(kind);
    p.Layout = layout;
    for (int y = 0; y < ScreenHeight; ++y)
        for (int c = 0; c < CellColumns; ++c)
            p.Bitmaps[0][BitmapIndex(c * 8, y)] = std::uint8_t(y / 24 % 2 ? 0xF0 : 0x0F);
    const int h = RowOf(kind).CellHeight;
    for (std::size_t i = 0; i < p.Attributes[0].size(); ++i) {
        const int y = static_cast<int>(i / CellColumns) * h, c = static_cast<int>(i % CellColumns);
        p.Attributes[0][i] = std::uint8_t(8 * (y / 24 % 8) + (c / 4 + y / 40) % 8);
    }
    return p;
}

std::string Extension(const MulticolourMode& m) {
    return std::filesystem::path(m.File).extension().string();
}

// Open a file of each multicolour kind (in whichever mode is current: an .ifl's size says which
// of its kinds it is), plot one pixel and save: exactly that pixel's bit and the attribute of its
// 8 x h cell change, in the layout the file was read in.
TEST_F(MulticolourEditorTest, APlotChangesItsBitAndItsCellsAttributeInTheFilesOwnLayout) {
    for (const MulticolourMode& m : Modes) {
        for (const auto layout : {MulticolourLayout::Linear, MulticolourLayout::ScreenOrder}) {
            if (m.Kind != ScreenKind::Multicolour8x1 && layout != MulticolourLayout::Linear)
                continue;
            SCOPED_TRACE(::testing::Message() << m.File << " layout " << LayoutName(layout));
            const SpectrumPicture picture = BandedPicture(m.Kind, layout);
            const test::Bytes before = WritePicture(picture);
            test::WriteBytes(dir / m.File, before);
            e->SetEditMode(EditMode::Multicolour8x2);
            ASSERT_TRUE(e->LoadScreen(dir / m.File));
            ASSERT_EQ(e->Mode(), m.Mode);
            e->SetInk(m.Pen, 2);
            e->SetPaper(m.Pen, 6);
            const int x = 100, y = 77;  // a paper pixel: its band's bytes are 0x0F or 0xF0
            Click(x, y);
            ASSERT_EQ(SpaceOf(e).Document(m.Mode).Planes[0].PixelPlane[y * 256 + x], 1);
            const ReadResult read = ReadPicture(Saved(dir / ("out" + Extension(m))), m.Kind, layout);
            ASSERT_TRUE(read.Picture) << read.Error;
            const SpectrumPicture& after = *read.Picture;
            int bits = 0, attributes = 0;
            for (int i = 0; i < 6144; ++i)
                bits += __builtin_popcount(after.Bitmaps[0][i] ^ picture.Bitmaps[0][i]);
            for (std::size_t i = 0; i < after.Attributes[0].size(); ++i)
                attributes += after.Attributes[0][i] != picture.Attributes[0][i];
            EXPECT_EQ(bits, 1);
            EXPECT_EQ(attributes, 1);
            EXPECT_EQ(after.Attributes[0][CellIndex(x, y, RowOf(m.Kind).CellHeight)], 6 << 3 | 2);
            EXPECT_EQ(SpaceOf(e).Document(m.Mode).Layout(), layout);
        }
    }
}

// New empties the picture in the pen's colours, one undo step that Undo takes back.
TEST_F(MulticolourEditorTest, NewClearsEveryCellToThePenAndUndoes) {
    for (const MulticolourMode& m : Modes) {
        SCOPED_TRACE(m.File);
        e->SetEditMode(m.Mode);
        Click(10, 10);
        const test::Bytes drawn = Saved(dir / ("drawn" + Extension(m)));
        e->SetInk(m.Pen, 5);
        e->SetPaper(m.Pen, 1);
        e->NewDocument(true);
        const ReadResult cleared = ReadPicture(Saved(dir / ("new" + Extension(m))), m.Kind);
        ASSERT_TRUE(cleared.Picture);
        for (const std::uint8_t a : cleared.Picture->Attributes[0]) ASSERT_EQ(a, 1 << 3 | 5);
        for (const std::uint8_t b : cleared.Picture->Bitmaps[0]) ASSERT_EQ(b, 0);
        e->Undo();
        EXPECT_EQ(Saved(dir / ("undone" + Extension(m))), drawn);
    }
}

// A .scr is a standard screen, or multicolour 8×1 when it is 12288 bytes long: Load screen in
// Normal mode opens it in the mode that holds it, and Save writes it back unchanged.
TEST_F(MulticolourEditorTest, ALongScrOpensAsMulticolour) {
    const test::Bytes bytes = WritePicture(BandedPicture(ScreenKind::Multicolour8x1,
                                                         MulticolourLayout::ScreenOrder));
    test::WriteBytes(dir / "tall.scr", bytes);
    ASSERT_EQ(e->Mode(), EditMode::Normal);
    ASSERT_TRUE(e->LoadScreen(dir / "tall.scr"));
    EXPECT_EQ(e->Mode(), EditMode::Multicolour8x1);
    EXPECT_EQ(Saved(dir / "again.scr"), bytes);
}

// A "Colour" import made at a mode's cells replaces that mode's picture as one undo step, in the
// layout the document writes, and shows the mode.
TEST_F(MulticolourEditorTest, AnImportAtTheModesCellsReplacesItsPicture) {
    const test::Bytes tall = WritePicture(BandedPicture(ScreenKind::Multicolour8x1,
                                                        MulticolourLayout::ScreenOrder));
    test::WriteBytes(dir / "tall.mlt", tall);
    ASSERT_TRUE(e->LoadScreen(dir / "tall.mlt"));
    SpectrumPicture imported = BlankPicture(ScreenKind::Multicolour8x1);
    for (std::size_t i = 0; i < imported.Attributes[0].size(); ++i)
        imported.Attributes[0][i] = std::uint8_t(i % 64);
    imported.Bitmaps[0][100] = 0xA5;
    e->SetEditMode(EditMode::Normal);
    e->ApplyKindImport(imported);
    EXPECT_EQ(e->Mode(), EditMode::Multicolour8x1);
    const ReadResult read =
        ReadPicture(Saved(dir / "imported.mlt"), ScreenKind::Multicolour8x1,
                    MulticolourLayout::ScreenOrder);
    ASSERT_TRUE(read.Picture);
    EXPECT_EQ(read.Picture->Attributes, imported.Attributes);
    EXPECT_EQ(read.Picture->Bitmaps, imported.Bitmaps);
    e->Undo();
    EXPECT_EQ(Saved(dir / "undone.mlt"), tall);
}

// Mode › Convert from: a Normal screen goes into 8×1 unchanged as seen; an 8×1 picture comes back
// into Normal through the colour conversion, one undo step; IFLI is neither source nor target.
TEST_F(MulticolourEditorTest, ConvertFromAnotherModeWidensOrConverts) {
    ScreenImage screen{};
    for (std::size_t i = 0; i < screen.Bitmap.size(); ++i) screen.Bitmap[i] = std::uint8_t(i * 7);
    for (std::size_t i = 0; i < screen.Attributes.size(); ++i)
        screen.Attributes[i] = std::uint8_t(i % 128);
    test::WriteBytes(dir / "a.scr", test::BytesOf(screen));
    ASSERT_TRUE(e->LoadScreen(dir / "a.scr"));
    const test::Bytes normal = Saved(dir / "normal.scr");
    e->SetEditMode(EditMode::Multicolour8x1);
    e->ConvertFrom(EditMode::Normal);
    const ReadResult widened = ReadPicture(Saved(dir / "wide.mlt"), ScreenKind::Multicolour8x1,
                                           MulticolourLayout::Linear);
    ASSERT_TRUE(widened.Picture);
    EXPECT_EQ(SeenColours(*widened.Picture, e->Palette()),
              SeenColours(*ReadPicture(normal, ScreenKind::Standard).Picture, e->Palette()));

    e->SetEditMode(EditMode::Normal);
    Click(3, 3);
    const test::Bytes drawn = Saved(dir / "drawn.scr");
    const int steps = e->UndoCount();
    e->ConvertFrom(EditMode::Multicolour8x1);
    EXPECT_EQ(e->UndoCount(), steps + 1);
    EXPECT_NE(Saved(dir / "converted.scr"), drawn);
    e->Undo();
    EXPECT_EQ(Saved(dir / "back.scr"), drawn);

    EXPECT_FALSE(Editor::CanConvert(EditMode::Ifli));
    EXPECT_FALSE(Editor::CanConvert(EditMode::Flash));
}

}  // namespace
}  // namespace qm
