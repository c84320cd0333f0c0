#include "core/edit/brush_outline.h"

#include <algorithm>

#include "core/editor.h"

namespace qm {

ScreenRect BrushSquare(int brushSize, int x, int y) {
    const int size = std::clamp(brushSize, 1, 8);
    return {x, y, x + size, y + size};
}

ScreenRect BrushOutline(const Editor& editor, int x, int y) {
    const bool stamps =
        editor.CurrentTool == Tool::Brush || editor.CurrentTool == Tool::ColourCells;
    if (!stamps || editor.BlockFloating() || !TraitsOf(editor.EditMode).Editable) return {};
    return BrushSquare(editor.BrushSize, x, y).OnScreen();
}

}  // namespace qm
