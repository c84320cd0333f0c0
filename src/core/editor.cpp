#include "core/editor.h"

#include <utility>

#include "core/screen/file_io.h"
#include "core/screen/unpack_commit.h"

namespace qm {

Editor::Editor(std::string workDir) : WorkDir(std::move(workDir)) {
    LineMask.fill(MaskInterlace);
}

void Editor::Start() {
    Palette = DefaultPalette();
    LoadPalette();
    if (OwnFolderProblem.empty()) autosaveSession_.Start(WorkDir);
    for (const qm::EditMode mode : AllEditModes) UnpackMode(mode);
    Redisplay();
}

Pen& Editor::PenOf(PenId id) {
    return const_cast<Pen&>(std::as_const(*this).PenOf(id));
}

const Pen& Editor::PenOf(PenId id) const {
    const Pen* pens[] = {&NormalPen, &GigaPen1, &GigaPen2, &IfliPen1, &IfliPen2};
    return *pens[static_cast<int>(id)];
}

// The one place that knows which of the editor's members make up each mode's document.
ModeBundle Editor::Bundle(qm::EditMode mode) {
    const ModeTraits& traits = TraitsOf(mode);
    switch (mode) {
        case qm::EditMode::Normal:
            return {mode,
                    traits,
                    &NormalScreen,
                    {&NormalScreen, &NormalScreen},
                    {&NormalPlanes, &NormalPlanes},
                    {&NormalPen, &NormalPen},
                    &normalSteps_,
                    NormalFileName};
        case qm::EditMode::Giga:
            return {mode,
                    traits,
                    &GigaScreens,
                    {&GigaScreens.Screen1, &GigaScreens.Screen2},
                    {&GigaPlanes1, &GigaPlanes2},
                    {&GigaPen1, &GigaPen2},
                    &gigaSteps_,
                    GigaFileName};
        case qm::EditMode::Flash:
            return {mode, traits, &FlashScreen, {&FlashScreen, &FlashScreen},
                    {},   {},     nullptr,      FlashFileName};
        case qm::EditMode::Ifli:
            break;
    }
    return {mode,
            traits,
            &IfliScreens,
            {&IfliScreens.Screen1, &IfliScreens.Screen2},
            {&IfliPlanes1, &IfliPlanes2},
            {&IfliPen1, &IfliPen2},
            &ifliSteps_,
            IfliFileName};
}

ViewSource Editor::ViewSourceOf(qm::EditMode mode) const {
    const ModeBundle b = const_cast<Editor&>(*this).Bundle(mode);
    // FlashColor has no pens; only a two-screen mode's pens hide a screen.
    const auto hide = [&](int screen) { return b.Pens[screen] ? b.Pens[screen]->Hide : 0; };
    return ViewSourceFor(mode, b.Planes[0], b.Planes[1], hide(0), hide(1), &LineMask, GridOn != 0);
}

// Autosave failures are noticed by the writer's thread and picked up here, on the window's.
EditorChanges Editor::TakeChanges() {
    // New pens, palette or picture change how the floating block will be written.
    if (session_.Floating().Active() && (changes_.Pens || changes_.Palette || changes_.FullRender))
        session_.Floating().Refresh();
    NoteModifiedFlags();
    if (autosaveWriter_.HasMessages())
        for (std::string& message : autosaveWriter_.TakeMessages())
            changes_.Messages.push_back(std::move(message));
    return std::exchange(changes_, EditorChanges{});
}

void Editor::Report(const std::string& message) {
    changes_.Messages.push_back(message);
}

void Editor::MarkAll() {
    changes_.Add(0, 0, ScreenWidth, ScreenHeight);
}

void Editor::Mark(int left, int top, int right, int bottom) {
    changes_.Add(left, top, right, bottom);
}

// ---- Unpack and commit ----

void Editor::UnpackNormal() {
    UnpackMode(qm::EditMode::Normal);
}
void Editor::UnpackGiga() {
    UnpackMode(qm::EditMode::Giga);
}
void Editor::UnpackIfli() {
    UnpackMode(qm::EditMode::Ifli);
}

// FlashColor is raw bytes only.
void Editor::UnpackMode(qm::EditMode mode) {
    const ModeBundle b = Bundle(mode);
    if (!b.Traits.Editable) return;
    if (b.Traits.HasMask) UnpackMask(IfliScreens, LineMask);
    for (int s = 0; s < b.Traits.ScreenCount; ++s)
        UnpackScreen(*b.Screens[s], *b.Planes[s], Palette);
}

void Editor::CommitNormal() {
    CommitMode(qm::EditMode::Normal);
}
void Editor::CommitGiga() {
    CommitMode(qm::EditMode::Giga);
}
void Editor::CommitIfli() {
    CommitMode(qm::EditMode::Ifli);
}

void Editor::CommitMode(qm::EditMode mode) {
    const ModeBundle b = Bundle(mode);
    if (!b.Traits.Editable) return;
    for (int s = 0; s < b.Traits.ScreenCount; ++s) CommitScreen(*b.Planes[s], *b.Screens[s]);
    if (b.Traits.HasMask) {
        for (int i = 0; i < ScreenHeight; ++i) IfliScreens.MaskBytes[i] = LineMask[i] & 0xFF;
        IfliScreens.Trailer[0] = 0;
        for (int i = 0; i < 63; ++i) IfliScreens.Trailer[i + 1] = IfliIdentification[i];
    }
    WriteAutosave(mode);
}

// The document is copied and handed to the writer; the command that committed goes on at once
// and never stops for a failed autosave. A failure is reported once; the report comes again only
// after an autosave has succeeded or Autosave has been switched.
void Editor::WriteAutosave(qm::EditMode mode) {
    if (!Autosave) return;
    const ModeBundle b = Bundle(mode);
    const std::string* path = AutosavePath(mode);
    if (path) autosaveWriter_.Write(ModeIndex(mode), *path, b.Image, b.Traits.FileSize);
}

void Editor::FlushAutosave() {
    autosaveWriter_.Flush();
}

void Editor::EndSession() {
    FlushAutosave();
    autosaveSession_.End();
}

IoStatus Editor::WriteOwnFile(const std::string& folder, const std::string& path, const void* data,
                              std::size_t size) {
    if (!OwnFolderProblem.empty())  // the path names no real folder: only the file's name is told
        return IoStatus::Fail(path.substr(path.rfind('/') + 1), OwnFolderProblem);
    const IoStatus ready = OwnFolderReady(folder, MakeFolders);
    if (!ready) return ready;
    return WriteFileAtomic(path, data, size);
}

std::string Editor::PalettePath() const {
    return (PaletteDir.empty() ? WorkDir : PaletteDir) + "/palette.dat";
}

// The folder is made, and the session's number taken, when the first autosave needs them. A
// failure is reported once, like the writer's, until Autosave is switched.
const std::string* Editor::AutosavePath(qm::EditMode mode) {
    std::string problem = OwnFolderProblem;
    const std::string* path = nullptr;
    if (problem.empty()) {
        IoStatus failure;
        if (autosaveFolderReady_ != WorkDir) failure = OwnFolderReady(WorkDir, MakeFolders);
        if (failure) {
            autosaveFolderReady_ = WorkDir;
            path = autosaveSession_.OwnFile(WorkDir, mode, failure);
        }
        if (!path) problem = failure.Message();
    }
    if (!path && !autosaveLockReported_) Report("Autosave failed: " + problem);
    autosaveLockReported_ = !path;
    return path;
}

void Editor::ToggleAutosave() {
    Autosave = !Autosave;
    autosaveWriter_.ResetFailureReport();
    autosaveLockReported_ = false;
    changes_.Mode = true;
}

// ---- Palette ----

// Without palette.dat the default palette stays; a short or unreadable one is reported and the
// default stays too, so start-up always goes on to the end. A palette.dat from where the program
// once kept it (the fallback folder) is read until one is saved in the palette folder.
bool Editor::LoadPalette() {
    std::string path = OwnFolderProblem.empty() ? PalettePath() : std::string();
    if ((path.empty() || !FileExists(path)) && !PaletteFallbackDir.empty())
        path = PaletteFallbackDir + "/palette.dat";
    if (path.empty() || !FileExists(path)) return true;
    const IoStatus status = ReadPaletteFile(path, Palette);
    if (!status) Report(status.Message());
    changes_.Palette = true;
    return status.ok;
}

bool Editor::SavePalette() {
    const PaletteBytes bytes = PaletteToBytes(Palette);
    const IoStatus status = WriteOwnFile(PaletteDir.empty() ? WorkDir : PaletteDir, PalettePath(),
                                         bytes.data(), bytes.size());
    if (!status) Report(status.Message());
    return status.ok;
}

bool Editor::SaveSettings() {
    const bool saved = SavePalette();
    if (saved) RefreshViews();
    return saved;
}

void Editor::SetDefaultPalette() {
    Palette = DefaultPalette();
    ApplyPalette();
}

void Editor::SetPaletteEntry(int index, TColor colour) {
    Palette.Entries[index & 15] = colour;
    ApplyPalette();
}

void Editor::ApplyPalette() {
    CommitMode(EditMode);
    UnpackMode(EditMode);
    RefreshViews();
    changes_.Palette = true;
}

}  // namespace qm
