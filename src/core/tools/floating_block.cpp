#include "core/tools/floating_block.h"

#include "core/edit/tools/block_paste.h"

namespace qm {

ScreenRect FloatingBlock::Rect() const {
    if (!active_) return {};
    const Block& b = work_.Floating;
    return {at_.X, at_.Y, at_.X + b.Width, at_.Y + b.Height};
}

void FloatingBlock::Float(int x, int y) {
    const Block& b = work_.Floating;
    if (b.Width == 0 || b.Height == 0) return;
    if (b.CellsWide > 0 && b.CellsHigh > 0) {
        x = NearestCellEdge(x + b.CellX + 3) - b.CellX;
        y = NearestCellEdge(y + b.CellY + 3) - b.CellY;
    }
    active_ = true;
    at_ = {x, y};
    Show();
}

void FloatingBlock::MoveTo(PixelPoint at) {
    if (at == at_) return;
    at_ = at;
    Show();
}

// The block as Commit would put it, pasted onto copies of the screens, the line mask and the
// views: the window shows that copy of the edit view over Shown.
void FloatingBlock::Show() {
    canvas_.Changed(shown_);
    ToolWork& w = work_;
    ToolTarget t = canvas_.Target();
    const bool oneScreen = t.Screens.First == t.Screens.Second;
    w.FloatPlanes[0] = *t.Screens.First;
    if (!oneScreen) w.FloatPlanes[1] = *t.Screens.Second;
    w.FloatMask = *t.Screens.Mask;
    w.FloatEdit = *t.Edit;
    w.FloatPreview = *t.Preview;
    t.Screens.First = &w.FloatPlanes[0];
    t.Screens.Second = &w.FloatPlanes[oneScreen ? 0 : 1];
    t.Screens.Mask = &w.FloatMask;
    t.Edit = &w.FloatEdit;
    t.Preview = &w.FloatPreview;
    LineMaskArray* mask = canvas_.HasMask() ? &w.FloatMask : nullptr;
    shown_ = PasteBlock(t, mask, w.Floating, at_.X, at_.Y, w.Pixels);
    shown_.Add(Rect().OnScreen());
    canvas_.Changed(shown_);
}

void FloatingBlock::Refresh() {
    if (canvas_.Editable())
        Show();
    else
        Drop();
}

void FloatingBlock::Drop() {
    if (!active_) return;
    canvas_.Changed(shown_);
    shown_ = {};
    active_ = false;
}

void FloatingBlock::Commit() {
    if (!active_) return;
    LineMaskArray* mask = canvas_.HasMask() ? &canvas_.LineMask() : nullptr;
    const ScreenRect changed =
        PasteBlock(canvas_.Target(), mask, work_.Floating, at_.X, at_.Y, work_.Pixels);
    Drop();
    canvas_.Finish(changed);
}

}  // namespace qm
