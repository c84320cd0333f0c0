#include "core/edit/brush_patterns.h"
#include "core/edit/tools/shapes.h"
#include "core/tools/tool_session.h"
#include "core/tools/tool_table.h"

namespace qm {

namespace {

// Line, the rectangles and the ellipses: the shape is dragged out in the overlay and drawn with
// the pressing button on the release.
class ShapeTool final : public DrawingTool {
public:
    explicit ShapeTool(const ToolRow& row) : shape_(row.Draws.value()), length_(row.ShowsLength) {}

    bool Press(ToolSession& s, const ToolPress& press) override {
        if (!s.Canvas().Editable()) return false;
        start_ = press.At;
        right_ = press.Right();
        Show(s, press.Shift, press.At);
        return true;
    }
    void Move(ToolSession& s, unsigned shift, PixelPoint at) override { Show(s, shift, at); }
    // The cells the shape recoloured reach past its bounds, a whole cell at a time.
    void Release(ToolSession& s) override {
        const ScreenRect drawn = PlotPixels(s.Canvas().Target(), s.Overlay(), right_);
        s.DropOverlay();
        s.Canvas().Finish(drawn);
    }
    bool Cancel(ToolSession& s) override {
        s.DropShown();
        return true;
    }
    bool Leave(ToolSession& s) override {
        s.DropOverlay();
        return true;
    }

private:
    // Only the old and new bounds of the shape change in the views.
    void Show(ToolSession& s, unsigned shift, PixelPoint at) {
        PixelSet& overlay = s.Work().Overlay;
        s.Canvas().Changed(overlay.Bounds);
        ShapePixels(overlay, shape_, start_, at, shift & ssShift,
                    PatternOf(s.Canvas().Brush().Shape));
        s.Canvas().Changed(overlay.Bounds);
        s.ShowDragStatus(start_, at, length_);
    }

    Shape shape_;
    bool length_;
    PixelPoint start_{};
    bool right_ = false;
};

}  // namespace

std::unique_ptr<DrawingTool> MakeShapeTool(const ToolRow& row) {
    return std::make_unique<ShapeTool>(row);
}

}  // namespace qm
