#pragma once
#include "core/edit/tools/screen_rect.h"
#include "core/edit/tools/tool_work.h"
#include "core/tools/tool_canvas.h"

namespace qm {

// The nearest multiple of 8, off the screen too (two's complement masking floors).
constexpr int NearestCellEdge(int v) {
    return (v + 4) & ~7;
}

// A pasted block floating over the picture until it is put down (Commit) or dropped: where it
// floats and how the edit view shows it, as the picture will look with it put down.
class FloatingBlock {
public:
    FloatingBlock(ToolCanvas& canvas, ToolWork& work) : canvas_(canvas), work_(work) {}

    bool Active() const { return active_; }
    PixelPoint At() const { return at_; }
    ScreenRect Rect() const;
    // The block's place on the screen and every cell its commit recolours; empty when nothing
    // floats.
    ScreenRect Shown() const { return shown_; }

    // Floats the work's Floating block with its cells, if it has any, on the first screen cells
    // right of and below (x, y), so that it floats where it would bring its colours along.
    void Float(int x, int y);
    void MoveTo(PixelPoint at);
    // Shown afresh after the pens, the palette or the picture changed; a mode that cannot be
    // drawn on drops the block.
    void Refresh();
    void Drop();
    void Commit();

private:
    void Show();

    ToolCanvas& canvas_;
    ToolWork& work_;
    bool active_ = false;
    PixelPoint at_{};
    ScreenRect shown_{};
};

}  // namespace qm
