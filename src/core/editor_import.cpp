#include "core/editor.h"

namespace qm {

// The conversion's white becomes ink, its black paper, and every cell takes the Normal pen's
// colours whatever its "T" switches say. The import always lands in the Normal document and
// records no undo step.
void Editor::ApplyImport(const BwPicture& result) {
    for (int i = 0; i < ScreenPixels; ++i) NormalPlanes.PixelPlane[i] = result[i] ? 1 : 0;
    const int attribute =
        (NormalPen.Paper & 7) * 8 + (NormalPen.Ink & 7) + (NormalPen.Bright & 1) * 64;
    NormalPlanes.AttrPlane.fill(attribute);
    CommitNormal();
    UnpackNormal();
    RefreshViews();
}

}  // namespace qm
