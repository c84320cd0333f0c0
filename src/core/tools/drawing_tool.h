#pragma once
#include "core/edit/tools/screen_rect.h"
#include "core/tools/pointer.h"
#include "core/tools/tool_canvas.h"

namespace qm {

class ToolSession;

// A press on the edit view, in picture pixels (off the picture too).
struct ToolPress {
    int Button = ButtonLeft;
    unsigned Shift = 0;
    PixelPoint At{};

    bool Right() const { return Button == ButtonRight; }
};

// One drawing tool: what its press, the moves of its drag and its release do, and how its drag
// ends early. The session hands it the document (ToolSession::Canvas) and the state the tools
// share (the selection, the floating block, the stroke, the working space).
class DrawingTool {
public:
    virtual ~DrawingTool() = default;

    // Returns true when the tool takes the drag: the moves and the release then come to it.
    virtual bool Press(ToolSession& s, const ToolPress& press) = 0;
    virtual void Move(ToolSession&, unsigned /*shift*/, PixelPoint /*at*/) {}
    virtual void Release(ToolSession&) {}
    // A release with no drag in hand while this tool is the current one.
    virtual void ReleaseUntaken(ToolSession&) {}
    // Escape during the drag: true when that ended it, leaving the picture as it was.
    virtual bool Cancel(ToolSession&) { return false; }
    // Another tool was chosen during the drag: true when the drag ends with it.
    virtual bool Leave(ToolSession&) { return true; }
    // The part of the picture (or of the border around it) a press at the point would change, for
    // the edit view to outline.
    virtual ScreenRect Outline(const ToolCanvas&, PixelPoint) const { return {}; }
};

}  // namespace qm
