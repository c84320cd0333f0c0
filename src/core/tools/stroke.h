#pragma once
#include <optional>

#include "core/edit/tools/screen_rect.h"
#include "core/tools/pointer.h"
#include "core/tools/tool_canvas.h"

namespace qm {

// The brush's stroke and the IFLI mask drag, which share the pointer's trail: moves with no
// tool's drag in hand continue whichever is going on, and a stroke carried on after a mask drag
// starts where it ended.
class Stroke {
public:
    // A press that starts a stroke, or with a modifier key a mask drag, never a stroke.
    void Start(ToolCanvas& canvas, int button, unsigned shift, PixelPoint at);
    void Move(ToolCanvas& canvas, unsigned shift, PixelPoint at);
    void End(ToolCanvas& canvas);
    // One stamp of the brush, with the stroke's button.
    void Stamp(ToolCanvas& canvas, PixelPoint at) const;

    int Button() const { return button_; }
    bool Drawing() const { return drawing_; }
    // Where the pointer was at the last event of a stroke or a mask drag, from its press (or
    // first move) to its release; MaskSet: that event was a mask drag's and set its row.
    const std::optional<PixelPoint>& At() const { return at_; }
    bool MaskSet() const { return maskSet_; }

private:
    int button_ = ButtonLeft;
    bool drawing_ = false;
    std::optional<PixelPoint> at_;
    bool maskSet_ = false;
};

}  // namespace qm
