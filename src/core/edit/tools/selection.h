#pragma once
#include "core/edit/tools/block.h"
#include "core/edit/tools/pixel_set.h"
#include "core/edit/tools/screen_rect.h"
#include "core/edit/tools/tool_plot.h"

namespace qm {

// The selection a drag from a to b makes, both ends inside it, clipped to the screen. Snapped
// (Shift), it grows out to the whole cells it touches.
ScreenRect SelectionRect(PixelPoint a, PixelPoint b, bool snapToCells);

// Delete: the selection's pixels cleared as the right button clears them (so the pens' pixel
// rule and Transp in the two-screen modes act as they do on a right-button stroke), and the pens'
// attribute rule applied only to the cells wholly inside the selection; cells it cuts through
// keep their colours.
ScreenRect DeleteSelection(const ToolTarget& target, ScreenRect selection);

// Flips or turns the selected part of the screens where it stands: the pixels, and the
// attributes (and the IFLI mask rows, when mask is given) when the selection is made of whole
// cells; see PutBlock. A quarter turn keeps the top-left corner and swaps width and height: the
// part that no longer fits on the screen is cut off, and the pixels of the old selection it no
// longer covers become paper, their attributes unchanged. The selection becomes the turned
// block's place. work and scratch are scratch space.
ScreenRect TurnSelection(const ToolTarget& target, LineMaskArray* mask, ScreenRect& selection,
                         BlockTurn turn, Block& work, Block& scratch);

}  // namespace qm
