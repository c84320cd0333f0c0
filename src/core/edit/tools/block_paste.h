#pragma once
#include "core/edit/tools/block.h"
#include "core/edit/tools/pixel_set.h"
#include "core/edit/tools/tool_plot.h"

namespace qm {

// Both write a block with its top-left corner at (x, y), clipped at the screen's edges, then
// recolour the cells and the views they reach and return what changed in the views. mask is the
// line mask the target's views are drawn by (target.Screens.Mask), or null to leave it alone. A
// block from one screen gives both screens of a two-screen mode the same pixels and attributes; a
// two-screen block gives Normal mode its first screen.

// Puts the block as it is: every pixel, paper included, and, when the block is cell-aligned and
// (x, y) is on the cell grid, its attributes and (an IFLI block into IFLI, mask given) the mask
// of its rows. A mask row spans the whole screen, so changing it redraws the whole row in the
// views.
ScreenRect PutBlock(const ToolTarget& target, LineMaskArray* mask, const Block& block, int x,
                    int y);

// Paste. A cell-aligned block on the cell grid is put as it is. Anywhere else the block's whole
// cells, when they land on screen cells, are put as they are (pixels and attributes), and the rest
// of the block carries its pixels only and draws like a stroke of the left button: each pixel
// that is ink on any of its screens is plotted with the pens (PlotPixels), and its paper pixels
// leave the screen as it is, so that part lands in the pens' colours and modes. pixels is scratch
// space.
ScreenRect PasteBlock(const ToolTarget& target, LineMaskArray* mask, const Block& block, int x,
                      int y, PixelSet& pixels);

}  // namespace qm
