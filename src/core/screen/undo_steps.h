#pragma once
#include "core/screen/undo_history.h"

namespace qm {

// A document's undo history bound to its picture, so that every mode's history is driven the
// same way whatever the type of its picture.
class UndoSteps {
public:
    virtual ~UndoSteps() = default;
    virtual void NoteBefore() = 0;   // see UndoHistory::NoteBefore: the picture as it stands
    virtual void Store() = 0;        // the picture as it stands becomes the newest snapshot
    virtual bool StepBack() = 0;     // false at a count of 0
    virtual bool StepForward() = 0;  // false at the newest snapshot
    virtual int Count() const = 0;
};

template <typename Image>
class BoundUndo final : public UndoSteps {
public:
    BoundUndo(UndoHistory<Image>& history, Image& image) : history_(history), image_(image) {}
    void NoteBefore() override { history_.NoteBefore(image_); }
    void Store() override { history_.Store(image_); }
    bool StepBack() override { return history_.StepBack(image_); }
    bool StepForward() override { return history_.StepForward(image_); }
    int Count() const override { return history_.Count; }

private:
    UndoHistory<Image>& history_;
    Image& image_;
};

}  // namespace qm
