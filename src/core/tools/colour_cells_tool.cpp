#include "core/edit/brush_outline.h"
#include "core/tools/brush_paint.h"
#include "core/tools/tool_session.h"
#include "core/tools/tool_table.h"

namespace qm {

namespace {

// Gives the cells under the brush's square the pens' colours all along the drag; the release
// makes the drag one undo step.
class ColourCellsTool final : public DrawingTool {
public:
    bool Press(ToolSession& s, const ToolPress& press) override {
        if (!s.Canvas().Editable()) return false;
        last_ = press.At;
        Move(s, press.Shift, press.At);
        return true;
    }
    void Move(ToolSession& s, unsigned, PixelPoint at) override {
        ToolCanvas& canvas = s.Canvas();
        PixelSet& footprint = s.Work().Pixels;
        BrushFootprint(footprint, canvas.Brush().Size, last_, at);
        last_ = at;
        canvas.Changed(ColourCells(canvas.Target(), footprint));
    }
    void Release(ToolSession& s) override { s.Canvas().Snapshot(); }
    ScreenRect Outline(const ToolCanvas& canvas, PixelPoint at) const override {
        return BrushSquare(canvas.Brush().Size, at.X, at.Y).OnScreen();
    }

private:
    PixelPoint last_{};  // where the drag's last event was
};

}  // namespace

std::unique_ptr<DrawingTool> MakeColourCellsTool(const ToolRow&) {
    return std::make_unique<ColourCellsTool>();
}

}  // namespace qm
