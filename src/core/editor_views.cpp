#include "core/convert/seen_measure.h"
#include "core/editor.h"

namespace qm {

namespace {

// The current mode's views as they are shown now: mixed, or one screen alone.
ViewSource ShownNow(const Workspace& space, int displayed) {
    ViewSource source = space.Current().View(space.Grid);
    source.Displayed = displayed;
    return source;
}

}  // namespace

TColor Editor::PreviewColour(int x, int y) const {
    if (!space_.Current().Drawn()) return 0;
    return PreviewColourAt(ShownNow(space_, displayed_), x, y);
}

TColor Editor::EditViewColour(int x, int y) const {
    if (!space_.Current().Drawn()) return 0;
    return EditViewColourAt(ShownNow(space_, displayed_), x, y);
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
    qm::RenderViews(ShownNow(space_, displayed_), editView_, previewView_);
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

// Shown many times a second, so only the pictures change: the view stays where it is scrolled.
void Editor::ShowScreenAlone(int screen) {
    if (screen == displayed_) return;
    displayed_ = screen;
    const ModeDocument& document = space_.Current();
    if (!document.Drawn() || !document.TwoScreens()) return;
    qm::RenderViews(ShownNow(space_, displayed_), editView_, previewView_);
    MarkAll();
}

std::vector<bool> Editor::FlickeringCells(FlickerLimit limit) const {
    const ModeDocument& document = space_.Current();
    if (!document.Drawn() || !document.TwoScreens()) return {};
    return qm::FlickeringCells(document.Planes[0].ColourPlane, document.Planes[1].ColourPlane,
                               document.Traits().CellHeight, FlickerLimitOf(limit).MaxStep);
}

void Editor::SetEditMode(qm::EditMode mode) {
    space_.Mode = mode;
    // The border tool has nothing to paint in a picture without a border.
    if (currentTool_ == Tool::Border && !space_.Current().HasBorder()) SetTool(Tool::Brush);
    NoteSelection();  // the selection stays across modes: it now goes with this mode's picture
    RefreshViews();
    changes_.Mode = true;
}

}  // namespace qm
