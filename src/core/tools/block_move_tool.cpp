#include "core/tools/tool_session.h"
#include "core/tools/tool_table.h"

namespace qm {

namespace {

// A press on the floating block grabs it, one beside it puts it down.
class BlockMoveTool final : public DrawingTool {
public:
    bool Press(ToolSession& s, const ToolPress& press) override {
        if (!s.Canvas().Editable()) return false;
        FloatingBlock& f = s.Floating();
        grabbed_ = f.Rect().Contains(press.At.X, press.At.Y);
        if (grabbed_) {
            grabOffset_ = {press.At.X - f.At().X, press.At.Y - f.At().Y};
            from_ = f.At();
        } else {
            f.Commit();
        }
        return true;
    }
    // By whole cells, so that a block's cells land on screen cells and bring their colours
    // along; with Shift by single pixels. A block without cells moves by whole cells from where
    // it was.
    void Move(ToolSession& s, unsigned shift, PixelPoint at) override {
        if (!grabbed_) return;
        PixelPoint to{at.X - grabOffset_.X, at.Y - grabOffset_.Y};
        if (!(shift & ssShift)) {
            const Block& b = s.Work().Floating;
            const bool cells = b.CellsWide > 0 && b.CellsHigh > 0;
            const PixelPoint anchor =
                cells ? PixelPoint{b.CellX, b.CellY} : PixelPoint{-from_.X, -from_.Y};
            to = {NearestCellEdge(to.X + anchor.X) - anchor.X,
                  NearestCellEdge(to.Y + anchor.Y) - anchor.Y};
        }
        s.Floating().MoveTo(to);
    }
    bool Cancel(ToolSession& s) override {
        if (!grabbed_) return false;
        s.DropShown();
        return true;
    }
    bool Leave(ToolSession&) override { return !grabbed_; }

private:
    bool grabbed_ = false;
    PixelPoint grabOffset_{}, from_{};
};

}  // namespace

std::unique_ptr<DrawingTool> MakeBlockMoveTool() {
    return std::make_unique<BlockMoveTool>();
}

}  // namespace qm
