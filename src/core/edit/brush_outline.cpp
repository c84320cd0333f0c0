#include "core/edit/brush_outline.h"

#include <algorithm>

namespace qm {

ScreenRect BrushSquare(int brushSize, int x, int y) {
    const int size = std::clamp(brushSize, 1, 8);
    return {x, y, x + size, y + size};
}

}  // namespace qm
