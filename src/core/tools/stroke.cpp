#include "core/tools/stroke.h"

#include "core/tools/brush_paint.h"

namespace qm {

namespace {

constexpr unsigned ModifierKeys = ssShift | ssAlt | ssCtrl;

// The mask a drag sets: Shift wins over Alt, Alt over Ctrl.
int MaskOfKeys(unsigned shift) {
    return (shift & ssShift) ? MaskInterlace : (shift & ssAlt) ? MaskScreen2 : MaskScreen1;
}

}  // namespace

void Stroke::Start(ToolCanvas& canvas, int button, unsigned shift, PixelPoint at) {
    at_ = at;
    maskSet_ = false;
    if (shift & ModifierKeys) return;
    button_ = button == ButtonRight    ? ButtonRight
              : button == ButtonMiddle ? ButtonMiddle
                                       : ButtonLeft;
    drawing_ = true;
    Stamp(canvas, at);
}

// The pointer jumps between events when dragged fast: the stroke and the mask run join this
// point to the last one.
void Stroke::Move(ToolCanvas& canvas, unsigned shift, PixelPoint at) {
    const bool maskDrag = canvas.HasMask() && (shift & ssLeft) && (shift & ModifierKeys);
    if (maskDrag) {
        canvas.DragMask(at.Y, MaskOfKeys(shift));
    } else if (drawing_ && canvas.Editable()) {
        canvas.Changed(StrokeBrush(canvas.Target(), canvas.Brush(), at_.value_or(at), at,
                                   button_ == ButtonRight));
    }
    at_.reset();
    if (maskDrag || drawing_) at_ = at;
    maskSet_ = maskDrag;
}

void Stroke::End(ToolCanvas& canvas) {
    drawing_ = false;
    at_.reset();
    canvas.Snapshot();
}

void Stroke::Stamp(ToolCanvas& canvas, PixelPoint at) const {
    if (!canvas.Editable()) return;  // FlashColor has no drawing
    canvas.Changed(StampBrush(canvas.Target(), canvas.Brush(), at, button_ == ButtonRight));
}

}  // namespace qm
