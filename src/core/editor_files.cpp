#include "core/editor.h"
#include "core/screen/file_io.h"

namespace qm {

namespace {

// ReadFileExact is all or nothing, so the picture and its name change together or not at all.
template <typename Image>
bool ReadInto(const std::string& path, Image& image, std::size_t count, std::string& name,
              std::vector<std::string>& messages) {
    const IoStatus status = ReadFileExact(path, &image, count);
    if (!status) {
        messages.push_back(status.Message());
        return false;
    }
    name = path;
    return true;
}

}  // namespace

// ---- Readers: all or nothing; the document name changes only with the picture ----

bool Editor::ReadNormal(const std::string& path) {
    return ReadInto(path, NormalScreen, sizeof NormalScreen, NormalFileName, messages_);
}

bool Editor::ReadGiga(const std::string& path) {
    return ReadInto(path, GigaScreens, sizeof GigaScreens, GigaFileName, messages_);
}

bool Editor::ReadFlash(const std::string& path) {
    return ReadInto(path, FlashScreen, sizeof FlashScreen, FlashFileName, messages_);
}

bool Editor::ReadIfli(const std::string& path) {
    return ReadInto(path, IfliScreens, IfliReadCount, IfliFileName, messages_);
}

// ---- Writers: name, commit (with autosave), then replace the file whole ----

namespace {
bool WriteOut(const std::string& path, const void* data, std::size_t size,
              std::vector<std::string>& messages) {
    const IoStatus status = WriteFileAtomic(path, data, size);
    if (!status) messages.push_back(status.Message());
    return status.ok;
}
}  // namespace

bool Editor::WriteNormal(const std::string& path) {
    NormalFileName = path;
    CommitNormal();
    return WriteOut(path, &NormalScreen, sizeof NormalScreen, messages_);
}

bool Editor::WriteGiga(const std::string& path) {
    GigaFileName = path;
    CommitGiga();
    return WriteOut(path, &GigaScreens, sizeof GigaScreens, messages_);
}

bool Editor::WriteFlash(const std::string& path) {
    FlashFileName = path;
    return WriteOut(path, &FlashScreen, sizeof FlashScreen, messages_);
}

bool Editor::WriteIfli(const std::string& path) {
    IfliFileName = path;
    CommitIfli();
    return WriteOut(path, &IfliScreens, sizeof IfliScreens, messages_);
}

// ---- File commands ----

const char* Editor::LoadFilter() const {
    switch (EditMode) {
        case ModeGiga:
            return "ZX Specrum GigaScreen files (*.gsc,*.lce)|*.gsc;*.GSC;*.lce;*.LCE|All "
                   "files|*.*";
        case ModeFlash:
            return "ZX Specrum FlashColor screen files (*.fcr)|*.fcr;*.FCR|All files|*.*";
        case ModeIfli:
            return "ZX Specrum IFLI screen files (*.icr)|*.icr;*.ICR|All files|*.*";
        default:
            return "ZX Specrum screen files (*.scr)|*.scr;*.SCR|All files|*.*";
    }
}

const char* Editor::SaveFilter() const {
    switch (EditMode) {
        case ModeGiga:
            return "ZX Spectrum GigaScreen file (*.gsc)|*.gsc";
        case ModeFlash:
            return "ZX Spectrum FlashColor screen file (*.fcr)|*.fcr";
        case ModeIfli:
            return "ZX Spectrum IFLI screen file (*.icr)|*.icr";
        default:
            return "ZX Spectrum screen file (*.scr)|*.scr";
    }
}

const std::string& Editor::DocumentName() const {
    switch (EditMode) {
        case ModeGiga:
            return GigaFileName;
        case ModeFlash:
            return FlashFileName;
        case ModeIfli:
            return IfliFileName;
        default:
            return NormalFileName;
    }
}

// A failed read or write stops the command: the picture, the views and the scroll position stay
// as they were and the message says why.
bool Editor::Loadscreen1Click(const std::optional<std::string>& path) {
    if (path) {
        bool read = false;
        switch (EditMode) {
            case ModeNormal:
                read = ReadNormal(*path);
                break;
            case ModeGiga:
                read = ReadGiga(*path);
                break;
            case ModeFlash:
                read = ReadFlash(*path);
                break;
            case ModeIfli:
                read = ReadIfli(*path);
                break;
        }
        if (!read) return false;
        UnpackMode(EditMode);
    }
    RefreshViews();
    return true;
}

bool Editor::Savescreen1Click(const std::optional<std::string>& path) {
    if (path) {
        bool written = false;
        switch (EditMode) {
            case ModeNormal:
                written = WriteNormal(*path);
                break;
            case ModeGiga:
                written = WriteGiga(*path);
                break;
            case ModeFlash:
                written = WriteFlash(*path);
                break;
            case ModeIfli:
                written = WriteIfli(*path);
                break;
        }
        if (!written) return false;
    }
    RefreshViews();
    return true;
}

const char* Editor::HalfLoadFilter() {
    return "ZX Specrum screen files (*.scr)|*.scr;*.SCR|All files|*.*";
}

const char* Editor::HalfSaveFilter() {
    return "ZX Spectrum screen file (*.scr)|*.scr";
}

namespace {
ScreenImage& HalfOf(Editor& e, int mode, int screen) {
    if (mode == ModeIfli) return screen == 1 ? e.IfliScreens.Screen1 : e.IfliScreens.Screen2;
    return screen == 1 ? e.GigaScreens.Screen1 : e.GigaScreens.Screen2;
}
}  // namespace

bool Editor::LoadHalf(int mode, int screen, const std::optional<std::string>& path) {
    if (!path) return true;
    CommitMode(mode);
    const IoStatus status = ReadFileExact(*path, &HalfOf(*this, mode, screen), sizeof(ScreenImage));
    if (!status) {
        Report(status.Message());
        return false;
    }
    UnpackMode(mode);
    RefreshViews();
    return true;
}

bool Editor::SaveHalf(int mode, int screen, const std::optional<std::string>& path) {
    if (!path) return true;
    CommitMode(mode);
    const ScreenImage& half = HalfOf(*this, mode, screen);
    return WriteOut(*path, &half, sizeof half, messages_);
}

void Editor::ClsHalf(int mode, int screen) {
    CommitMode(mode);
    ScreenImage& half = HalfOf(*this, mode, screen);
    const Pen& pen = mode == ModeIfli ? (screen == 1 ? IfliPen1 : IfliPen2)
                                      : (screen == 1 ? GigaPen1 : GigaPen2);
    half.Bitmap.fill(0);
    half.Attributes.fill(pen.ClearAttribute());
    UnpackMode(mode);
    RefreshViews();
}

void Editor::New1Click(bool confirmed) {
    if (!confirmed || EditMode != ModeNormal) return;
    NormalScreen.Bitmap.fill(0);
    NormalScreen.Attributes.fill(NormalPen.ClearAttribute());
    UnpackNormal();
    RenderViews();  // the views only: the status bar and the swatches stay as they were
}

void Editor::Clearscreen1Click(bool confirmed) {
    if (!confirmed) return;
    switch (EditMode) {
        case ModeNormal:
            NormalScreen.Bitmap.fill(0);
            NormalScreen.Attributes.fill(NormalPen.ClearAttribute());
            UnpackNormal();
            break;
        case ModeGiga:
            GigaScreens = GigaImage{};
            UnpackGiga();
            break;
        case ModeFlash:
            FlashScreen = ScreenImage{};
            break;
        case ModeIfli:
            // The whole picture, mask included: every line interlaced again.
            IfliScreens = IfliImage{};
            UnpackIfli();
            break;
    }
    RefreshViews();
}

}  // namespace qm
