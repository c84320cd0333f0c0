#include "core/editor.h"

namespace qm {

void Editor::SnapshotOf(qm::EditMode mode) {
    UndoSteps* undo = Bundle(mode).Undo;
    if (!undo) return;  // FlashColor keeps no history
    undo->NoteBefore();
    CommitMode(mode);
    undo->Store();
}

void Editor::TakeSnapshot() {
    SnapshotOf(EditMode);
}

void Editor::PutUndoScreen() {
    SnapshotOf(qm::EditMode::Normal);
    UnpackNormal();
    RefreshViews();
}

// Undo and Redo then bring back the selection each picture had when it was left, so that a Cut
// after undoing a Rotate cuts what was selected before it.
void Editor::NoteSelection() {
    if (UndoSteps* undo = Bundle().Undo) undo->NoteCompanion();
}

// Moves the current mode's history one step and shows the picture found there; a history at
// its end only refreshes.
void Editor::StepHistory(bool back) {
    UndoSteps* undo = Bundle().Undo;
    const bool moved = undo && (back ? undo->StepBack() : undo->StepForward());
    if (moved) UnpackMode(EditMode);
    RefreshViews();
}

void Editor::Undo() {
    StepHistory(true);
}

void Editor::Redo() {
    StepHistory(false);
}

int Editor::UndoCount() const {
    const UndoSteps* undo = const_cast<Editor&>(*this).Bundle().Undo;
    return undo ? undo->Count() : 0;
}

}  // namespace qm
