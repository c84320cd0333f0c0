#include "core/edit/tools/selection.h"
#include "core/tools/tool_session.h"
#include "core/tools/tool_table.h"

namespace qm {

namespace {

// Drags out the selection from the press; Shift snaps it to whole cells.
class SelectTool final : public DrawingTool {
public:
    bool Press(ToolSession& s, const ToolPress& press) override {
        if (!s.Canvas().Editable()) return false;
        start_ = press.At;
        s.SetSelection(SelectionRect(start_, start_, press.Shift & ssShift));
        return true;
    }
    void Move(ToolSession& s, unsigned shift, PixelPoint at) override {
        s.SetSelection(SelectionRect(start_, at, shift & ssShift));
        s.ShowDragStatus(start_, at, false);
    }

private:
    PixelPoint start_{};
};

}  // namespace

std::unique_ptr<DrawingTool> MakeSelectTool(const ToolRow&) {
    return std::make_unique<SelectTool>();
}

}  // namespace qm
