#include "cli/cli_screen_input.h"

#include "cli/cli_disk_input.h"
#include "cli/cli_status.h"
#include "core/formats/disk_screen.h"
#include "core/formats/screen_containers.h"
#include "core/formats/tap_writer.h"
#include "core/render/view_render.h"
#include "core/screen/file_extension.h"
#include "core/screen/file_io.h"

namespace qm::cli {

namespace {
constexpr ScreenFormat Formats[] = {
    {"scr", EditMode::Normal, "ZX Spectrum screen"},
    {"gsc", EditMode::Giga, "GigaScreen"},
    {"lce", EditMode::Giga, "GigaScreen"},
    {"icr", EditMode::Ifli, "IFLI"},
};
// Known by its extension only, as are the tapes and snapshots.
constexpr ScreenFormat FlashColor{"fcr", EditMode::Flash, "FlashColor"};
// Known by their extensions only (--format names the plain screen files), in the order of
// ScreenContainer.
constexpr ScreenFormat Containers[] = {
    {"tap", EditMode::Normal, "ZX Spectrum tape", true},
    {"tzx", EditMode::Normal, "ZX Spectrum tape", true},
    {"sna", EditMode::Normal, "ZX Spectrum snapshot", true},
    {"z80", EditMode::Normal, "ZX Spectrum snapshot", true},
};
// Known by their extensions only, in the order of DiskFormat.
constexpr ScreenFormat Disks[] = {
    {"trd", EditMode::Normal, "TR-DOS disk image", false, true},
    {"scl", EditMode::Normal, "SCL file", false, true},
    {"hobeta", EditMode::Normal, "Hobeta file", false, true},
};
const ScreenFormat NormalScreen{"scr", EditMode::Normal, "ZX Spectrum screen"};
}  // namespace

std::optional<ScreenFormat> FormatOf(const std::string& path, const std::string& formatOption,
                                     std::string& error) {
    if (formatOption.empty()) {
        if (const auto kind = ScreenContainerOf(path)) return Containers[int(*kind)];
        if (const auto disk = DiskFormatOf(path)) return Disks[int(*disk)];
        if (HasExtension(path, ".fcr")) return FlashColor;
    }
    for (const ScreenFormat& f : Formats) {
        if (formatOption.empty() ? HasExtension(path, std::string(".") + f.Name)
                                 : formatOption == f.Name)
            return f;
    }
    error = formatOption.empty()
                ? "cannot tell the format of " + path + " from its name; give --format"
                : "unknown format '" + formatOption + "' (scr, gsc, lce or icr)";
    return std::nullopt;
}

ScreenFormat NormalFormatOf(const std::string& path) {
    if (const auto disk = DiskFormatOf(path)) return Disks[int(*disk)];
    const auto kind = ScreenContainerOf(path);
    return kind ? Containers[int(*kind)] : NormalScreen;
}

std::string DiskFileOptionError(const ScreenFormat& format, const std::string& diskFile) {
    if (diskFile.empty() || format.Disk) return {};
    return "--file takes a TR-DOS disk image, SCL or Hobeta INPUT";
}

int WrittenOutput(const std::string& path, const IoStatus& written, std::ostream& out,
                  std::ostream& err) {
    if (written) out << "wrote " << path << "\n";
    return ExitStatusOf(written, err);
}

bool ReadScreenFile(ScreenDocument& document, const ScreenFormat& format, const std::string& path,
                    std::ostream& err, const std::string& diskFile) {
    if (format.Disk) return ReadDiskDocument(document, path, diskFile, err);
    IoStatus status;
    if (format.Container) {
        status = ReadContainerScreen(path, document.Image.Screen1);
        if (status) document.Mode = EditMode::Normal;
    } else {
        status = ReadScreenDocument(path, format.Mode, document);
    }
    return ExitStatusOf(status, err) == 0;
}

std::unique_ptr<ScreenViews> ReadScreenViews(const ScreenFormat& format, const std::string& path,
                                             const PaletteTable& palette, int hide1, int hide2,
                                             bool grid, std::ostream& err,
                                             const std::string& diskFile) {
    auto views = std::make_unique<ScreenViews>();
    if (!ReadScreenFile(views->Document, format, path, err, diskFile)) return nullptr;
    ScreenDocument& document = views->Document;
    if (!TraitsOf(document.Mode).Editable) {
        // FlashColor has no planes: the editor composes nothing for it, and its preview is black.
        views->Preview.Pixels.fill(ToViewPixel(0));
        views->Edit = views->Preview;
        if (grid) DrawGridDots(views->Edit);
        return views;
    }
    UnpackDocument(document, palette);
    RenderViews(ViewSourceOf(document, hide1, hide2, grid), views->Edit, views->Preview);
    return views;
}

bool ReadPaletteOption(const std::string& file, PaletteTable& palette, std::ostream& err) {
    palette = DefaultPalette();
    return file.empty() || ExitStatusOf(ReadPaletteFile(file, palette), err) == 0;
}

int WriteScreenOutput(const std::string& path, const ScreenImage& screen, std::ostream& out,
                      std::ostream& err) {
    const IoStatus written = HasExtension(path, TraitsOf(EditMode::Normal).TapeExtension)
                                 ? WriteTap(path, screen)
                                 : WriteFileAtomic(path, &screen, sizeof screen);
    return WrittenOutput(path, written, out, err);
}

}  // namespace qm::cli
