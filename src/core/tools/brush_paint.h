#pragma once
#include "core/edit/tools/pixel_set.h"
#include "core/edit/tools/tool_plot.h"
#include "core/tools/tool_canvas.h"

namespace qm {

// One stamp of the brush's square at the point through its pattern, on every screen of the
// target, then the cells recoloured. Returns the cells whose view pixels changed.
ScreenRect StampBrush(const ToolTarget& target, BrushSettings brush, PixelPoint at, bool right);

// A stamp at every point of the line after from, which the last step stamped already: with
// Merge a second stamp there would undo it. Returns as StampBrush does.
ScreenRect StrokeBrush(const ToolTarget& target, BrushSettings brush, PixelPoint from,
                       PixelPoint to, bool right);

// The brush's square at every point of the line from one event of a drag to the next, so a
// fast drag leaves no cell out between them.
void BrushFootprint(PixelSet& pixels, int brushSize, PixelPoint from, PixelPoint to);

}  // namespace qm
