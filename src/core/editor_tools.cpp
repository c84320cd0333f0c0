#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/edit/brush_outline.h"
#include "core/edit/brush_patterns.h"
#include "core/edit/tools/block_paste.h"
#include "core/edit/tools/selection.h"
#include "core/edit/tools/shapes.h"
#include "core/edit/tools/tool_plot.h"
#include "core/editor.h"

namespace qm {

namespace {

bool IsShape(Tool tool) {
    return tool >= Tool::Line && tool <= Tool::FilledEllipse;
}

Shape ShapeOf(Tool tool) {
    return static_cast<Shape>(static_cast<int>(tool) - static_cast<int>(Tool::Line));
}

// The nearest multiple of 8, off the screen too (two's complement masking floors).
int NearestCellEdge(int v) {
    return (v + 4) & ~7;
}

}  // namespace

ToolTarget Editor::CurrentToolTarget() {
    ModeDocument& d = Current();
    return {d.Plot(), &d.PenOf(1), &d.PenOf(2), &space_.Palette, &editView_, &previewView_, space_.Grid};
}

void Editor::MarkRect(const ScreenRect& r) {
    if (!r.Empty()) Mark(r.Left, r.Top, r.Right, r.Bottom);
}

// A new tool ends the drag in hand; the selection and a floating block stay.
void Editor::SetTool(Tool tool) {
    if (toolDrag_ == ToolDrag::Shape) DropOverlay();
    if (toolDrag_ != ToolDrag::MoveBlock) toolDrag_ = ToolDrag::None;
    CurrentTool = tool;
}

void Editor::ToolMouseDown(bool rightButton, unsigned shift, int x, int y) {
    if (!Current().Drawn()) return;  // FlashColor has no drawing
    toolRight_ = rightButton;
    toolStart_ = {x, y};
    if (floating_) {
        if (FloatingRect().Contains(x, y)) {
            grabOffset_ = {x - floatAt_.X, y - floatAt_.Y};
            moveFrom_ = floatAt_;
            toolDrag_ = ToolDrag::MoveBlock;
        } else {
            CommitFloating();
            toolDrag_ = ToolDrag::Done;
        }
        return;
    }
    toolDrag_ = ToolDrag::Done;
    if (IsShape(CurrentTool)) {
        toolDrag_ = ToolDrag::Shape;
        ShowShape(shift, x, y);
    } else if (CurrentTool == Tool::Select) {
        toolDrag_ = ToolDrag::Select;
        SetSelection(SelectionRect(toolStart_, toolStart_, shift & ssShift));
    } else if (CurrentTool == Tool::ColourCells) {
        toolDrag_ = ToolDrag::ColourCells;
        toolLast_ = toolStart_;
        ToolMouseMove(shift, x, y);
    } else if (CurrentTool == Tool::Fill) {
        const ToolTarget t = CurrentToolTarget();
        FillKeysOf(t.Screens, tools_->Keys);
        FillArea(tools_->Pixels, tools_->Keys, x, y, tools_->Seeds);
        ThinByPattern(tools_->Pixels, PatternOf(brushShape_));
        FinishTool(PlotPixels(t, tools_->Pixels, rightButton));
    } else if (CurrentTool == Tool::PickColour) {
        PickColour(x, y);
    }
}

void Editor::ToolMouseMove(unsigned shift, int x, int y) {
    switch (toolDrag_) {
        case ToolDrag::Shape:
            ShowShape(shift, x, y);
            break;
        case ToolDrag::Select:
            SetSelection(SelectionRect(toolStart_, {x, y}, shift & ssShift));
            ToolStatus(x, y);
            break;
        case ToolDrag::ColourCells:
            BrushFootprint(tools_->Pixels, toolLast_, {x, y});
            toolLast_ = {x, y};
            MarkRect(ColourCells(CurrentToolTarget(), tools_->Pixels));
            break;
        case ToolDrag::MoveBlock:
            MoveFloating(shift, x, y);
            break;
        default:
            break;
    }
}

void Editor::ToolMouseUp() {
    const ToolDrag drag = toolDrag_;
    toolDrag_ = ToolDrag::None;
    if (drag == ToolDrag::Shape) {
        // The cells the shape recoloured reach past its bounds, a whole cell at a time.
        const ScreenRect drawn = PlotPixels(CurrentToolTarget(), tools_->Overlay, toolRight_);
        DropOverlay();
        FinishTool(drawn);
    } else if (drag == ToolDrag::ColourCells) {
        TakeSnapshot();
    }
}

// The shape is kept in the overlay, not on the screens: only the old and new bounds change.
void Editor::ShowShape(unsigned shift, int x, int y) {
    MarkRect(tools_->Overlay.Bounds);
    ShapePixels(tools_->Overlay, ShapeOf(CurrentTool), toolStart_, {x, y}, shift & ssShift,
                PatternOf(brushShape_));
    MarkRect(tools_->Overlay.Bounds);
    ToolStatus(x, y);
}

// By whole cells, so that a block's cells land on screen cells and bring their colours along;
// with Shift by single pixels. A block without cells moves by whole cells from where it was.
void Editor::MoveFloating(unsigned shift, int x, int y) {
    PixelPoint to{x - grabOffset_.X, y - grabOffset_.Y};
    if (!(shift & ssShift)) {
        const Block& b = tools_->Floating;
        const bool cells = b.CellsWide > 0 && b.CellsHigh > 0;
        const PixelPoint anchor =
            cells ? PixelPoint{b.CellX, b.CellY} : PixelPoint{-moveFrom_.X, -moveFrom_.Y};
        to = {NearestCellEdge(to.X + anchor.X) - anchor.X,
              NearestCellEdge(to.Y + anchor.Y) - anchor.Y};
    }
    if (to == floatAt_) return;
    floatAt_ = to;
    ShowFloating();
}

// The floating block as CommitFloating would put it, pasted onto copies of the screens, the line
// mask and the views: the window shows that copy of the edit view over FloatingShown.
void Editor::ShowFloating() {
    MarkRect(floatShown_);
    ToolWork& w = *tools_;
    ToolTarget t = CurrentToolTarget();
    const bool oneScreen = t.Screens.First == t.Screens.Second;
    w.FloatPlanes[0] = *t.Screens.First;
    if (!oneScreen) w.FloatPlanes[1] = *t.Screens.Second;
    w.FloatMask = Current().Mask;
    w.FloatEdit = editView_;
    w.FloatPreview = previewView_;
    t.Screens.First = &w.FloatPlanes[0];
    t.Screens.Second = &w.FloatPlanes[oneScreen ? 0 : 1];
    t.Screens.Mask = &w.FloatMask;
    t.Edit = &w.FloatEdit;
    t.Preview = &w.FloatPreview;
    LineMaskArray* mask = Current().Traits().HasMask ? &w.FloatMask : nullptr;
    floatShown_ = PasteBlock(t, mask, w.Floating, floatAt_.X, floatAt_.Y, w.Pixels);
    floatShown_.Add(FloatingRect().OnScreen());
    MarkRect(floatShown_);
}

void Editor::DropOverlay() {
    MarkRect(tools_->Overlay.Bounds);
    tools_->Overlay.Clear();
    tools_->Overlay.Bounds = {};
}

ScreenRect Editor::BrushOutline(int x, int y) const {
    const bool stamps = CurrentTool == Tool::Brush || CurrentTool == Tool::ColourCells;
    if (!stamps || floating_ || !Current().Drawn()) return {};
    return BrushSquare(brushSize_, x, y).OnScreen();
}

ScreenRect Editor::FloatingRect() const {
    if (!floating_) return {};
    const Block& b = tools_->Floating;
    return {floatAt_.X, floatAt_.Y, floatAt_.X + b.Width, floatAt_.Y + b.Height};
}

void Editor::DropFloating() {
    if (!floating_) return;
    MarkRect(floatShown_);
    floatShown_ = {};
    floating_ = false;
}

void Editor::SetSelection(const ScreenRect& r) {
    MarkRect(selection_);
    selection_ = r;
    MarkRect(selection_);
    NoteSelection();
}

// The brush's square at every point of the line from one event of the drag to the next, so a
// fast drag leaves no cell out between them.
void Editor::BrushFootprint(PixelSet& pixels, PixelPoint from, PixelPoint to) const {
    pixels.Clear();
    const int size = BrushSide(brushSize_);
    const ScreenRect starts{1 - size, 1 - size, ScreenWidth, ScreenHeight};
    ForEachLinePixel(from, to, starts, [&](PixelPoint p) {
        for (int j = 0; j < size; ++j) pixels.AddSpan(p.X, p.X + size - 1, p.Y + j);
    });
}

// The pen of the screen the click shows: the Normal pen, or in the two-screen modes the first
// screen's pen unless an IFLI row's mask shows only the second screen.
void Editor::PickColour(int x, int y) {
    ModeDocument& d = Current();
    const bool second =
        d.Traits().HasMask && y >= 0 && y < ScreenHeight && d.Mask[y] == MaskScreen2;
    const int screen = second ? 2 : 1;
    if (PickCellColour(d.PenOf(screen), d.PlanesOf(screen), x, y)) changes_.Pens = true;
}

// "start 10,20  30x40", and for Line its length in pixels.
void Editor::ToolStatus(int x, int y) {
    const int w = std::abs(x - toolStart_.X) + 1, h = std::abs(y - toolStart_.Y) + 1;
    char text[96];
    const int n =
        std::snprintf(text, sizeof text, "%d,%d  %dx%d", toolStart_.X, toolStart_.Y, w, h);
    if (toolDrag_ == ToolDrag::Shape && CurrentTool == Tool::Line) {
        const double length = std::hypot(x - toolStart_.X, y - toolStart_.Y);
        std::snprintf(text + n, sizeof text - n, "  length %.1f", length);
    }
    statusCoordinates_.assign(text);
}

void Editor::FinishTool(const ScreenRect& changed) {
    MarkRect(changed);
    if (Current().Traits().HasMask) changes_.Mask = true;
    TakeSnapshot();
}

bool Editor::EscapePressed() {
    if (toolDrag_ == ToolDrag::Shape || toolDrag_ == ToolDrag::MoveBlock) {
        toolDrag_ = ToolDrag::None;
        if (floating_) {
            DropFloating();
        } else {
            DropOverlay();
        }
        return true;
    }
    if (floating_) {
        DropFloating();
        return true;
    }
    if (selection_.Empty()) return false;
    SetSelection({});
    return true;
}

void Editor::SelectAll() {
    SetSelection(ScreenRect::Whole());
}

void Editor::CopySelection() {
    if (selection_.Empty() || !Current().Drawn()) return;
    CopyBlock(CurrentToolTarget().Screens, selection_, tools_->Clipboard);
}

void Editor::CutSelection() {
    CopySelection();
    DeleteSelection();
}

void Editor::DeleteSelection() {
    if (selection_.Empty() || !Current().Drawn()) return;
    FinishTool(qm::DeleteSelection(CurrentToolTarget(), selection_));
}

void Editor::FlipSelection(BlockTurn turn) {
    if (selection_.Empty() || !Current().Drawn()) return;
    const ScreenRect before = selection_;
    LineMaskArray* mask = Current().Traits().HasMask ? &Current().Mask : nullptr;
    const ScreenRect changed =
        TurnSelection(CurrentToolTarget(), mask, selection_, turn, tools_->Work, tools_->Scratch);
    MarkRect(before);
    MarkRect(selection_);
    FinishTool(changed);
}

void Editor::PasteClipboard(int x, int y) {
    if (!HasClipboard() || !Current().Drawn()) return;
    DropFloating();
    tools_->Floating = tools_->Clipboard;
    FloatBlock(x, y);
}

void Editor::PasteScreens(const ScreenImage& first, const ScreenImage* second, ScreenRect area,
                          int x, int y) {
    if (!Current().Drawn()) return;
    DropFloating();
    BlockFromScreens(first, second, area, tools_->Floating);
    FloatBlock(x, y);
}

// In the pens' colours, as Import gives a whole screen.
void Editor::PasteBw(const BwPicture& picture, ScreenRect area, int x, int y) {
    if (!Current().Drawn()) return;
    DropFloating();
    const ModeDocument& d = Current();
    BlockFromBw(picture, area, d.Traits().ScreenCount,
                {d.PenOf(1).ClearAttribute(), d.PenOf(2).ClearAttribute()}, tools_->Floating);
    FloatBlock(x, y);
}

// A mode that cannot be drawn on drops the block.
void Editor::RefreshFloating() {
    if (Current().Drawn())
        ShowFloating();
    else
        DropFloating();
}

// The block's cells, if it has any, go onto the first screen cells right of and below (x, y),
// so that it floats where it would bring its colours along.
void Editor::FloatBlock(int x, int y) {
    const Block& b = tools_->Floating;
    if (b.Width == 0 || b.Height == 0) return;
    if (b.CellsWide > 0 && b.CellsHigh > 0) {
        x = NearestCellEdge(x + b.CellX + 3) - b.CellX;
        y = NearestCellEdge(y + b.CellY + 3) - b.CellY;
    }
    floating_ = true;
    floatAt_ = {x, y};
    ShowFloating();
}

void Editor::CommitFloating() {
    if (!floating_) return;
    LineMaskArray* mask = Current().Traits().HasMask ? &Current().Mask : nullptr;
    const ScreenRect changed = PasteBlock(CurrentToolTarget(), mask, tools_->Floating, floatAt_.X,
                                          floatAt_.Y, tools_->Pixels);
    DropFloating();
    FinishTool(changed);
}

}  // namespace qm
