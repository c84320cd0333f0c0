#include <cstring>

#include "core/editor.h"
#include "core/formats/screen_containers.h"
#include "core/formats/tap_writer.h"
#include "core/screen/file_extension.h"
#include "core/screen/file_io.h"

namespace qm {

namespace {

bool InContainer(qm::EditMode mode, const std::string& path) {
    return TraitsOf(mode).ReadsContainers && ScreenContainerOf(path).has_value();
}

bool WritesTape(qm::EditMode mode, const std::string& path) {
    const char* tape = TraitsOf(mode).TapeExtension;
    return *tape && HasExtension(path, tape);
}

}  // namespace

// ---- Readers: all or nothing; the document name changes only with the picture ----

bool Editor::ReadNormal(const std::string& path) {
    return ReadMode(qm::EditMode::Normal, path);
}
bool Editor::ReadGiga(const std::string& path) {
    return ReadMode(qm::EditMode::Giga, path);
}
bool Editor::ReadFlash(const std::string& path) {
    return ReadMode(qm::EditMode::Flash, path);
}
bool Editor::ReadIfli(const std::string& path) {
    return ReadMode(qm::EditMode::Ifli, path);
}

// Both readers are all or nothing, so the picture and its name change together or not at all.
bool Editor::ReadMode(qm::EditMode mode, const std::string& path) {
    const ModeBundle b = Bundle(mode);
    std::vector<std::string> warnings;
    const IoStatus status = InContainer(mode, path)
                                ? ReadContainerScreen(path, *b.Screens[0], &warnings)
                                : ReadFileExact(path, b.Image, b.Traits.ReadCount);
    if (!status) {
        Report(status.Message());
        return false;
    }
    for (const std::string& warning : warnings) Report(path + ": " + warning);
    b.Name = path;
    changes_.Name = true;
    return true;
}

// ---- Writers: name, commit (with autosave), then replace the file whole ----

bool Editor::WriteNormal(const std::string& path) {
    return WriteMode(qm::EditMode::Normal, path);
}
bool Editor::WriteGiga(const std::string& path) {
    return WriteMode(qm::EditMode::Giga, path);
}
bool Editor::WriteFlash(const std::string& path) {
    return WriteMode(qm::EditMode::Flash, path);
}
bool Editor::WriteIfli(const std::string& path) {
    return WriteMode(qm::EditMode::Ifli, path);
}

bool Editor::WriteMode(qm::EditMode mode, const std::string& path) {
    const ModeBundle b = Bundle(mode);
    b.Name = path;
    changes_.Name = true;
    CommitMode(mode);
    if (WritesTape(mode, path)) {
        const IoStatus status = WriteTap(path, *b.Screens[0]);
        if (!status) Report(status.Message());
        return status.ok;
    }
    return WriteOut(path, b.Image, b.Traits.FileSize);
}

bool Editor::WriteOut(const std::string& path, const void* data, std::size_t size) {
    const IoStatus status = WriteFileAtomic(path, data, size);
    if (!status) Report(status.Message());
    return status.ok;
}

// ---- File commands ----

const char* Editor::LoadFilter() const {
    return TraitsOf(EditMode).DocumentLoadFilter;
}

const char* Editor::SaveFilter() const {
    return TraitsOf(EditMode).DocumentSaveFilter;
}

const std::string& Editor::DocumentName() const {
    return const_cast<Editor&>(*this).Bundle().Name;
}

// A failed read or write stops the command: the picture, the views and the scroll position stay
// as they were and the message says why.
bool Editor::Loadscreen1Click(const std::optional<std::string>& path) {
    if (path) {
        if (!ReadMode(EditMode, *path)) return false;
        UnpackMode(EditMode);
    }
    RefreshViews();
    return true;
}

bool Editor::Savescreen1Click(const std::optional<std::string>& path) {
    if (path && !WriteMode(EditMode, *path)) return false;
    RefreshViews();
    return true;
}

bool Editor::RecoverAutosave1Click() {
    const ModeBundle b = Bundle(EditMode);
    if (!b.Undo || !*b.Traits.AutosaveName) {
        Report(std::string(ModeName(EditMode)) + " pictures are not autosaved");
        return false;
    }
    // Read aside first: committing now would write the autosave file over what is to be read.
    // A write still on its way lands before the read, so the file read is the newest.
    FlushAutosave();
    IfliImage recovered{};
    const IoStatus status = ReadFileExact(AutosavePath(EditMode), &recovered, b.Traits.ReadCount);
    if (!status) {
        Report(status.Message());
        return false;
    }
    b.Undo->NoteBefore();
    std::memcpy(b.Image, &recovered, b.Traits.ReadCount);
    UnpackMode(EditMode);
    CommitMode(EditMode);
    b.Undo->Store();
    RefreshViews();
    return true;
}

bool Editor::OpenAtStart(const std::string& path) {
    struct Named {
        const char* Extension;
        qm::EditMode Mode;
    };
    static constexpr Named Modes[] = {
        {".scr", qm::EditMode::Normal}, {".tap", qm::EditMode::Normal},
        {".tzx", qm::EditMode::Normal}, {".pzx", qm::EditMode::Normal},
        {".sna", qm::EditMode::Normal}, {".z80", qm::EditMode::Normal},
        {".szx", qm::EditMode::Normal}, {".sp", qm::EditMode::Normal},
        {".snp", qm::EditMode::Normal}, {".zxs", qm::EditMode::Normal},
        {".rzx", qm::EditMode::Normal}, {".gsc", qm::EditMode::Giga},
        {".lce", qm::EditMode::Giga},   {".icr", qm::EditMode::Ifli},
        {".fcr", qm::EditMode::Flash}};
    for (const Named& n : Modes) {
        if (!HasExtension(path, n.Extension)) continue;
        if (!ReadMode(n.Mode, path)) return false;
        UnpackMode(n.Mode);
        SetEditMode(n.Mode);
        return true;
    }
    Report(path +
           ": Not a picture this program reads (.scr, .gsc, .lce, .icr, .fcr, .tap, .tzx, .pzx, "
           ".sna, .z80, .szx, .sp, .snp, .zxs, .rzx)");
    return false;
}

const char* Editor::HalfLoadFilter() {
    return TraitsOf(qm::EditMode::Normal).LoadFilter;
}

const char* Editor::HalfSaveFilter() {
    return TraitsOf(qm::EditMode::Normal).SaveFilter;
}

bool Editor::LoadHalf(qm::EditMode mode, int screen, const std::optional<std::string>& path) {
    if (!path) return true;
    CommitMode(mode);
    const IoStatus status = ReadFileExact(*path, &Bundle(mode).Screen(screen), sizeof(ScreenImage));
    if (!status) {
        Report(status.Message());
        return false;
    }
    UnpackMode(mode);
    RefreshViews();
    return true;
}

bool Editor::SaveHalf(qm::EditMode mode, int screen, const std::optional<std::string>& path) {
    if (!path) return true;
    CommitMode(mode);
    return WriteOut(*path, &Bundle(mode).Screen(screen), sizeof(ScreenImage));
}

void Editor::ClsHalf(qm::EditMode mode, int screen) {
    CommitMode(mode);
    const ModeBundle b = Bundle(mode);
    ScreenImage& half = b.Screen(screen);
    half.Bitmap.fill(0);
    half.Attributes.fill(b.PenOfScreen(screen).ClearAttribute());
    UnpackMode(mode);
    RefreshViews();
}

// Normal mode clears to the pen's colours; the other modes empty the whole picture, the IFLI
// mask included (every line interlaced again).
void Editor::ClearDocument(qm::EditMode mode) {
    const ModeBundle b = Bundle(mode);
    if (b.Traits.ClearsWithPen) {
        b.Screens[0]->Bitmap.fill(0);
        b.Screens[0]->Attributes.fill(b.Pens[0]->ClearAttribute());
    } else {
        std::memset(b.Image, 0, b.Traits.FileSize);
    }
    UnpackMode(mode);
}

void Editor::New1Click(bool confirmed) {
    if (!confirmed || EditMode != qm::EditMode::Normal) return;
    ClearDocument(EditMode);
    RenderViews();  // the views only: the status bar and the swatches stay as they were
}

void Editor::Clearscreen1Click(bool confirmed) {
    if (!confirmed) return;
    ClearDocument(EditMode);
    RefreshViews();
}

}  // namespace qm
