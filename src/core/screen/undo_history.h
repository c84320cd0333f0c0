#pragma once
#include <array>

namespace qm {

// Whole-picture snapshots of one mode, 32 deep. Slot Count (1-based) holds the current picture
// after each snapshot, Undo or Redo; Base holds the picture from before the oldest snapshot still
// kept, so undoing to a count of 0 brings back where the history began. Top is the newest
// snapshot: Redo never goes past it.
template <typename Image>
struct UndoHistory {
    static constexpr int Depth = 32;

    std::array<Image, Depth> Slots{};  // Slots[0] is slot 1
    Image Base{};
    int Count = 0;
    int Top = 0;

    // Call with the picture as it stands before the commit that precedes Store: when the history
    // is back at its start, that picture becomes the one Undo returns to at a count of 0.
    void NoteBefore(const Image& before) {
        if (Count == 0) Base = before;
    }

    // Stores the committed picture as the newest snapshot; later ones are dropped.
    void Store(const Image& current) {
        if (Count < Depth) {
            ++Count;
        } else {
            Base = Slots[0];
            for (int i = 1; i < Depth; ++i) Slots[i - 1] = Slots[i];
        }
        Slots[Count - 1] = current;
        Top = Count;
    }

    // The slot of the picture as it stands: Base at a count of 0.
    Image& Current() { return Count == 0 ? Base : Slots[Count - 1]; }

    // One step back; false (and nothing to copy) at a count of 0.
    bool StepBack(Image& image) {
        if (Count == 0) return false;
        --Count;
        image = Count == 0 ? Base : Slots[Count - 1];
        return true;
    }

    // One step forward; false at the newest snapshot.
    bool StepForward(Image& image) {
        if (Count >= Top) return false;
        ++Count;
        image = Slots[Count - 1];
        return true;
    }
};

}  // namespace qm
