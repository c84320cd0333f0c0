#include "core/editor.h"

namespace qm {

template <typename Image>
void Editor::SnapshotOf(UndoHistory<Image>& history, Image& image, int mode) {
    history.NoteBefore(image);
    CommitMode(mode);
    history.Store(image);
}

void Editor::TakeSnapshot() {
    switch (EditMode) {
        case ModeNormal:
            SnapshotOf(NormalUndo, NormalScreen, ModeNormal);
            break;
        case ModeGiga:
            SnapshotOf(GigaUndo, GigaScreens, ModeGiga);
            break;
        case ModeIfli:
            SnapshotOf(IfliUndo, IfliScreens, ModeIfli);
            break;
        default:
            break;
    }
}

void Editor::PutUndoScreen() {
    SnapshotOf(NormalUndo, NormalScreen, ModeNormal);
    UnpackNormal();
    RefreshViews();
}

namespace {
template <typename Image>
bool Step(UndoHistory<Image>& history, Image& image, bool back) {
    return back ? history.StepBack(image) : history.StepForward(image);
}
}  // namespace

// Moves the current mode's history one step and shows the picture found there; a history at
// its end only refreshes.
void Editor::StepHistory(bool back) {
    bool moved = false;
    switch (EditMode) {
        case ModeNormal:
            moved = Step(NormalUndo, NormalScreen, back);
            break;
        case ModeGiga:
            moved = Step(GigaUndo, GigaScreens, back);
            break;
        case ModeIfli:
            moved = Step(IfliUndo, IfliScreens, back);
            break;
        default:
            break;
    }
    if (moved) UnpackMode(EditMode);
    RefreshViews();
}

void Editor::Undo1Click() { StepHistory(true); }

void Editor::Redo1Click() { StepHistory(false); }

int Editor::UndoCount() const {
    switch (EditMode) {
        case ModeNormal:
            return NormalUndo.Count;
        case ModeGiga:
            return GigaUndo.Count;
        case ModeIfli:
            return IfliUndo.Count;
        default:
            return 0;
    }
}

}  // namespace qm
