#pragma once
#include "core/screen/undo_history.h"

namespace qm {

// A document's undo history bound to its picture, so that every mode's history is driven the
// same way whatever the type of its picture. A companion value (the editor's selection) is kept
// with each snapshot and comes back with its picture on Undo and Redo.
class UndoSteps {
public:
    virtual ~UndoSteps() = default;
    virtual void NoteBefore() = 0;   // see UndoHistory::NoteBefore: the picture as it stands
    virtual void Store() = 0;        // the picture as it stands becomes the newest snapshot
    virtual bool StepBack() = 0;     // false at a count of 0
    virtual bool StepForward() = 0;  // false at the newest snapshot
    virtual int Count() const = 0;
    // The companion as it stands belongs to the picture as it stands: the editor calls this
    // whenever it changes the companion outside an undoable operation.
    virtual void NoteCompanion() = 0;
};

// The companions run in a history of their own, step for step with the pictures'.
template <typename Image, typename Companion>
class BoundUndo final : public UndoSteps {
public:
    BoundUndo(UndoHistory<Image>& history, Image& image, Companion& companion)
        : history_(history), image_(image), companion_(companion) {}
    void NoteBefore() override { history_.NoteBefore(image_); }
    void Store() override {
        history_.Store(image_);
        companions_.Store(companion_);
    }
    bool StepBack() override {
        return history_.StepBack(image_) && companions_.StepBack(companion_);
    }
    bool StepForward() override {
        return history_.StepForward(image_) && companions_.StepForward(companion_);
    }
    int Count() const override { return history_.Count; }
    void NoteCompanion() override { companions_.Current() = companion_; }

private:
    UndoHistory<Image>& history_;
    Image& image_;
    Companion& companion_;
    UndoHistory<Companion> companions_;
};

}  // namespace qm
