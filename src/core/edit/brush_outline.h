#pragma once
#include "core/edit/tools/screen_rect.h"

namespace qm {

// The square one stamp of the brush covers with the pointer on picture pixel (x, y). The brush
// hangs right and down from the pointer's pixel whatever its size (1 to 8), so an even brush
// needs no rule for a middle it does not have.
ScreenRect BrushSquare(int brushSize, int x, int y);

}  // namespace qm
