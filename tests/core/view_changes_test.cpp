#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/edit/tools/recolour_cells.h"
#include "editor_fixture.h"
#include "editor_access.h"

namespace qm {
namespace {

// The window keeps its own copy of the view pictures and copies in only what TakeChanges says
// changed. After any operation that copy must be what a full render of the document shows, or
// the window shows stale colours until something else repaints them.
class ViewChangesTest : public test::EditorTest {
protected:
    // What the window does with the changes: the whole pictures after a render, else the area.
    void Show() {
        const EditorChanges c = e->TakeChanges();
        if (c.FullRender || c.EditViewRendered) {
            shownEdit = e->EditView(), shownPreview = e->PreviewView();
            return;
        }
        for (int y = std::max(c.Top, 0); y < std::min(c.Bottom, ScreenHeight); ++y) {
            for (int x = std::max(c.Left, 0); x < std::min(c.Right, ScreenWidth); ++x) {
                shownEdit.At(x, y) = e->EditView().At(x, y);
                shownPreview.At(x, y) = e->PreviewView().At(x, y);
            }
        }
    }

    // The document's colours worked out afresh from its pixels and attributes, composed as a full
    // refresh composes them: a colour plane the operation left stale shows up here too.
    void RenderAfresh() {
        ViewSource s = SpaceOf(e).Current().View(SpaceOf(e).Grid);
        const bool one = s.First == s.Second;
        first = *s.First, second = *s.Second;
        s.First = &first, s.Second = one ? &first : &second;
        const PlotTarget t{&first, one ? &first : &second, !one, s.Mode, s.Mask, s.Hide1, s.Hide2};
        CellSet all;
        all.AddCovering(ScreenRect::Whole());
        RecolourCells(t, SpaceOf(e).Palette, all, nullptr, nullptr, false);
        RenderViews(s, fullEdit, fullPreview);
    }

    // "" when the window's copy is the full render, else where they first differ.
    std::string Difference() {
        RenderAfresh();
        for (int y = 0; y < ScreenHeight; ++y) {
            for (int x = 0; x < ScreenWidth; ++x) {
                const char* view = shownEdit.At(x, y) != fullEdit.At(x, y)          ? "edit"
                                   : shownPreview.At(x, y) != fullPreview.At(x, y) ? "preview"
                                                                                   : nullptr;
                if (view)
                    return std::string(view) + " view at " + std::to_string(x) + "," +
                           std::to_string(y);
            }
        }
        return "";
    }

    // Random pixels and colours in the current mode's screens, as its document.
    void RandomPicture() {
        ModeDocument& b = SpaceOf(e).Current();
        for (int s = 0; s < b.Traits().ScreenCount; ++s) {
            for (auto& v : b.PlanesOf(s + 1).PixelPlane) v = Pick(2);
            for (auto& v : b.PlanesOf(s + 1).AttrPlane) v = Pick(256);
        }
        CommitMode(e, SpaceOf(e).Mode);
        UnpackMode(e, SpaceOf(e).Mode);
        e->TakeSnapshot();
    }

    int Pick(int n) { return static_cast<int>(rng() % n); }
    // Anywhere on the picture or a little past its edges.
    PixelPoint Point() { return {Pick(276) - 10, Pick(212) - 10}; }

    void RandomPens() {
        for (PenId id : {PenId::Normal, PenId::Giga1, PenId::Giga2, PenId::Ifli1, PenId::Ifli2}) {
            Pen& p = PenOf(e, id);
            p.Ink = Pick(8), p.Paper = Pick(8), p.Bright = Pick(2);
            p.InkTransp = Pick(4) == 0, p.PaperTransp = Pick(4) == 0;
            p.BrightTransp = Pick(4) == 0, p.PenMode = Pick(4);
        }
        e->SetBrushSize(1 + Pick(8));
        e->SetBrushShape(Pick(BrushPatternCount));
    }

    // A press, a few fast moves and a release on the edit view.
    void Drag(int button, unsigned keys, int moves) {
        const unsigned held = keys | (button == ButtonRight ? ssRight : ssLeft);
        PixelPoint p = Point();
        e->PressOnView(button, keys, p.X, p.Y);
        for (int m = 0; m < moves; ++m) {
            p = Point();
            e->MoveOnView(held, p.X, p.Y);
        }
        e->ReleaseOnView(button, keys, p.X, p.Y);
    }
    void DragWith(Tool tool, unsigned keys = 0) {
        e->SetTool(tool);
        Drag(Pick(3), keys, 1 + Pick(3));
    }
    void Select() {
        e->SetTool(Tool::Select);
        Drag(ButtonLeft, Pick(2) ? unsigned{ssShift} : 0u, 1);  // Shift: whole cells, attributes included
    }

    // Every tool and command that draws, by name.
    std::vector<std::pair<const char*, std::function<void()>>> Operations() {
        return {
            {"brush", [&] { DragWith(Tool::Brush); }},
            {"shape",
             [&] {
                 DragWith(static_cast<Tool>(static_cast<int>(Tool::Line) + Pick(5)),
                          Pick(3) ? 0u : unsigned{ssShift});
             }},
            {"fill", [&] { DragWith(Tool::Fill); }},
            {"colour cells", [&] { DragWith(Tool::ColourCells); }},
            {"pick colour", [&] { DragWith(Tool::PickColour); }},
            {"delete",
             [&] {
                 Select();
                 e->DeleteSelection();
             }},
            {"cut",
             [&] {
                 Select();
                 e->CutSelection();
             }},
            {"flip or turn",
             [&] {
                 Select();
                 e->FlipSelection(static_cast<BlockTurn>(Pick(3)));
             }},
            {"paste, move and put down",
             [&] {
                 Select();
                 e->CopySelection();
                 const bool onGrid = Pick(2);
                 const PixelPoint at = Point();
                 e->PasteClipboard(onGrid ? at.X / 8 * 8 : at.X, onGrid ? at.Y / 8 * 8 : at.Y);
                 if (Pick(2)) {  // dragged by its corner, then put down with a click elsewhere
                     const ScreenRect r = e->FloatingRect();
                     e->PressOnView(ButtonLeft, 0, r.Left, r.Top);
                     e->MoveOnView(ssLeft, r.Left + Pick(40) - 20, r.Top + Pick(40) - 20);
                     e->ReleaseOnView(ButtonLeft, 0, 0, 0);
                     const ScreenRect moved = e->FloatingRect();
                     e->PressOnView(ButtonLeft, 0, moved.Right, moved.Bottom);
                     e->ReleaseOnView(ButtonLeft, 0, moved.Right, moved.Bottom);
                 } else {
                     e->CommitFloating();
                 }
             }},
            {"text",
             [&] {
                 ViewPicture rendering;
                 rendering.Pixels.fill(ToViewPixel(0xFFFFFF));
                 for (int i = 0; i < 300; ++i)
                     rendering.At(Pick(ScreenWidth), Pick(ScreenHeight)) = ToViewPixel(0);
                 e->TextOK(rendering);
             }},
            {"chunking", [&] { Pick(2) ? e->ChunkNormal2x2() : e->ChunkNormal4x4(); }},
            {"undo", [&] { e->Undo(); }},
            {"redo", [&] { e->Redo(); }},
        };
    }

    // An IFLI mask drag: the rows are drawn without the Hide flags and grid dots until the next
    // full render, so it is compared only where neither is shown.
    void MaskDrag() {
        const unsigned keys[] = {ssCtrl, ssAlt, ssShift};
        e->SetTool(Tool::Brush);
        Drag(ButtonLeft, keys[Pick(3)], 1 + Pick(3));
    }

    std::mt19937 rng{20261217};
    ViewPicture shownEdit, shownPreview, fullEdit, fullPreview;
    ScreenPlanes first{}, second{};
};

TEST_F(ViewChangesTest, WhatTheWindowCopiesInIsWhatAFullRenderShows) {
    SpaceOf(e).Autosave = 0;  // hundreds of operations: their autosaves would only cost time
    const auto operations = Operations();
    for (EditMode mode : AllEditModes) {
        if (!TraitsOf(mode).Editable) continue;
        for (int round = 0; round < 2; ++round) {
            e->SetEditMode(mode);
            RandomPicture();
            SpaceOf(e).Grid = round;
            for (PenId id : {PenId::Giga1, PenId::Giga2, PenId::Ifli1, PenId::Ifli2})
                PenOf(e, id).Hide = round ? Pick(2) : 0;
            if (TraitsOf(mode).HasMask) e->SetMaskPreset(qm::MaskPreset::Alternate);
            e->RefreshViews();
            Show();
            const bool maskDrags = TraitsOf(mode).HasMask && round == 0;
            for (int step = 0; step < 60; ++step) {
                RandomPens();
                const int which = Pick(static_cast<int>(operations.size()) + (maskDrags ? 3 : 0));
                const bool mask = which >= static_cast<int>(operations.size());
                const char* name = mask ? "mask drag" : operations[which].first;
                mask ? MaskDrag() : operations[which].second();
                Show();
                const std::string difference = Difference();
                ASSERT_EQ(difference, "") << ModeName(mode) << ", grid " << round << ", step "
                                          << step << ": " << name;
            }
        }
    }
}

}  // namespace
}  // namespace qm
