#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/formats/screen_kinds.h"
#include "core/render/border_render.h"
#include "editor_access.h"
#include "editor_fixture.h"

namespace qm {
namespace {

using BorderEditorTest = test::EditorTest;

struct KindMode {
    EditMode Mode;
    PenId Pen;
    ScreenKind Kind;
    const char* File;
};
constexpr KindMode Modes[] = {
    {EditMode::BorderScreen, PenId::BorderScreen, ScreenKind::Border, "a.bsc"},
    {EditMode::BorderMulticolour4, PenId::BorderMulticolour4, ScreenKind::BorderMulticolour4,
     "a.bmc4"},
    {EditMode::AttributesOnly, PenId::AttributesOnly, ScreenKind::AttributesOnly, "a.atr"},
};
constexpr std::size_t BorderStart = 6912;  // of a .bsc: after the bitmap and the attributes

std::string Extension(const KindMode& m) {
    return std::string(m.File).substr(1);
}

// Random bytes, the flash bits included, come back byte for byte from Load screen in whatever
// mode is current (the extension names the mode) and Save, a plot and an undo between.
TEST_F(BorderEditorTest, EveryKindRoundTripsByteForByte) {
    for (const KindMode& m : Modes) {
        SCOPED_TRACE(m.File);
        const std::string in = RandomFile(m.File, RowOf(m.Kind).FileSize, 40 + ModeIndex(m.Mode));
        e->SetEditMode(EditMode::Normal);
        ASSERT_TRUE(e->LoadScreen(in));
        ASSERT_EQ(e->Mode(), m.Mode);
        Click(30, 40);
        e->Undo();
        EXPECT_EQ(Saved(dir / ("out" + Extension(m))), test::ReadBytes(in));
    }
}

// A plot gives the pen's colours to exactly the attribute of its 8 x h cell; the pixel is set
// unless the kind's pixels are its fixed pattern; the border stays as it was.
TEST_F(BorderEditorTest, APlotChangesItsCellsAttributeOnly) {
    for (const KindMode& m : Modes) {
        SCOPED_TRACE(m.File);
        const std::string in = RandomFile(m.File, RowOf(m.Kind).FileSize, 50 + ModeIndex(m.Mode));
        const SpectrumPicture before = PictureIn(test::ReadBytes(in), m.Kind);
        ASSERT_TRUE(e->LoadScreen(in));
        e->SetInk(m.Pen, 2);
        e->SetPaper(m.Pen, 6);
        const int x = 101, y = 77;
        Click(x, y);
        const SpectrumPicture after = PictureIn(Saved(dir / ("out" + Extension(m))), m.Kind);
        const int cell = CellIndex(x, y, RowOf(m.Kind).CellHeight);
        int changed = 0;
        for (std::size_t i = 0; i < after.Attributes[0].size(); ++i)
            changed += after.Attributes[0][i] != before.Attributes[0][i];
        EXPECT_LE(changed, 1);
        EXPECT_EQ(after.Attributes[0][cell] & 0x7F, 6 << 3 | 2);
        EXPECT_EQ(after.Border, before.Border);
        const int pixel = SpaceOf(e).Document(m.Mode).Planes[0].PixelPlane[y * 256 + x];
        if (RowOf(m.Kind).FixedBitmap) {
            EXPECT_EQ(pixel, (y % 2 ? 0xAA : 0x55) >> (7 - x % 8) & 1);
        } else {
            EXPECT_EQ(pixel, 1);
            EXPECT_EQ(after.Bitmaps[0], [&] {
                auto bitmap = before.Bitmaps[0];
                bitmap[(y & 0xC0) << 5 | (y & 7) << 8 | (y & 0x38) << 2 | x / 8] |= 0x80 >> x % 8;
                return bitmap;
            }());
        }
    }
}

// New empties the picture in the pen's colours as one undo step; Undo brings the old one back.
TEST_F(BorderEditorTest, NewClearsToThePenAndUndoes) {
    for (const KindMode& m : Modes) {
        SCOPED_TRACE(m.File);
        e->SetEditMode(m.Mode);
        Click(10, 10);
        const test::Bytes drawn = Saved(dir / ("drawn" + Extension(m)));
        e->SetInk(m.Pen, 5);
        e->SetPaper(m.Pen, 1);
        e->NewDocument(true);
        const SpectrumPicture cleared = PictureIn(Saved(dir / ("new" + Extension(m))), m.Kind);
        for (const std::uint8_t a : cleared.Attributes[0]) ASSERT_EQ(a, 1 << 3 | 5);
        if (!RowOf(m.Kind).FixedBitmap) {
            for (const std::uint8_t b : cleared.Bitmaps[0]) ASSERT_EQ(b, 0);
        }
        e->Undo();
        EXPECT_EQ(Saved(dir / ("undone" + Extension(m))), drawn);
    }
}

// The border tool paints the 8 x 1 blocks the pointer crosses in the pen's ink (the right button:
// its paper), one undo step a drag; inside the picture and in a mode without a border it paints
// nothing.
TEST_F(BorderEditorTest, TheBorderToolPaintsTheBlocksTheDragCrosses) {
    e->SetEditMode(EditMode::BorderScreen);
    const test::Bytes blank = Saved(dir / "blank.bsc");
    e->SetTool(Tool::Border);
    e->SetInk(PenId::BorderScreen, 3);
    e->SetPaper(PenId::BorderScreen, 5);
    // Along the top row of the frame, from its first block to its fourth: frame x 0 to 31.
    e->PressOnView(ButtonLeft, 0, -64, -64);
    e->MoveOnView(0, -33, -64);
    e->ReleaseOnView(ButtonLeft, 0, -33, -64);
    EXPECT_TRUE(e->TakeChanges().Border);
    test::Bytes out = Saved(dir / "painted.bsc");
    EXPECT_EQ(out[BorderStart], 3 | 3 << 3);
    EXPECT_EQ(out[BorderStart + 1], 3 | 3 << 3);
    EXPECT_EQ(out[BorderStart + 2], 0);
    EXPECT_TRUE(std::equal(out.begin(), out.begin() + BorderStart, blank.begin()));
    // The right button paints the paper, here one block right of the picture (frame x 320).
    Click(256, 10, ButtonRight);
    out = Saved(dir / "right.bsc");
    EXPECT_EQ(SpaceOf(e)
                  .Document(EditMode::BorderScreen)
                  .BorderColour(FramePictureLeft + 256, FramePictureTop + 10),
              5);
    EXPECT_EQ(out[BorderStart + 1536 + 10 * 8 + 4], 5);
    // Inside the picture nothing is painted and no undo step is taken.
    const int steps = e->UndoCount();
    Click(100, 100);
    EXPECT_EQ(e->UndoCount(), steps);
    EXPECT_EQ(Saved(dir / "inside.bsc"), out);
    e->Undo();
    e->Undo();
    EXPECT_EQ(Saved(dir / "undone.bsc"), blank);
    // Normal mode has no border: the editor gives the brush back, and the tool, if chosen there
    // all the same, leaves its picture alone.
    e->SetEditMode(EditMode::Normal);
    EXPECT_EQ(e->CurrentTool(), Tool::Brush);
    e->SetTool(Tool::Border);
    const test::Bytes normal = Saved(dir / "normal.scr");
    Click(-10, -10);
    Click(10, 10);
    EXPECT_EQ(Saved(dir / "normal2.scr"), normal);
}

// The border tool outlines the 8 x 1 block a press would paint while the pointer is over the
// border, and nothing over the picture, off the frame or in a mode without a border.
TEST_F(BorderEditorTest, TheBorderToolOutlinesTheBlockUnderThePointer) {
    struct Case {
        EditMode Mode;
        PixelPoint At;
        ScreenRect Outline;
    };
    const Case cases[] = {
        {EditMode::BorderScreen, {-3, -60}, {-8, -60, 0, -59}},
        {EditMode::BorderScreen, {-64, -64}, {-64, -64, -56, -63}},
        {EditMode::BorderScreen, {261, 10}, {256, 10, 264, 11}},
        {EditMode::BorderScreen, {100, 239}, {96, 239, 104, 240}},
        {EditMode::BorderMulticolour4, {-1, 191}, {-8, 191, 0, 192}},
        {EditMode::BorderScreen, {100, 100}, {}},  // the picture
        {EditMode::BorderScreen, {255, 191}, {}},  // its last pixel
        {EditMode::BorderScreen, {-65, 10}, {}},   // off the frame
        {EditMode::BorderScreen, {100, 240}, {}},  // below the frame
        {EditMode::Normal, {-3, -60}, {}},
        {EditMode::AttributesOnly, {-3, -60}, {}},
    };
    e->SetTool(Tool::Border);
    for (const Case& c : cases) {
        e->SetEditMode(c.Mode);
        EXPECT_EQ(e->BrushOutline(c.At.X, c.At.Y), c.Outline)
            << c.Mode << " " << c.At.X << "," << c.At.Y;
    }
    // The brush keeps its square on the picture only.
    e->SetEditMode(EditMode::BorderScreen);
    e->SetTool(Tool::Brush);
    EXPECT_TRUE(e->BrushOutline(-3, -60).Empty());
}

// The multicolour border kind keeps its border in the same place after its attribute banks: the
// tool paints it there.
TEST_F(BorderEditorTest, TheMulticolourBorderIsPaintedAfterItsBanks) {
    e->SetEditMode(EditMode::BorderMulticolour4);
    e->SetTool(Tool::Border);
    e->SetInk(PenId::BorderMulticolour4, 6);
    Click(-1, 191 + 48);  // the frame's last row, block 7
    const test::Bytes out = Saved(dir / "a.bmc4");
    EXPECT_EQ(out[11904 - 24 + 3], 6 << 3);
    EXPECT_EQ(PictureIn(out, ScreenKind::BorderMulticolour4).Border[4224 - 24 + 3], 6 << 3);
}

// The border shows in the border modes only, unless View › Border hides it in all of them.
TEST_F(BorderEditorTest, TheBorderSwitchHidesItInEveryBorderMode) {
    const std::pair<EditMode, bool> shown[] = {{EditMode::Normal, false},
                                               {EditMode::Multicolour8x4, false},
                                               {EditMode::AttributesOnly, false},
                                               {EditMode::BorderScreen, true},
                                               {EditMode::BorderMulticolour4, true}};
    for (const auto& [mode, border] : shown) {
        e->SetEditMode(mode);
        EXPECT_EQ(e->BorderShown(), border) << mode;
        e->ToggleBorder();
        EXPECT_FALSE(e->BorderShown()) << mode;
        EXPECT_TRUE(e->TakeChanges().Border);
        e->ToggleBorder();
    }
}

// Converting a picture without a border into a border mode, or importing one, keeps the
// document's border.
TEST_F(BorderEditorTest, ConvertingIntoABorderModeKeepsItsBorder) {
    const std::string in = RandomFile("a.bsc", 11136, 60);
    ASSERT_TRUE(e->LoadScreen(in));
    e->SetEditMode(EditMode::Normal);
    Click(5, 5);
    e->SetEditMode(EditMode::BorderScreen);
    e->ConvertFrom(EditMode::Normal);
    const test::Bytes out = Saved(dir / "b.bsc");
    const test::Bytes original = test::ReadBytes(in);
    EXPECT_TRUE(std::equal(out.begin() + BorderStart, out.end(), original.begin() + BorderStart));
    EXPECT_NE(out, original);

    SpectrumPicture imported = BlankPicture(ScreenKind::Border);
    imported.Attributes[0].assign(768, 0x11);
    e->ApplyKindImport(imported);
    const test::Bytes afterImport = Saved(dir / "c.bsc");
    EXPECT_EQ(afterImport[6144], 0x11);
    EXPECT_TRUE(std::equal(afterImport.begin() + BorderStart, afterImport.end(),
                           original.begin() + BorderStart));
}

// An attributes-only picture's pixels are its fixed pattern whatever draws on it: the planes hold
// the pattern after every tool that puts pixels, and the edit view shows what reading the picture
// again would show.
TEST_F(BorderEditorTest, AttributesOnlyPixelsStayThePattern) {
    ScreenImage inked{};
    inked.Bitmap.fill(0xFF);
    inked.Attributes.fill(0x0A);
    ViewPicture text{};
    for (ViewPixel& p : text.Pixels) p = ToViewPixel(0xFFFFFF);
    for (int y = 20; y < 60; ++y)
        for (int x = 20; x < 90; ++x) text.At(x, y) = ToViewPixel(0);
    auto drag = [](Editor& ed, PixelPoint from, PixelPoint to) {
        ed.PressOnView(ButtonLeft, 0, from.X, from.Y);
        ed.MoveOnView(ssLeft, to.X, to.Y);
        ed.ReleaseOnView(ButtonLeft, 0, to.X, to.Y);
    };
    auto select = [&](Editor& ed) {
        ed.SetTool(Tool::Select);
        drag(ed, {8, 9}, {30, 40});
    };
    const std::pair<const char*, std::function<void(Editor&)>> operations[] = {
        {"fill",
         [](Editor& ed) {
             ed.SetTool(Tool::Fill);
             ed.PressOnView(ButtonRight, 0, 51, 50);
             ed.ReleaseOnView(ButtonRight, 0, 51, 50);
         }},
        {"paste on the grid",
         [&](Editor& ed) {
             ed.PasteScreens(inked, nullptr, {0, 0, 256, 192}, 0, 0);
         }},
        {"paste off the grid",
         [&](Editor& ed) {
             ed.PasteScreens(inked, nullptr, {0, 0, 40, 40}, 3, 3);
         }},
        {"paste a Normal block",
         [&](Editor& ed) {
             ed.SetEditMode(EditMode::Normal);
             ed.PasteScreens(inked, nullptr, {0, 0, 256, 192}, 0, 0);
             ed.CommitFloating();
             select(ed);
             ed.CopySelection();
             ed.SetEditMode(EditMode::AttributesOnly);
             ed.PasteClipboard(16, 24);
         }},
        {"text", [&](Editor& ed) { ed.TextOK(text); }},
        {"delete",
         [](Editor& ed) {
             ed.SelectAll();
             ed.DeleteSelection();
         }},
        {"rotate",
         [&](Editor& ed) {
             select(ed);
             ed.FlipSelection(BlockTurn::RotateClockwise);
         }},
    };
    for (const auto& [name, operation] : operations) {
        SCOPED_TRACE(name);
        Start();
        e->SetEditMode(EditMode::AttributesOnly);
        e->SetInk(PenId::AttributesOnly, 2);
        e->SetPaper(PenId::AttributesOnly, 5);
        operation(*e);
        if (e->BlockFloating()) {
            const ViewPicture floating = e->FloatingView();
            const ScreenRect shown = e->FloatingShown();
            e->CommitFloating();
            for (int y = shown.Top; y < shown.Bottom; ++y)
                for (int x = shown.Left; x < shown.Right; ++x)
                    ASSERT_EQ(floating.At(x, y), e->EditView().At(x, y)) << x << "," << y;
        }
        const ScreenPlanes& planes = SpaceOf(e).Document(EditMode::AttributesOnly).Planes[0];
        for (int y = 0; y < ScreenHeight; ++y)
            for (int x = 0; x < ScreenWidth; ++x)
                ASSERT_EQ(planes.PixelPlane[y * ScreenWidth + x],
                          (y % 2 ? 0xAA : 0x55) >> (7 - x % 8) & 1)
                    << x << "," << y;
        const ViewPicture shown = e->EditView();
        UnpackMode(e, EditMode::AttributesOnly);
        e->RefreshViews();
        EXPECT_TRUE(shown.Pixels == e->EditView().Pixels);
    }
}

// Fill over the fixed pattern spreads over the touching cells of the pressed cell's colours and
// stops at a cell of others.
TEST_F(BorderEditorTest, AttributesOnlyFillSpreadsOverCellsOfOneColour) {
    e->SetEditMode(EditMode::AttributesOnly);
    e->SetInk(PenId::AttributesOnly, 1);
    e->SetPaper(PenId::AttributesOnly, 1);
    // A wall of cells across column 10, all but the last row, so the fill goes round below it.
    e->SetTool(Tool::ColourCells);
    for (int row = 0; row < 23; ++row) Click(80, row * 8);
    e->SetInk(PenId::AttributesOnly, 4);
    e->SetPaper(PenId::AttributesOnly, 3);
    e->SetTool(Tool::Fill);
    Click(13, 13);
    const SpectrumPicture out = PictureIn(Saved(dir / "filled.atr"), ScreenKind::AttributesOnly);
    for (int row = 0; row < 24; ++row)
        for (int col = 0; col < 32; ++col) {
            const bool wall = col == 10 && row < 23;
            ASSERT_EQ(out.Attributes[0][row * 32 + col], wall ? 1 << 3 | 1 : 3 << 3 | 4)
                << col << "," << row;
        }
}

}  // namespace
}  // namespace qm
