#include "core/convert/chunking.h"
#include "core/editor.h"

namespace qm {

// Only exactly black pixels of the rendering count: smoothed grey glyph edges are not merged.
void Editor::TextOK(const ViewPicture& rendering) {
    for (int y = 0; y < ScreenHeight; ++y)
        for (int x = 0; x < ScreenWidth; ++x)
            if ((rendering.At(x, y) & 0xFFFFFF) == 0) Plot(qm::EditMode::Normal, x, y);
    PutUndoScreen();
}

void Editor::ChunkNormal2x2() {
    Chunk2x2(Doc(qm::EditMode::Normal).Planes[0].PixelPlane);
    PutUndoScreen();
}

void Editor::ChunkNormal4x4() {
    Chunk4x4(Doc(qm::EditMode::Normal).Planes[0].PixelPlane);
    PutUndoScreen();
}

}  // namespace qm
