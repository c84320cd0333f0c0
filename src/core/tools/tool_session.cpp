#include "core/tools/tool_session.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <utility>

#include "core/edit/tools/selection.h"
#include "core/tools/tool_table.h"

namespace qm {

ToolSession::ToolSession(ToolCanvas& canvas) : canvas_(canvas), blockMove_(MakeBlockMoveTool()) {
    for (const ToolRow& row : ToolRows()) tools_.push_back(row.Make(row));
}

ToolSession::~ToolSession() = default;

DrawingTool& ToolSession::ToolOf(Tool tool) const {
    if (!FindRow(tool)) throw std::out_of_range("a tool without a row in the tool table");
    return *tools_[static_cast<std::size_t>(tool)];
}

void ToolSession::Press(Tool tool, const ToolPress& press) {
    DrawingTool& t = floating_.Active() ? *blockMove_ : ToolOf(tool);
    if (t.Press(*this, press)) inHand_ = &t;
}

void ToolSession::Move(unsigned shift, PixelPoint at) {
    if (inHand_)
        inHand_->Move(*this, shift, at);
    else
        stroke_.Move(canvas_, shift, at);
}

void ToolSession::Release(Tool tool) {
    if (DrawingTool* t = std::exchange(inHand_, nullptr))
        t->Release(*this);
    else
        ToolOf(tool).ReleaseUntaken(*this);
}

void ToolSession::ChangeTool() {
    if (inHand_ && inHand_->Leave(*this)) inHand_ = nullptr;
}

bool ToolSession::Escape() {
    if (inHand_ && inHand_->Cancel(*this)) {
        inHand_ = nullptr;
        return true;
    }
    if (floating_.Active()) {
        floating_.Drop();
        return true;
    }
    if (selection_.Empty()) return false;
    SetSelection({});
    return true;
}

// A press on a floating block moves it, and a mode with no drawing has no press to show.
ScreenRect ToolSession::Outline(Tool tool, PixelPoint at) const {
    if (floating_.Active() || !canvas_.Editable()) return {};
    return ToolOf(tool).Outline(canvas_, at);
}

// The shape is kept in the overlay, not on the screens: only its bounds change in the views.
void ToolSession::DropOverlay() {
    canvas_.Changed(work_->Overlay.Bounds);
    work_->Overlay.Clear();
    work_->Overlay.Bounds = {};
}

void ToolSession::DropShown() {
    if (floating_.Active())
        floating_.Drop();
    else
        DropOverlay();
}

void ToolSession::ShowDragStatus(PixelPoint start, PixelPoint at, bool length) {
    const int w = std::abs(at.X - start.X) + 1, h = std::abs(at.Y - start.Y) + 1;
    char text[96];
    const int n = std::snprintf(text, sizeof text, "%d,%d  %dx%d", start.X, start.Y, w, h);
    if (length) {
        const double pixels = std::hypot(at.X - start.X, at.Y - start.Y);
        std::snprintf(text + n, sizeof text - n, "  length %.1f", pixels);
    }
    canvas_.ShowStatus(text);
}

// ---- The selection ----

void ToolSession::SetSelection(const ScreenRect& r) {
    canvas_.Changed(selection_);
    selection_ = r;
    canvas_.Changed(selection_);
    canvas_.SelectionChanged();
}

void ToolSession::SelectAll() {
    SetSelection(ScreenRect::Whole());
}

void ToolSession::CopySelection() {
    if (selection_.Empty() || !canvas_.Editable()) return;
    CopyBlock(canvas_.Target().Screens, selection_, work_->Clipboard);
}

void ToolSession::DeleteSelection() {
    if (selection_.Empty() || !canvas_.Editable()) return;
    canvas_.Finish(qm::DeleteSelection(canvas_.Target(), selection_));
}

void ToolSession::FlipSelection(BlockTurn turn) {
    if (selection_.Empty() || !canvas_.Editable()) return;
    const ScreenRect before = selection_;
    LineMaskArray* mask = canvas_.HasMask() ? &canvas_.LineMask() : nullptr;
    const ScreenRect changed =
        TurnSelection(canvas_.Target(), mask, selection_, turn, work_->Work, work_->Scratch);
    canvas_.Changed(before);
    canvas_.Changed(selection_);
    canvas_.Finish(changed);
}

// ---- Pasting ----

void ToolSession::PasteClipboard(int x, int y) {
    if (!HasClipboard() || !canvas_.Editable()) return;
    floating_.Drop();
    work_->Floating = work_->Clipboard;
    floating_.Float(x, y);
}

void ToolSession::PasteScreens(const ScreenImage& first, const ScreenImage* second, ScreenRect area,
                               int x, int y) {
    if (!canvas_.Editable()) return;
    floating_.Drop();
    BlockFromScreens(first, second, area, work_->Floating);
    floating_.Float(x, y);
}

// In the pens' colours, as Import gives a whole screen.
void ToolSession::PasteBw(const BwPicture& picture, ScreenRect area, int x, int y) {
    if (!canvas_.Editable()) return;
    floating_.Drop();
    const ToolTarget t = canvas_.Target();
    BlockFromBw(picture, area, t.Screens.TwoScreens ? 2 : 1,
                {t.Pen1->ClearAttribute(), t.Pen2->ClearAttribute()}, work_->Floating);
    floating_.Float(x, y);
}

}  // namespace qm
