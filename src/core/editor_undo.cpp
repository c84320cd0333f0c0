#include "core/editor.h"

namespace qm {

void Editor::SnapshotOf(qm::EditMode mode) {
    ModeDocument& d = Doc(mode);
    if (!d.KeepsHistory()) return;  // FlashColor keeps no history
    d.NoteBefore();
    CommitMode(mode);
    d.StoreStep(selection_);
}

void Editor::TakeSnapshot() {
    SnapshotOf(space_.Mode);
}

// The Normal picture becomes one undo step whatever the mode: the effects that draw on it from
// any mode leave their step there.
void Editor::PutUndoScreen() {
    SnapshotOf(qm::EditMode::Normal);
    UnpackMode(qm::EditMode::Normal);
    RefreshViews();
}

// Undo and Redo then bring back the selection each picture had when it was left, so that a Cut
// after undoing a Rotate cuts what was selected before it.
void Editor::NoteSelection() {
    Current().NoteSelection(selection_);
}

// Moves the current mode's history one step and shows the picture found there; a history at
// its end only refreshes.
void Editor::StepHistory(bool back) {
    ModeDocument& d = Current();
    const bool moved = back ? d.StepBack(selection_) : d.StepForward(selection_);
    if (moved) UnpackMode(space_.Mode);
    RefreshViews();
}

void Editor::Undo() {
    StepHistory(true);
}

void Editor::Redo() {
    StepHistory(false);
}

int Editor::UndoCount() const {
    return space_.Current().UndoCount();
}

}  // namespace qm
