#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "core/edit/brush_patterns.h"
#include "core/edit/tools/shapes.h"
#include "editor_fixture.h"
#include "editor_access.h"

namespace qm {
namespace {

class EditorToolsTest : public test::EditorTest {
protected:
    // A press, a move for each point and a release with one button.
    void Drag(std::vector<PixelPoint> points, int button = ButtonLeft, unsigned shift = 0) {
        e->PressOnView(button, shift, points.front().X, points.front().Y);
        for (const PixelPoint& p : points) e->MoveOnView(shift | ssLeft, p.X, p.Y);
        e->ReleaseOnView(button, shift, points.back().X, points.back().Y);
    }

    // Random pictures in the current mode's screens, committed as its starting point.
    void RandomPicture(unsigned seed) {
        std::mt19937 rng(seed);
        ModeDocument& b = SpaceOf(e).Current();
        for (int s = 0; s < b.Traits().ScreenCount; ++s) {
            for (auto& v : b.PlanesOf(s + 1).PixelPlane) v = static_cast<int>(rng() % 2);
            for (auto& v : b.PlanesOf(s + 1).AttrPlane) v = static_cast<int>(rng() % 128);
        }
        CommitMode(e, SpaceOf(e).Mode);
        UnpackMode(e, SpaceOf(e).Mode);
        e->TakeSnapshot();
        e->RefreshViews();
        e->TakeChanges();
    }

    // The current mode's planes and the edit view, to compare two ways of drawing.
    struct Shot {
        ScreenPlanes first, second;
        ViewPicture edit;
        bool operator==(const Shot& o) const {
            return Same(first, o.first) && Same(second, o.second) && edit.Pixels == o.edit.Pixels;
        }
        static bool Same(const ScreenPlanes& a, const ScreenPlanes& b) {
            return a.AttrPlane == b.AttrPlane && a.PixelPlane == b.PixelPlane &&
                   a.ColourPlane == b.ColourPlane;
        }
    };
    Shot Take() {
        ModeDocument& b = SpaceOf(e).Current();
        return {b.PlanesOf(1), b.PlanesOf(2), e->EditView()};
    }
};

constexpr EditMode DrawingModes[] = {EditMode::Normal, EditMode::Giga, EditMode::Ifli};

// Every shape lands exactly as the brush's own plot of the same pixels would leave the screens,
// in each drawing mode, with either button and any pen mode; and it is one undo step.
TEST_F(EditorToolsTest, ShapesDrawWhatTheBrushDrawsPixelByPixel) {
    const Tool tools[] = {Tool::Line, Tool::Rectangle, Tool::FilledRectangle, Tool::Ellipse,
                          Tool::FilledEllipse};
    std::mt19937 rng(7);
    int trial = 0;
    for (EditMode mode : DrawingModes) {
        for (Tool tool : tools) {
            for (int button : {ButtonLeft, ButtonRight}) {
                SCOPED_TRACE(::testing::Message()
                             << mode << " tool " << static_cast<int>(tool) << " button " << button);
                Start();
                e->SetEditMode(mode);
                RandomPicture(++trial);
                ModeDocument& b = SpaceOf(e).Current();
                b.PenOf(1).PenMode = b.PenOf(2).PenMode = static_cast<int>(rng() % 4);
                b.PenOf(1).Ink = 2, b.PenOf(2).Ink = 5, b.PenOf(1).Paper = 6;
                e->SetBrushShape(tool == Tool::FilledRectangle ? 5 : 0);  // a dithering pattern
                // Across a few cells, the ends anywhere on the screen.
                const PixelPoint a{static_cast<int>(rng() % 230), static_cast<int>(rng() % 170)};
                const PixelPoint z{a.X + static_cast<int>(rng() % 26),
                                   a.Y + static_cast<int>(rng() % 22)};
                PixelSet pixels;
                ShapePixels(pixels, static_cast<Shape>(static_cast<int>(tool) - 1), a, z, false,
                            BrushPatterns[e->BrushShape()]);

                const int steps = e->UndoCount();
                e->SetTool(tool);
                Drag({a, {(a.X + z.X) / 2, a.Y}, z}, button);
                EXPECT_EQ(e->UndoCount(), steps + 1);
                const Shot tooled = Take();

                e->Undo();
                SpaceOf(e).Autosave = 0;  // the brush's clicks are steps of their own
                e->SetTool(Tool::Brush);
                e->SetBrushSize(1);
                e->SetBrushShape(0);
                for (int y = 0; y < 192; ++y)
                    for (int x = 0; x < 256; ++x)
                        if (pixels.Has(x, y)) {
                            e->PressOnView(button, 0, x, y);
                            e->ReleaseOnView(button, 0, x, y);
                        }
                EXPECT_TRUE(Take() == tooled);
            }
        }
    }
}

// Until the release nothing touches the screens, and each move reports only the old and the new
// shape's bounds; Escape drops the shape.
TEST_F(EditorToolsTest, ADraggedShapeStaysOffTheScreenUntilReleased) {
    RandomPicture(3);
    const Shot before = Take();
    e->SetTool(Tool::Rectangle);
    e->PressOnView(ButtonLeft, 0, 10, 10);
    e->TakeChanges();
    e->MoveOnView(ssLeft, 20, 30);
    EditorChanges c = e->TakeChanges();
    EXPECT_EQ((ScreenRect{c.Left, c.Top, c.Right, c.Bottom}), (ScreenRect{10, 10, 21, 31}));
    e->MoveOnView(ssLeft, 15, 40);
    c = e->TakeChanges();
    EXPECT_EQ((ScreenRect{c.Left, c.Top, c.Right, c.Bottom}), (ScreenRect{10, 10, 21, 41}));
    EXPECT_FALSE(c.FullRender);
    EXPECT_TRUE(e->ToolOverlay().Has(15, 40));
    EXPECT_EQ(e->StatusCoordinates(), "10,10  6x31");
    EXPECT_TRUE(Take() == before);

    const int steps = e->UndoCount();
    EXPECT_TRUE(e->EscapePressed());
    e->ReleaseOnView(ButtonLeft, 0, 15, 40);
    EXPECT_TRUE(Take() == before);
    EXPECT_EQ(e->ToolOverlay().Count(), 0);
    EXPECT_EQ(e->UndoCount(), steps);
}

// A shape drag ended before its release, by Escape or by choosing another tool, leaves the
// screens, the views and the undo history as they were in every drawing mode, and the release
// that follows draws nothing.
TEST_F(EditorToolsTest, AShapeDragEndedEarlyLeavesThePictureAsItWas) {
    const Tool shapes[] = {Tool::Line, Tool::Rectangle, Tool::FilledRectangle, Tool::Ellipse,
                           Tool::FilledEllipse};
    int trial = 0;
    for (EditMode mode : DrawingModes) {
        for (Tool tool : shapes) {
            for (bool escape : {true, false}) {
                SCOPED_TRACE(::testing::Message() << mode << " tool " << static_cast<int>(tool)
                                                  << (escape ? " Escape" : " another tool"));
                Start();
                e->SetEditMode(mode);
                RandomPicture(++trial);
                const Shot before = Take();
                const int steps = e->UndoCount();
                e->SetTool(tool);
                e->PressOnView(ButtonRight, 0, 30, 20);
                e->MoveOnView(ssRight, 90, 70);
                ASSERT_GT(e->ToolOverlay().Count(), 0);
                if (escape)
                    EXPECT_TRUE(e->EscapePressed());
                else
                    e->SetTool(Tool::Select);
                EXPECT_EQ(e->ToolOverlay().Count(), 0);
                e->MoveOnView(ssRight, 120, 100);
                e->ReleaseOnView(ButtonRight, 0, 120, 100);
                EXPECT_TRUE(Take() == before);
                EXPECT_EQ(e->UndoCount(), steps);
                EXPECT_EQ(e->Selection(), ScreenRect{});
            }
        }
    }
}

// A floating block's move goes on when another tool is chosen during it; Escape then drops the
// block, and the picture is as it was before the paste.
TEST_F(EditorToolsTest, ABlockMoveOutlivesAToolChangeAndEscapeDropsTheBlock) {
    RandomPicture(11);
    e->SelectAll();
    e->CopySelection();
    EXPECT_TRUE(e->EscapePressed());  // the selection
    const Shot before = Take();
    const int steps = e->UndoCount();
    e->PasteClipboard(0, 0);
    e->PressOnView(ButtonLeft, 0, 100, 100);
    e->SetTool(Tool::Line);
    e->MoveOnView(ssLeft, 116, 108);
    EXPECT_EQ(e->FloatingRect(), (ScreenRect{16, 8, 272, 200}));
    EXPECT_TRUE(e->EscapePressed());
    EXPECT_FALSE(e->BlockFloating());
    e->ReleaseOnView(ButtonLeft, 0, 116, 108);
    EXPECT_TRUE(Take() == before);
    EXPECT_EQ(e->UndoCount(), steps);
}

TEST_F(EditorToolsTest, ALineDragShowsItsLength) {
    e->SetTool(Tool::Line);
    e->PressOnView(ButtonLeft, 0, 0, 0);
    e->MoveOnView(ssLeft, 3, 4);
    EXPECT_EQ(e->StatusCoordinates(), "0,0  4x5  length 5.0");
}

// Fill on the empty screen inks it all; the right button clears it again, one step each.
TEST_F(EditorToolsTest, FillCoversTheAreaAndIsOneStep) {
    e->SetTool(Tool::Fill);
    const int steps = e->UndoCount();
    Click(100, 100);
    int ink = 0;
    for (int v : NormalDoc(e).Planes[0].PixelPlane) ink += v;
    EXPECT_EQ(ink, 256 * 192);
    EXPECT_EQ(e->UndoCount(), steps + 1);
    Click(5, 5, ButtonRight);
    ink = 0;
    for (int v : NormalDoc(e).Planes[0].PixelPlane) ink += v;
    EXPECT_EQ(ink, 0);
    EXPECT_EQ(e->UndoCount(), steps + 2);
}

TEST_F(EditorToolsTest, ColourCellsSetsAttributesUnderTheBrushOnly) {
    RandomPicture(9);
    const auto pixels = NormalDoc(e).Planes[0].PixelPlane;
    const auto attributes = NormalDoc(e).Planes[0].AttrPlane;
    NormalDoc(e).Pens[0].Ink = 3, NormalDoc(e).Pens[0].Paper = 4, NormalDoc(e).Pens[0].Bright = 1;
    e->SetTool(Tool::ColourCells);
    e->SetBrushSize(2);
    Drag({{7, 7}, {7, 8}});  // the brush spans cells (0,0), (1,0), (0,1) and (1,1)
    for (int row = 0; row < 24; ++row)
        for (int col = 0; col < 32; ++col) {
            const int a = NormalDoc(e).Planes[0].AttrPlane[row * 32 + col];
            const bool under = col < 2 && row < 2;
            EXPECT_EQ(a & 0x7F, under ? 3 | 4 << 3 | 1 << 6 : attributes[row * 32 + col] & 0x7F)
                << col << "," << row;
        }
    EXPECT_EQ(NormalDoc(e).Planes[0].PixelPlane, pixels);
}

// Normal mode's pen, else the first screen's, or the second's on an IFLI row showing only it.
TEST_F(EditorToolsTest, PickColourSetsThePenOfTheScreenShown) {
    e->SetTool(Tool::PickColour);
    NormalDoc(e).Planes[0].AttrPlane[1 * 32 + 2] = 5 | 1 << 3 | 1 << 6;
    Click(17, 9);
    EXPECT_EQ(NormalDoc(e).Pens[0].Ink, 5);
    EXPECT_EQ(NormalDoc(e).Pens[0].Paper, 1);
    EXPECT_EQ(NormalDoc(e).Pens[0].Bright, 1);
    EXPECT_TRUE(e->TakeChanges().Pens);

    e->SetEditMode(EditMode::Ifli);
    IfliDoc(e).Planes[0].AttrPlane[0] = 1 | 2 << 3;
    IfliDoc(e).Planes[1].AttrPlane[0] = 4 | 7 << 3;
    Click(0, 0);
    EXPECT_EQ(IfliDoc(e).Pens[0].Ink, 1);
    IfliDoc(e).Mask[0] = MaskScreen2;
    Click(0, 0);
    EXPECT_EQ(IfliDoc(e).Pens[1].Ink, 4);
    EXPECT_EQ(IfliDoc(e).Pens[1].Paper, 7);
    EXPECT_EQ(IfliDoc(e).Pens[0].Ink, 1);
}

// Copy, paste on the cell grid and commit: the block lands with its attributes, one step.
TEST_F(EditorToolsTest, CopyAndPasteOnTheGridCarryPixelsAndAttributes) {
    for (EditMode mode : DrawingModes) {
        SCOPED_TRACE(::testing::Message() << mode);
        Start();
        e->SetEditMode(mode);
        RandomPicture(11);
        e->SetTool(Tool::Select);
        Drag({{8, 16}, {23, 31}});
        EXPECT_EQ(e->Selection(), (ScreenRect{8, 16, 24, 32}));
        e->CopySelection();
        ModeDocument& b = SpaceOf(e).Current();
        const Shot source = Take();
        e->PasteClipboard(0, 0);
        EXPECT_TRUE(e->BlockFloating());
        EXPECT_TRUE(Take() == source) << "a floating block is not on the screens";
        Drag({{2, 2}, {66, 42}});  // moves the block by (64, 40)
        EXPECT_EQ(e->FloatingRect(), (ScreenRect{64, 40, 80, 56}));
        const int steps = e->UndoCount();
        e->CommitFloating();
        EXPECT_FALSE(e->BlockFloating());
        EXPECT_EQ(e->UndoCount(), steps + 1);
        for (int s = 0; s < b.Traits().ScreenCount; ++s) {
            const ScreenPlanes& was = s ? source.second : source.first;
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x)
                    ASSERT_EQ(b.PlanesOf(s + 1).PixelPlane[(40 + y) * 256 + 64 + x],
                              was.PixelPlane[(16 + y) * 256 + 8 + x]);
            EXPECT_EQ(b.PlanesOf(s + 1).AttrPlane[5 * 32 + 8], was.AttrPlane[2 * 32 + 1]);
            EXPECT_EQ(b.PlanesOf(s + 1).AttrPlane[6 * 32 + 9], was.AttrPlane[3 * 32 + 2]);
        }
    }
}

// A floating block moves by whole cells, and with Shift by pixels; each move reports only its
// old and new place. The view it is shown in is what its commit writes: on cells its own
// colours, off them its ink in the pens' colours.
TEST_F(EditorToolsTest, AFloatingBlockMovesByCellsAndShowsWhatItWillWrite) {
    for (EditMode mode : DrawingModes) {
        for (bool byPixels : {false, true}) {
            SCOPED_TRACE(::testing::Message() << mode << " by pixels " << byPixels);
            Start();
            e->SetEditMode(mode);
            RandomPicture(31);
            e->SetTool(Tool::Select);
            Drag({{8, 8}, {31, 23}});  // 3 x 2 whole cells
            e->CopySelection();
            const Shot before = Take();
            e->PasteClipboard(0, 0);
            e->PressOnView(ButtonLeft, 0, 4, 4);
            e->TakeChanges();
            e->MoveOnView(ssLeft, 17, 35);  // 13 and 31 pixels on: 16 and 32 by cells
            EXPECT_EQ(e->FloatingRect(), (ScreenRect{16, 32, 40, 48}));
            const EditorChanges c = e->TakeChanges();
            EXPECT_EQ((ScreenRect{c.Left, c.Top, c.Right, c.Bottom}), (ScreenRect{0, 0, 40, 48}));
            e->MoveOnView(ssLeft | (byPixels ? unsigned{ssShift} : 0u), 17, 33);
            const ScreenRect place =
                byPixels ? ScreenRect{13, 29, 37, 45} : ScreenRect{16, 32, 40, 48};
            EXPECT_EQ(e->FloatingRect(), place);
            e->ReleaseOnView(ButtonLeft, 0, 17, 33);
            EXPECT_TRUE(Take() == before) << "floating, not yet drawn";

            const ScreenRect shownArea = e->FloatingShown();
            EXPECT_EQ(shownArea.Intersected(place), place);
            const ViewPicture shown = e->FloatingView();
            e->CommitFloating();
            for (int y = 0; y < ScreenHeight; ++y)
                for (int x = 0; x < ScreenWidth; ++x)
                    ASSERT_EQ(e->EditView().At(x, y),
                              shownArea.Contains(x, y) ? shown.At(x, y) : before.edit.At(x, y))
                        << x << "," << y;
            ModeDocument& b = SpaceOf(e).Current();
            const int source = before.first.AttrPlane[1 * 32 + 1];
            if (byPixels)
                EXPECT_EQ(b.PlanesOf(1).AttrPlane[4 * 32 + 2],
                          b.PenOf(1).ApplyToAttribute(before.first.AttrPlane[4 * 32 + 2]));
            else
                EXPECT_EQ(b.PlanesOf(1).AttrPlane[4 * 32 + 2], source);
        }
    }
}

// A click outside the floating block draws it; Escape drops one without drawing.
TEST_F(EditorToolsTest, FloatingBlockCommitsOnAClickOutsideAndEscapeDropsIt) {
    NormalDoc(e).Planes[0].PixelPlane[0] = 1;
    e->SelectAll();
    e->CopySelection();
    e->ClearScreen(true);
    NormalDoc(e).Planes[0].PixelPlane.fill(0);
    e->PasteClipboard(8, 8);
    EXPECT_TRUE(e->EscapePressed());
    EXPECT_FALSE(e->BlockFloating());
    EXPECT_EQ(NormalPixel(8, 8), 0);

    e->PasteClipboard(8, 8);
    Click(0, 0);  // outside: the block is drawn, the click draws nothing else
    EXPECT_EQ(NormalPixel(8, 8), 1);
    EXPECT_EQ(NormalPixel(0, 0), 0);
}

TEST_F(EditorToolsTest, DeleteCutAndFlipsAreOneStepEach) {
    RandomPicture(5);
    e->SetTool(Tool::Select);
    Drag({{0, 0}, {15, 7}});
    const auto before = NormalDoc(e).Planes[0].PixelPlane;
    int steps = e->UndoCount();
    e->FlipSelection(BlockTurn::FlipHorizontal);
    EXPECT_EQ(e->UndoCount(), ++steps);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) ASSERT_EQ(NormalPixel(x, y), before[y * 256 + 15 - x]);
    e->FlipSelection(BlockTurn::FlipVertical);
    EXPECT_EQ(e->UndoCount(), ++steps);
    EXPECT_EQ(NormalPixel(0, 0), before[7 * 256 + 15]);
    e->CutSelection();
    EXPECT_EQ(e->UndoCount(), ++steps);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) ASSERT_EQ(NormalPixel(x, y), 0);
    EXPECT_TRUE(e->HasClipboard());
    e->Undo();
    EXPECT_EQ(NormalPixel(0, 0), before[7 * 256 + 15]);
    EXPECT_TRUE(e->EscapePressed());
    EXPECT_TRUE(e->Selection().Empty());
}

// Undo and Redo of a turn bring back the selection with the picture, so a Cut after undoing a
// Rotate cuts what was selected before it, not the turned frame.
TEST_F(EditorToolsTest, UndoAndRedoOfATurnBringBackItsSelection) {
    for (EditMode mode : DrawingModes) {
        SCOPED_TRACE(::testing::Message() << mode);
        Start();
        e->SetEditMode(mode);
        RandomPicture(21);
        e->SetTool(Tool::Select);
        Drag({{3, 5}, {40, 14}});  // 38 x 10, not on the cell grid
        const ScreenRect chosen{3, 5, 41, 15}, turned{3, 5, 13, 43};
        ASSERT_EQ(e->Selection(), chosen);
        const auto before = SpaceOf(e).Current().PlanesOf(1).PixelPlane;
        e->FlipSelection(BlockTurn::RotateClockwise);
        EXPECT_EQ(e->Selection(), turned);
        e->Undo();
        EXPECT_EQ(e->Selection(), chosen);
        EXPECT_EQ(SpaceOf(e).Current().PlanesOf(1).PixelPlane, before);
        e->Redo();
        EXPECT_EQ(e->Selection(), turned);
        e->Undo();
        e->CutSelection();
        const auto& pixels = SpaceOf(e).Current().PlanesOf(1).PixelPlane;
        for (int y = 0; y < ScreenHeight; ++y)
            for (int x = 0; x < ScreenWidth; ++x)
                ASSERT_EQ(pixels[y * 256 + x], chosen.Contains(x, y) ? 0 : before[y * 256 + x])
                    << x << "," << y;
        EXPECT_EQ(e->Selection(), chosen);
    }
}

// The selection goes with the picture it was made on: one changed after a step is what Undo
// to that step brings back, and a flip, which keeps the frame, keeps it through Undo.
TEST_F(EditorToolsTest, UndoBringsBackTheSelectionMadeAfterTheStep) {
    RandomPicture(22);
    e->SetTool(Tool::Select);
    Drag({{0, 0}, {15, 15}});
    e->FlipSelection(BlockTurn::FlipHorizontal);
    Drag({{64, 64}, {71, 90}});
    const ScreenRect later{64, 64, 72, 91};
    e->FlipSelection(BlockTurn::RotateClockwise);
    e->Undo();
    EXPECT_EQ(e->Selection(), later);
    e->Undo();
    EXPECT_EQ(e->Selection(), (ScreenRect{0, 0, 16, 16}));
    EXPECT_TRUE(e->EscapePressed());
    e->Redo();
    EXPECT_EQ(e->Selection(), later);
}

// FlashColor is never drawn on, whatever the tool.
TEST_F(EditorToolsTest, FlashColorStaysUntouched) {
    e->SetEditMode(EditMode::Flash);
    const ScreenImage flash = FlashDoc(e).Image.Screen1;
    for (Tool tool : {Tool::Line, Tool::FilledRectangle, Tool::Fill, Tool::ColourCells}) {
        e->SetTool(tool);
        Drag({{0, 0}, {100, 100}});
    }
    e->SelectAll();
    e->DeleteSelection();
    EXPECT_EQ(0, std::memcmp(&flash, &FlashDoc(e).Image.Screen1, sizeof flash));
}

}  // namespace
}  // namespace qm
