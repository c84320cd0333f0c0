#pragma once
#include "core/edit/tools/screen_rect.h"

namespace qm {

class Editor;

// The square one stamp of the brush covers with the pointer on picture pixel (x, y). The brush
// hangs right and down from the pointer's pixel whatever its size (1 to 8), so an even brush
// needs no rule for a middle it does not have.
ScreenRect BrushSquare(int brushSize, int x, int y);

// The rectangle the edit view outlines under the pointer: the part of the brush's square that a
// press there would change. It is empty when the press would not stamp the brush (a tool other
// than Brush or Colour cells, a floating block, which the press moves or draws, or a mode with
// no drawing) and when the square lies wholly off the picture.
ScreenRect BrushOutline(const Editor& editor, int x, int y);

}  // namespace qm
