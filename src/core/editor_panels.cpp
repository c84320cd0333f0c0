#include <algorithm>
#include <utility>

#include "core/editor.h"

namespace qm {

void Editor::SetInk(PenId id, int colour) {
    EditPen(id).Ink = colour & 7;
    changes_.Pens = true;
}

void Editor::SetPaper(PenId id, int colour) {
    EditPen(id).Paper = colour & 7;
    changes_.Pens = true;
}

// The strips are eight cells of 23 pixels; a press on the strip's last pixel column still
// belongs to the last cell.
namespace {
int StripCell(int X) {
    return std::clamp(X / 23, 0, 7);
}
}  // namespace

void Editor::SetInkFromStrip(PenId id, int X) {
    SetInk(id, StripCell(X));
}

void Editor::SetPaperFromStrip(PenId id, int X) {
    SetPaper(id, StripCell(X));
}

void Editor::ToggleBright(PenId id) {
    EditPen(id).Bright ^= 1;
    changes_.Pens = true;
}

void Editor::ToggleInkTransp(PenId id) {
    EditPen(id).InkTransp ^= 1;
    changes_.Pens = true;
}

void Editor::TogglePaperTransp(PenId id) {
    EditPen(id).PaperTransp ^= 1;
    changes_.Pens = true;
}

void Editor::ToggleBrightTransp(PenId id) {
    EditPen(id).BrightTransp ^= 1;
    changes_.Pens = true;
}

void Editor::ToggleHide(PenId id) {
    EditPen(id).Hide ^= 1;
    RefreshViews();
    changes_.Pens = true;
}

void Editor::SwapInkPaper(PenId id) {
    Pen& pen = EditPen(id);
    std::swap(pen.Ink, pen.Paper);
    changes_.Pens = true;
}

// Both encodings step through their values in order: Normal SET, DEL, Merge, Transp; the
// two-screen modes Merge, SET, DEL, Transp.
void Editor::StepPenMode(PenId id) {
    Pen& pen = EditPen(id);
    pen.PenMode = (pen.PenMode + 1) & 3;
    changes_.Pens = true;
}

}  // namespace qm
