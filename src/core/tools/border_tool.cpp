#include "core/edit/tools/shapes.h"
#include "core/render/border_render.h"
#include "core/tools/tool_session.h"
#include "core/tools/tool_table.h"

namespace qm {

namespace {

// The whole frame in picture pixels: the border lies off the picture.
constexpr ScreenRect FrameArea{-FramePictureLeft, -FramePictureTop, FrameWidth - FramePictureLeft,
                               FrameHeight - FramePictureTop};

// Paints the border's 8 x 1 blocks under the pointer with the pen's ink (with the right button
// its paper), every block the pointer crosses between two events too; the release makes the
// drag one undo step when it changed anything. Inside the picture it paints nothing.
class BorderTool final : public DrawingTool {
public:
    bool Press(ToolSession& s, const ToolPress& press) override {
        ToolCanvas& canvas = s.Canvas();
        if (!canvas.Editable() || !canvas.HasBorder()) return false;
        const Pen& pen = canvas.PenOfScreen(0);
        colour_ = press.Right() ? pen.Paper : pen.Ink;
        changed_ = false;
        canvas.StartBorderDrag();
        last_ = press.At;
        Move(s, press.Shift, press.At);
        return true;
    }
    void Move(ToolSession& s, unsigned, PixelPoint at) override {
        ToolCanvas& canvas = s.Canvas();
        ForEachLinePixel(last_, at, FrameArea, [&](PixelPoint p) {
            if (canvas.PaintBorder(p, colour_)) changed_ = true;
        });
        last_ = at;
    }
    void Release(ToolSession& s) override {
        if (changed_) s.Canvas().EndBorderDrag();
    }
    // The block under the pointer, the border's unit; nothing over the picture.
    ScreenRect Outline(const ToolCanvas& canvas, PixelPoint at) const override {
        if (!canvas.Editable() || !canvas.HasBorder()) return {};
        const int x = at.X + FramePictureLeft, y = at.Y + FramePictureTop;
        if (!BorderBlockAt(x, y)) return {};
        const int left = x / 8 * 8 - FramePictureLeft;
        return {left, at.Y, left + 8, at.Y + 1};
    }

private:
    PixelPoint last_{};
    int colour_ = 0;
    bool changed_ = false;
};

}  // namespace

std::unique_ptr<DrawingTool> MakeBorderTool(const ToolRow&) {
    return std::make_unique<BorderTool>();
}

}  // namespace qm
