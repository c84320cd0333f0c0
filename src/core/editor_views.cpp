#include "core/editor.h"

namespace qm {

TColor Editor::PreviewColour(int x, int y) const {
    if (!space_.Current().Drawn()) return 0;
    return PreviewColourAt(space_.Current().View(space_.Grid), x, y);
}

TColor Editor::EditViewColour(int x, int y) const {
    if (!space_.Current().Drawn()) return 0;
    return EditViewColourAt(space_.Current().View(space_.Grid), x, y);
}

// A mode that is never drawn on (FlashColor) has no planes, so its views keep the last picture
// composed.
void Editor::RefreshViews() {
    if (space_.Current().Drawn()) {
        RenderViews();
        lastRenderedMode_ = space_.Mode;
    }
    changes_.FullRender = true;
}

void Editor::RenderViews() {
    qm::RenderViews(space_.Current().View(space_.Grid), editView_, previewView_);
    MarkAll();
    changes_.EditViewRendered = true;
}

void Editor::Redisplay() {
    RefreshViews();
    changes_.Mode = true;
}

void Editor::ToggleGrid() {
    space_.Grid = !space_.Grid;
    RefreshViews();
    changes_.Mode = true;
}

ViewPicture Editor::ExportPicture() const {
    ViewPicture out;
    ComposeEditView(space_.Document(lastRenderedMode_).View(space_.Grid), out);
    return out;
}

ViewPicture Editor::FullscreenSource() const {
    ViewPicture out;
    if (!space_.Current().Drawn())
        out.Pixels.fill(ToViewPixel(0));
    else
        ComposePreview(space_.Current().View(space_.Grid), out);
    return out;
}

void Editor::SetEditMode(qm::EditMode mode) {
    space_.Mode = mode;
    NoteSelection();  // the selection stays across modes: it now goes with this mode's picture
    RefreshViews();
    changes_.Mode = true;
}

}  // namespace qm
