#include "core/editor.h"

namespace qm {

// Every cell takes the Normal pen's colours whatever its "T" switches say. The import always
// lands in the Normal document and records no undo step.
void Editor::ApplyImport(const BwPicture& result) {
    ApplyBwToPlanes(result, NormalPen.ClearAttribute(), NormalPlanes);
    CommitNormal();
    UnpackNormal();
    RefreshViews();
}

}  // namespace qm
