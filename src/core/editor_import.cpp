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

// The whole screen is replaced, colours and all, so unlike ApplyImport it can be undone. Like a
// GigaScreen import it opens the mode it landed in: from another mode it would change nothing
// the user can see.
void Editor::ApplyColourImport(const ScreenImage& screen) {
    normalSteps_.NoteBefore();
    NormalScreen = screen;
    UnpackNormal();
    CommitNormal();
    normalSteps_.Store();
    SetEditMode(qm::EditMode::Normal);
}

void Editor::ApplyGigaImport(const GigaImage& screens) {
    gigaSteps_.NoteBefore();
    GigaScreens = screens;
    UnpackGiga();
    CommitGiga();
    gigaSteps_.Store();
    SetEditMode(qm::EditMode::Giga);
}

}  // namespace qm
