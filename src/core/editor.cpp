#include "core/editor.h"

#include <utility>

#include "core/screen/file_io.h"
#include "core/screen/unpack_commit.h"

namespace qm {

Editor::Editor(std::string workDir) : WorkDir(std::move(workDir)) {
    LineMask.fill(MaskInterlace);
}

void Editor::FormCreate() {
    Palette = DefaultPalette();
    LoadPalette();
    UnpackNormal();
    UnpackGiga();
    UnpackIfli();
    RefreshViews();
}

Pen& Editor::PenOf(PenId id) {
    return const_cast<Pen&>(std::as_const(*this).PenOf(id));
}

const Pen& Editor::PenOf(PenId id) const {
    switch (id) {
        case PenId::Normal:
            return NormalPen;
        case PenId::Giga1:
            return GigaPen1;
        case PenId::Giga2:
            return GigaPen2;
        case PenId::Ifli1:
            return IfliPen1;
        case PenId::Ifli2:
            return IfliPen2;
    }
    return NormalPen;
}

ChangedArea Editor::TakeChanges() {
    return std::exchange(changes_, ChangedArea{});
}

std::vector<std::string> Editor::TakeMessages() {
    return std::exchange(messages_, {});
}

void Editor::Report(const std::string& message) {
    messages_.push_back(message);
}

void Editor::MarkAll() {
    changes_.Add(0, 0, ScreenWidth, ScreenHeight);
}

void Editor::Mark(int left, int top, int right, int bottom) {
    changes_.Add(left, top, right, bottom);
}

// ---- Unpack and commit ----

void Editor::UnpackNormal() {
    UnpackScreen(NormalScreen, NormalPlanes, Palette);
}

void Editor::UnpackGiga() {
    UnpackScreen(GigaScreens.Screen1, GigaPlanes1, Palette);
    UnpackScreen(GigaScreens.Screen2, GigaPlanes2, Palette);
}

void Editor::UnpackIfli() {
    UnpackMask(IfliScreens, LineMask);
    UnpackScreen(IfliScreens.Screen1, IfliPlanes1, Palette);
    UnpackScreen(IfliScreens.Screen2, IfliPlanes2, Palette);
}

void Editor::UnpackMode(int mode) {
    switch (mode) {
        case ModeNormal:
            UnpackNormal();
            break;
        case ModeGiga:
            UnpackGiga();
            break;
        case ModeIfli:
            UnpackIfli();
            break;
        default:
            break;  // FlashColor is raw bytes only
    }
}

void Editor::CommitNormal() {
    CommitScreen(NormalPlanes, NormalScreen);
    WriteAutosave(ModeNormal, &NormalScreen, sizeof NormalScreen);
}

void Editor::CommitGiga() {
    CommitScreen(GigaPlanes1, GigaScreens.Screen1);
    CommitScreen(GigaPlanes2, GigaScreens.Screen2);
    WriteAutosave(ModeGiga, &GigaScreens, sizeof GigaScreens);
}

void Editor::CommitIfli() {
    CommitScreen(IfliPlanes1, IfliScreens.Screen1);
    CommitScreen(IfliPlanes2, IfliScreens.Screen2);
    for (int i = 0; i < ScreenHeight; ++i) IfliScreens.MaskBytes[i] = LineMask[i] & 0xFF;
    IfliScreens.Trailer[0] = 0;
    for (int i = 0; i < 63; ++i) IfliScreens.Trailer[i + 1] = IfliIdentification[i];
    WriteAutosave(ModeIfli, &IfliScreens, sizeof IfliScreens);
}

void Editor::CommitMode(int mode) {
    switch (mode) {
        case ModeNormal:
            CommitNormal();
            break;
        case ModeGiga:
            CommitGiga();
            break;
        case ModeIfli:
            CommitIfli();
            break;
        default:
            break;
    }
}

// A failed autosave is reported once and never stops the command that committed; the report
// comes again only after an autosave has succeeded or Autosave has been switched.
void Editor::WriteAutosave(int mode, const void* data, std::size_t size) {
    if (!Autosave) return;
    const IoStatus status = WriteFileAtomic(AutosavePath(mode), data, size);
    if (status) {
        autosaveFailureShown_ = false;
    } else if (!autosaveFailureShown_) {
        autosaveFailureShown_ = true;
        Report("Autosave failed: " + status.Message());
    }
}

// The path is kept, so that the autosave at every mouse-up builds no string.
const std::string& Editor::AutosavePath(int mode) {
    static constexpr const char* names[] = {"autosave.scr", "autosave.gsc", "", "autosave.icr"};
    if (autosaveDir_[mode] != WorkDir || autosavePath_[mode].empty()) {
        autosaveDir_[mode] = WorkDir;
        autosavePath_[mode] = WorkDir + "/" + names[mode];
    }
    return autosavePath_[mode];
}

void Editor::Autosave1Click() {
    Autosave = !Autosave;
    autosaveFailureShown_ = false;
}

// ---- Palette ----

// Without palette.dat the default palette stays; a short or unreadable one is reported and the
// default stays too, so start-up always goes on to the end.
bool Editor::LoadPalette() {
    const std::string path = WorkDir + "/palette.dat";
    if (!FileExists(path)) return true;
    const IoStatus status = ReadPaletteFile(path, Palette);
    if (!status) Report(status.Message());
    return status.ok;
}

bool Editor::SavePalette() {
    const PaletteBytes bytes = PaletteToBytes(Palette);
    const IoStatus status = WriteFileAtomic(WorkDir + "/palette.dat", bytes.data(), bytes.size());
    if (!status) Report(status.Message());
    return status.ok;
}

void Editor::SetDefaultPalette() {
    Palette = DefaultPalette();
}

void Editor::SetPaletteEntry(int index, TColor colour) {
    Palette.Entries[index & 15] = colour;
    ApplyPalette();
}

void Editor::ApplyPalette() {
    CommitMode(EditMode);
    UnpackMode(EditMode);
    RefreshViews();
}

}  // namespace qm
