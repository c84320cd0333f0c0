#pragma once
#include <memory>
#include <vector>

#include "core/convert/import_conversion.h"
#include "core/edit/tools/block.h"
#include "core/edit/tools/tool.h"
#include "core/edit/tools/tool_work.h"
#include "core/tools/drawing_tool.h"
#include "core/tools/floating_block.h"
#include "core/tools/stroke.h"
#include "core/tools/tool_canvas.h"

namespace qm {

// The drawing tools at work on a canvas: the stroke, the drag in hand, the shape shown during a
// drag, the selection, the floating block and the clipboard. It passes each press, move and
// release to the tool it belongs to; the tools draw through the canvas. Each finished operation
// is one undo step.
class ToolSession {
public:
    explicit ToolSession(ToolCanvas& canvas);
    ~ToolSession();
    ToolSession(const ToolSession&) = delete;
    ToolSession& operator=(const ToolSession&) = delete;

    // A press on a floating block moves it, one elsewhere puts it down; otherwise the press goes
    // to the current tool. The moves and the release go to the tool that took the drag; with no
    // drag in hand the moves carry on the stroke or a mask drag, and the release goes to the
    // current tool.
    void Press(Tool tool, const ToolPress& press);
    void Move(unsigned shift, PixelPoint at);
    void Release(Tool tool);
    // A new tool ends the drag in hand, unless it outlives the change (a floating block's move);
    // the selection and a floating block stay.
    void ChangeTool();
    // Cancels a shape drag or a block's move, drops a floating block or the selection; false
    // when there was nothing to drop.
    bool Escape();
    // See Editor::BrushOutline.
    ScreenRect Outline(Tool tool, PixelPoint at) const;

    ToolCanvas& Canvas() { return canvas_; }
    ToolWork& Work() { return *work_; }
    const ToolWork& Work() const { return *work_; }
    Stroke& TheStroke() { return stroke_; }
    const Stroke& TheStroke() const { return stroke_; }
    FloatingBlock& Floating() { return floating_; }
    const FloatingBlock& Floating() const { return floating_; }

    // The shape being dragged, kept over the picture until it is drawn.
    const PixelSet& Overlay() const { return work_->Overlay; }
    void DropOverlay();
    // Drops what the drag shows over the picture: the floating block, else the shape.
    void DropShown();
    // "start 10,20  30x40", and with length the drag's length in pixels.
    void ShowDragStatus(PixelPoint start, PixelPoint at, bool length);

    // ---- The selection (empty when there is none) ----
    ScreenRect Selection() const { return selection_; }
    // The selection itself, for the undo history to bring it back with each picture.
    ScreenRect& SelectionSlot() { return selection_; }
    void SetSelection(const ScreenRect& r);
    void SelectAll();
    void CopySelection();
    void DeleteSelection();
    void FlipSelection(BlockTurn turn);
    bool HasClipboard() const { return work_->Clipboard.Width > 0; }

    // ---- Pasting: see Editor::PasteClipboard ----
    void PasteClipboard(int x, int y);
    void PasteScreens(const ScreenImage& first, const ScreenImage* second, ScreenRect area, int x,
                      int y);
    void PasteBw(const BwPicture& picture, ScreenRect area, int x, int y);

private:
    DrawingTool& ToolOf(Tool tool) const;

    ToolCanvas& canvas_;
    std::unique_ptr<ToolWork> work_ = std::make_unique<ToolWork>();
    std::vector<std::unique_ptr<DrawingTool>> tools_;  // by Tool, from the tool table
    std::unique_ptr<DrawingTool> blockMove_;
    DrawingTool* inHand_ = nullptr;  // the tool whose drag is in hand
    Stroke stroke_;
    ScreenRect selection_{};
    FloatingBlock floating_{canvas_, *work_};
};

}  // namespace qm
