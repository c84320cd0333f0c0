#include "core/edit/brush_outline.h"

#include "core/edit/brush_patterns.h"

namespace qm {

ScreenRect BrushSquare(int brushSize, int x, int y) {
    const int size = BrushSide(brushSize);
    return {x, y, x + size, y + size};
}

}  // namespace qm
