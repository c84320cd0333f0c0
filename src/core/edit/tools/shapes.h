#pragma once
#include "core/edit/brush_patterns.h"
#include "core/edit/tools/pixel_set.h"
#include "core/edit/tools/screen_rect.h"

namespace qm {

// The shapes add their pixels to a set. Their points may lie off the screen: what falls outside
// it is left out. Points further than ShapeReach from the screen count as that far.
constexpr int ShapeReach = 16384;

// One pixel wide, a and b included; the same pixels whichever end comes first.
void AddLine(PixelSet& pixels, PixelPoint a, PixelPoint b);

// The box with corners a and b: its one-pixel outline, or all of it.
void AddRectangle(PixelSet& pixels, PixelPoint a, PixelPoint b);
void AddFilledRectangle(PixelSet& pixels, PixelPoint a, PixelPoint b);

// The ellipse inscribed in the box with corners a and b, touching all four sides: its outline (a
// closed 8-connected ring one pixel wide) or all of it. Mirror-symmetric in both axes, and a
// square box gives a circle that is also symmetric about its diagonals. Boxes one or two pixels
// thin come out solid, so they have no gaps either.
void AddEllipse(PixelSet& pixels, PixelPoint a, PixelPoint b);
void AddFilledEllipse(PixelSet& pixels, PixelPoint a, PixelPoint b);

// Shift on a line: the end moved to the nearest of 0, 45 and 90 degrees from the start, keeping
// the longer of the two distances on the diagonals.
PixelPoint SnapToOctant(PixelPoint start, PixelPoint end);

// Shift on a rectangle or an ellipse: the end moved so the box is square, as large as the larger
// side, on the side of the start the pointer is.
PixelPoint SnapToSquare(PixelPoint start, PixelPoint end);

enum class Shape { Line, Rectangle, FilledRectangle, Ellipse, FilledEllipse };

// Replaces the set with the shape a drag from start to end draws: constrained (Shift) snaps the
// end, and the filled shapes are thinned by the brush pattern.
void ShapePixels(PixelSet& pixels, Shape shape, PixelPoint start, PixelPoint end, bool constrained,
                 const BrushPattern& pattern);

}  // namespace qm
