#include <cstring>

#include "core/editor.h"
#include "core/render/colour_rules.h"

namespace qm {

namespace {

struct ModeScreens {
    const ScreenPlanes* first;
    const ScreenPlanes* second;
    int hide1;
    int hide2;
};

ModeScreens ScreensOf(const Editor& e, int mode) {
    switch (mode) {
        case ModeGiga:
            return {&e.GigaPlanes1, &e.GigaPlanes2, e.GigaPen1.Hide, e.GigaPen2.Hide};
        case ModeIfli:
            return {&e.IfliPlanes1, &e.IfliPlanes2, e.IfliPen1.Hide, e.IfliPen2.Hide};
        default:
            return {&e.NormalPlanes, &e.NormalPlanes, 0, 0};
    }
}

template <typename RuleOf>
void Compose(const ModeScreens& s, RuleOf ruleOf, ViewPicture& out) {
    for (int y = 0; y < ScreenHeight; ++y) {
        const int i = y * ScreenWidth;
        ComposeRow(ruleOf(y), &s.first->ColourPlane[i], &s.second->ColourPlane[i], out.Row(y));
    }
}

}  // namespace

TColor Editor::PreviewColour(int x, int y) const {
    if (EditMode == ModeFlash) return 0;
    const ModeScreens s = ScreensOf(*this, EditMode);
    const int i = y * ScreenWidth + x;
    return ApplyRule(PreviewRowRule(EditMode, LineMask[y]), s.first->ColourPlane[i],
                     s.second->ColourPlane[i]);
}

TColor Editor::EditViewColour(int x, int y) const {
    if (EditMode == ModeFlash) return 0;
    const ModeScreens s = ScreensOf(*this, EditMode);
    const int i = y * ScreenWidth + x;
    return ApplyRule(EditRowRule(EditMode, LineMask[y], s.hide1, s.hide2), s.first->ColourPlane[i],
                     s.second->ColourPlane[i]);
}

void Editor::RefreshViews() {
    if (EditMode != ModeFlash) {
        RenderViews();
        lastRenderedMode_ = EditMode;
    }
    changes_.FullRender = true;
}

void Editor::RenderPreview() {
    const ModeScreens s = ScreensOf(*this, EditMode);
    const int mode = EditMode;
    Compose(
        s, [&](int y) { return PreviewRowRule(mode, LineMask[y]); }, PreviewPicture);
    MarkAll();
}

void Editor::RenderEditView() {
    const ModeScreens s = ScreensOf(*this, EditMode);
    const int mode = EditMode;
    Compose(
        s, [&](int y) { return EditRowRule(mode, LineMask[y], s.hide1, s.hide2); }, EditPicture);
    DrawGrid();
    MarkAll();
    changes_.EditViewRendered = true;
}

// Both views row by row. Without a Hide flag the two rules agree on every row, so the edit view's
// row is a copy of the preview's row, still in the cache, instead of a second composition.
void Editor::RenderViews() {
    const ModeScreens s = ScreensOf(*this, EditMode);
    for (int y = 0; y < ScreenHeight; ++y) {
        const int i = y * ScreenWidth;
        const TColor* c1 = &s.first->ColourPlane[i];
        const TColor* c2 = &s.second->ColourPlane[i];
        const RowRule preview = PreviewRowRule(EditMode, LineMask[y]);
        const RowRule edit = EditRowRule(EditMode, LineMask[y], s.hide1, s.hide2);
        ComposeRow(preview, c1, c2, PreviewPicture.Row(y));
        if (edit == preview) {
            std::memcpy(EditPicture.Row(y), PreviewPicture.Row(y), ScreenWidth * sizeof(ViewPixel));
        } else {
            ComposeRow(edit, c1, c2, EditPicture.Row(y));
        }
    }
    DrawGrid();
    MarkAll();
    changes_.EditViewRendered = true;
}

void Editor::DrawGrid() {
    if (!GridOn) return;
    for (int row = 0; row < CellRows; ++row)
        for (int col = 0; col < CellColumns; ++col)
            EditPicture.At(col * 8, row * 8) = ToViewPixel(0xFFFFFF);
}

void Editor::Grid1Click() {
    GridOn = !GridOn;
    RefreshViews();
}

ViewPicture Editor::ExportPicture() const {
    ViewPicture out;
    const int mode = lastRenderedMode_;
    const ModeScreens s = ScreensOf(*this, mode);
    Compose(
        s, [&](int y) { return EditRowRule(mode, LineMask[y], s.hide1, s.hide2); }, out);
    return out;
}

ViewPicture Editor::FullscreenSource() const {
    ViewPicture out;
    if (EditMode == ModeFlash) {
        out.Pixels.fill(ToViewPixel(0));
        return out;
    }
    const ModeScreens s = ScreensOf(*this, EditMode);
    const int mode = EditMode;
    Compose(
        s, [&](int y) { return PreviewRowRule(mode, LineMask[y]); }, out);
    return out;
}

void Editor::SetEditMode(int mode) {
    EditMode = mode;
    RefreshViews();
}

}  // namespace qm
