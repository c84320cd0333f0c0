#include "core/document/mode_document.h"

#include <cstddef>
#include <cstring>

#include "core/screen/unpack_commit.h"

namespace qm {

namespace {

// Pictures of the mode that a save writes alike. A mask byte of 0 and one of MaskInterlace both
// mean an interlaced line (a commit writes the second), and the IFLI trailer is always rewritten.
bool SamePicture(const ModeTraits& traits, const IfliImage& x, const IfliImage& y) {
    if (!traits.HasMask) return std::memcmp(&x, &y, traits.ReadCount) == 0;
    if (std::memcmp(&x, &y, offsetof(IfliImage, MaskBytes)) != 0) return false;
    LineMaskArray maskX{}, maskY{};
    UnpackMask(x, maskX);
    UnpackMask(y, maskY);
    return maskX == maskY;
}

}  // namespace

ModeDocument::ModeDocument(EditMode mode)
    : Name(TraitsOf(mode).DefaultName), mode_(mode), traits_(&TraitsOf(mode)) {
    const Pen pen = traits_->ScreenCount == 2 ? Pen::TwoScreenDefault() : Pen::NormalDefault();
    Pens = {pen, pen};
    Mask.fill(MaskInterlace);
    if (traits_->Editable) history_ = std::make_unique<DocumentHistory>();
}

void ModeDocument::SetMode(EditMode mode) {
    mode_ = mode;
    traits_ = &TraitsOf(mode);
    if (traits_->Editable && !history_) history_ = std::make_unique<DocumentHistory>();
}

void ModeDocument::Unpack(const PaletteTable& palette) {
    if (!Drawn()) return;
    if (traits_->HasMask) UnpackMask(Image, Mask);
    for (int s = 1; s <= traits_->ScreenCount; ++s) UnpackScreen(Screen(s), PlanesOf(s), palette);
}

void ModeDocument::Commit() {
    if (!Drawn()) return;
    for (int s = 1; s <= traits_->ScreenCount; ++s) CommitScreen(PlanesOf(s), Screen(s));
    if (!traits_->HasMask) return;
    for (int i = 0; i < ScreenHeight; ++i) Image.MaskBytes[i] = Mask[i] & 0xFF;
    Image.Trailer[0] = 0;
    for (int i = 0; i < 63; ++i) Image.Trailer[i + 1] = IfliIdentification[i];
}

ViewSource ModeDocument::View(bool grid) const {
    const bool two = TwoScreens();
    return ViewSourceFor(mode_, &Planes[0], &Planes[two ? 1 : 0], two ? Pens[0].Hide : 0,
                         two ? Pens[1].Hide : 0, &Mask, grid);
}

PlotTarget ModeDocument::Plot() {
    const bool two = TwoScreens();
    return {&PlanesOf(1),          &PlanesOf(2), two, mode_, &Mask, two ? Pens[0].Hide : 0,
            two ? Pens[1].Hide : 0};
}

void ModeDocument::NoteBefore() {
    if (history_) history_->Pictures.NoteBefore(Image);
}

void ModeDocument::StoreStep(const ScreenRect& selection) {
    if (!history_) return;
    history_->Pictures.Store(Image);
    history_->Selections.Store(selection);
}

bool ModeDocument::StepBack(ScreenRect& selection) {
    return history_ && history_->Pictures.StepBack(Image) &&
           history_->Selections.StepBack(selection);
}

bool ModeDocument::StepForward(ScreenRect& selection) {
    return history_ && history_->Pictures.StepForward(Image) &&
           history_->Selections.StepForward(selection);
}

void ModeDocument::NoteSelection(const ScreenRect& selection) {
    if (history_) history_->Selections.Current() = selection;
}

bool ModeDocument::IsModified() const {
    return !SamePicture(*traits_, Image, saved_);
}

void ModeDocument::MarkSaved(std::uint64_t unread) {
    std::memcpy(&saved_, &Image, traits_->FileSize);
    unread_ = unread;
}

}  // namespace qm
