#include "core/editor.h"

namespace qm {

TColor Editor::PreviewColour(int x, int y) const {
    if (EditMode == qm::EditMode::Flash) return 0;
    return PreviewColourAt(ViewSourceOf(EditMode), x, y);
}

TColor Editor::EditViewColour(int x, int y) const {
    if (EditMode == qm::EditMode::Flash) return 0;
    return EditViewColourAt(ViewSourceOf(EditMode), x, y);
}

// FlashColor has no planes, so its views keep the last picture composed.
void Editor::RefreshViews() {
    if (TraitsOf(EditMode).Editable) {
        RenderViews();
        lastRenderedMode_ = EditMode;
    }
    changes_.FullRender = true;
}

void Editor::RenderViews() {
    qm::RenderViews(ViewSourceOf(EditMode), EditPicture, PreviewPicture);
    MarkAll();
    changes_.EditViewRendered = true;
}

void Editor::Redisplay() {
    RefreshViews();
    changes_.Mode = true;
}

void Editor::ToggleGrid() {
    GridOn = !GridOn;
    RefreshViews();
    changes_.Mode = true;
}

ViewPicture Editor::ExportPicture() const {
    ViewPicture out;
    ComposeEditView(ViewSourceOf(lastRenderedMode_), out);
    return out;
}

ViewPicture Editor::FullscreenSource() const {
    ViewPicture out;
    if (EditMode == qm::EditMode::Flash)
        out.Pixels.fill(ToViewPixel(0));
    else
        ComposePreview(ViewSourceOf(EditMode), out);
    return out;
}

void Editor::SetEditMode(qm::EditMode mode) {
    EditMode = mode;
    NoteSelection();  // the selection stays across modes: it now goes with this mode's picture
    RefreshViews();
    changes_.Mode = true;
}

}  // namespace qm
