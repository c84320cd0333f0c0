#include <algorithm>
#include <cmath>
#include <cstdio>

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

const BrushPattern& PatternOf(int brushShape) {
    return BrushPatterns[std::clamp(brushShape, 0, BrushPatternCount - 1)];
}

}  // namespace

ToolTarget Editor::CurrentToolTarget() {
    const ModeBundle b = Bundle();
    return {PlotTargetOf(b), b.Pens[0],       b.Pens[1],  &Palette,
            &EditPicture,    &PreviewPicture, GridOn != 0};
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
    if (!TraitsOf(EditMode).Editable) return;  // FlashColor has no drawing
    toolRight_ = rightButton;
    toolStart_ = {x, y};
    if (floating_) {
        if (FloatingRect().Contains(x, y)) {
            grabOffset_ = {x - floatAt_.X, y - floatAt_.Y};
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
        ThinByPattern(tools_->Pixels, PatternOf(BrushShape));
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
            floatAt_ = {x - grabOffset_.X, y - grabOffset_.Y};
            ShowFloating();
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
                PatternOf(BrushShape));
    MarkRect(tools_->Overlay.Bounds);
    ToolStatus(x, y);
}

// The floating block's ink pixels as the overlay; its cells follow it when it is drawn.
void Editor::ShowFloating() {
    MarkRect(tools_->Overlay.Bounds);
    tools_->Overlay.Clear();
    const Block& b = tools_->Floating;
    for (int y = 0; y < b.Height; ++y)
        for (int x = 0; x < b.Width; ++x)
            if (b.Pixel(0, x, y) || (b.Screens == 2 && b.Pixel(1, x, y)))
                tools_->Overlay.Add(floatAt_.X + x, floatAt_.Y + y);
    MarkRect(FloatingRect().OnScreen());
}

void Editor::DropOverlay() {
    MarkRect(tools_->Overlay.Bounds);
    tools_->Overlay.Clear();
    tools_->Overlay.Bounds = {};
}

ScreenRect Editor::FloatingRect() const {
    if (!floating_) return {};
    const Block& b = tools_->Floating;
    return {floatAt_.X, floatAt_.Y, floatAt_.X + b.Width, floatAt_.Y + b.Height};
}

void Editor::DropFloating() {
    if (!floating_) return;
    MarkRect(FloatingRect().OnScreen());
    floating_ = false;
    DropOverlay();
}

void Editor::SetSelection(const ScreenRect& r) {
    MarkRect(selection_);
    selection_ = r;
    MarkRect(selection_);
}

// The brush's square at every point of the line from one event of the drag to the next, so a
// fast drag leaves no cell out between them.
void Editor::BrushFootprint(PixelSet& pixels, PixelPoint from, PixelPoint to) const {
    pixels.Clear();
    const int size = std::clamp(BrushSize, 1, 8);
    const ScreenRect starts{1 - size, 1 - size, ScreenWidth, ScreenHeight};
    ForEachLinePixel(from, to, starts, [&](PixelPoint p) {
        for (int j = 0; j < size; ++j) pixels.AddSpan(p.X, p.X + size - 1, p.Y + j);
    });
}

// The pen of the screen the click shows: the Normal pen, or in the two-screen modes the first
// screen's pen unless an IFLI row's mask shows only the second screen.
void Editor::PickColour(int x, int y) {
    const ModeBundle b = Bundle();
    const bool second =
        b.Traits.HasMask && y >= 0 && y < ScreenHeight && LineMask[y] == MaskScreen2;
    const int screen = second ? 1 : 0;
    if (PickCellColour(*b.Pens[screen], *b.Planes[screen], x, y)) changes_.Pens = true;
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
    StatusCoordinates.assign(text);
}

void Editor::FinishTool(const ScreenRect& changed) {
    MarkRect(changed);
    if (TraitsOf(EditMode).HasMask) changes_.Mask = true;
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
    if (selection_.Empty() || !TraitsOf(EditMode).Editable) return;
    CopyBlock(CurrentToolTarget().Screens, selection_, tools_->Clipboard);
}

void Editor::CutSelection() {
    CopySelection();
    DeleteSelection();
}

void Editor::DeleteSelection() {
    if (selection_.Empty() || !TraitsOf(EditMode).Editable) return;
    FinishTool(qm::DeleteSelection(CurrentToolTarget(), selection_, tools_->Pixels));
}

void Editor::FlipSelection(BlockTurn turn) {
    if (selection_.Empty() || !TraitsOf(EditMode).Editable) return;
    const ScreenRect before = selection_;
    LineMaskArray* mask = TraitsOf(EditMode).HasMask ? &LineMask : nullptr;
    const ScreenRect changed =
        TurnSelection(CurrentToolTarget(), mask, selection_, turn, tools_->Work, tools_->Scratch);
    MarkRect(before);
    MarkRect(selection_);
    FinishTool(changed);
}

void Editor::PasteClipboard(int x, int y) {
    if (!HasClipboard() || !TraitsOf(EditMode).Editable) return;
    DropFloating();
    tools_->Floating = tools_->Clipboard;
    floating_ = true;
    floatAt_ = {x, y};
    ShowFloating();
}

void Editor::PastePicture(const BwPicture& picture, int width, int height, int x, int y) {
    if (!TraitsOf(EditMode).Editable) return;
    DropFloating();
    BlockFromPicture(picture, width, height, tools_->Floating);
    if (tools_->Floating.Width == 0 || tools_->Floating.Height == 0) return;
    floating_ = true;
    floatAt_ = {x, y};
    ShowFloating();
}

void Editor::CommitFloating() {
    if (!floating_) return;
    LineMaskArray* mask = TraitsOf(EditMode).HasMask ? &LineMask : nullptr;
    const ScreenRect changed = PasteBlock(CurrentToolTarget(), mask, tools_->Floating, floatAt_.X,
                                          floatAt_.Y, tools_->Pixels);
    DropFloating();
    FinishTool(changed);
}

}  // namespace qm
