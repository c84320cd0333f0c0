#include "core/edit/brush_patterns.h"
#include "core/edit/tools/area_fill.h"
#include "core/tools/tool_session.h"
#include "core/tools/tool_table.h"

namespace qm {

namespace {

// Fills the area under the press through the brush's pattern, with the pressing button.
class FillTool final : public DrawingTool {
public:
    bool Press(ToolSession& s, const ToolPress& press) override {
        ToolCanvas& canvas = s.Canvas();
        if (!canvas.Editable()) return false;
        ToolWork& w = s.Work();
        const ToolTarget t = canvas.Target();
        FillKeysOf(t.Screens, w.Keys);
        FillArea(w.Pixels, w.Keys, press.At.X, press.At.Y, w.Seeds);
        ThinByPattern(w.Pixels, PatternOf(canvas.Brush().Shape));
        canvas.Finish(PlotPixels(t, w.Pixels, press.Right()));
        return true;
    }
};

}  // namespace

std::unique_ptr<DrawingTool> MakeFillTool(const ToolRow&) {
    return std::make_unique<FillTool>();
}

}  // namespace qm
