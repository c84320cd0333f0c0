#include "core/edit/brush_outline.h"
#include "core/tools/tool_session.h"
#include "core/tools/tool_table.h"

namespace qm {

namespace {

// The brush stamps along the stroke, which the session carries through the moves: the stroke
// is not a drag in hand, so a mask drag can take over its moves and a new tool leaves it alone.
class BrushTool final : public DrawingTool {
public:
    bool Press(ToolSession& s, const ToolPress& press) override {
        s.TheStroke().Start(s.Canvas(), press.Button, press.Shift, press.At);
        return false;
    }
    void ReleaseUntaken(ToolSession& s) override { s.TheStroke().End(s.Canvas()); }
    ScreenRect Outline(const ToolCanvas& canvas, PixelPoint at) const override {
        return BrushSquare(canvas.Brush().Size, at.X, at.Y).OnScreen();
    }
};

}  // namespace

std::unique_ptr<DrawingTool> MakeBrushTool(const ToolRow&) {
    return std::make_unique<BrushTool>();
}

}  // namespace qm
