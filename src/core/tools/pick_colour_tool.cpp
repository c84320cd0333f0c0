#include "core/tools/tool_session.h"
#include "core/tools/tool_table.h"

namespace qm {

namespace {

// The pen of the screen the press shows takes the colours of the cell under it: the Normal
// pen, or in the two-screen modes the first screen's pen unless an IFLI row's mask shows only
// the second screen.
class PickColourTool final : public DrawingTool {
public:
    bool Press(ToolSession& s, const ToolPress& press) override {
        ToolCanvas& canvas = s.Canvas();
        if (!canvas.Editable()) return false;
        const int y = press.At.Y;
        const bool second =
            canvas.HasMask() && y >= 0 && y < ScreenHeight && canvas.LineMask()[y] == MaskScreen2;
        const ToolTarget t = canvas.Target();
        const ScreenPlanes& planes = second ? *t.Screens.Second : *t.Screens.First;
        if (PickCellColour(canvas.PenOfScreen(second ? 1 : 0), planes, press.At.X, y))
            canvas.PensChanged();
        return true;
    }
};

}  // namespace

std::unique_ptr<DrawingTool> MakePickColourTool(const ToolRow&) {
    return std::make_unique<PickColourTool>();
}

}  // namespace qm
