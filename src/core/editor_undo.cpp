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

void Editor::Undo1Click() {
    bool moved = false;
    switch (EditMode) {
        case ModeNormal:
            moved = NormalUndo.StepBack(NormalScreen);
            break;
        case ModeGiga:
            moved = GigaUndo.StepBack(GigaScreens);
            break;
        case ModeIfli:
            moved = IfliUndo.StepBack(IfliScreens);
            break;
        default:
            break;
    }
    if (moved) UnpackMode(EditMode);
    RefreshViews();
}

void Editor::Redo1Click() {
    bool moved = false;
    switch (EditMode) {
        case ModeNormal:
            moved = NormalUndo.StepForward(NormalScreen);
            break;
        case ModeGiga:
            moved = GigaUndo.StepForward(GigaScreens);
            break;
        case ModeIfli:
            moved = IfliUndo.StepForward(IfliScreens);
            break;
        default:
            break;
    }
    if (moved) UnpackMode(EditMode);
    RefreshViews();
}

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
