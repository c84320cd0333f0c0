#pragma once
#include "core/edit/tools/block.h"
#include "core/edit/tools/pixel_set.h"
#include "core/edit/tools/screen_rect.h"
#include "core/edit/tools/tool_plot.h"

namespace qm {

// The selection a drag from a to b makes, both ends inside it, clipped to the screen. Snapped
// (Shift), it grows out to the whole cells it touches.
ScreenRect SelectionRect(PixelPoint a, PixelPoint b, bool snapToCells);

// Delete: every pixel of the selection plotted as the right button plots (no brush pattern), so
// the pens' attribute rule and Transp in the two-screen modes act as they do on a right-button
// stroke. pixels is scratch space.
ScreenRect DeleteSelection(const ToolTarget& target, ScreenRect selection, PixelSet& pixels);

// Flips or turns the selected part of the screens where it stands: the pixels, and the
// attributes (and the IFLI mask rows, when mask is given) when the selection is made of whole
// cells; see PutBlock. A quarter turn keeps the top-left corner and swaps width and height: the
// part that no longer fits on the screen is cut off, and the pixels of the old selection it no
// longer covers become paper, their attributes unchanged. The selection becomes the turned
// block's place. work and scratch are scratch space.
ScreenRect TurnSelection(const ToolTarget& target, LineMaskArray* mask, ScreenRect& selection,
                         BlockTurn turn, Block& work, Block& scratch);

}  // namespace qm
