#include "cli/cli_screen_input.h"

#include "core/formats/screen_containers.h"
#include "core/formats/tap_writer.h"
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
// Known by their extensions only (--format names the plain screen files), in the order of
// ScreenContainer.
constexpr ScreenFormat Containers[] = {
    {"tap", EditMode::Normal, "ZX Spectrum tape", true},
    {"tzx", EditMode::Normal, "ZX Spectrum tape", true},
    {"sna", EditMode::Normal, "ZX Spectrum snapshot", true},
    {"z80", EditMode::Normal, "ZX Spectrum snapshot", true},
};
const ScreenFormat NormalScreen{"scr", EditMode::Normal, "ZX Spectrum screen"};
}  // namespace

std::optional<ScreenFormat> FormatOf(const std::string& path, const std::string& formatOption,
                                     std::string& error) {
    if (formatOption.empty())
        if (const auto kind = ScreenContainerOf(path)) return Containers[int(*kind)];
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
    const auto kind = ScreenContainerOf(path);
    return kind ? Containers[int(*kind)] : NormalScreen;
}

bool ReadScreenFile(ScreenDocument& document, const ScreenFormat& format, const std::string& path,
                    std::ostream& err) {
    IoStatus status;
    if (format.Container) {
        status = ReadContainerScreen(path, document.Image.Screen1);
        if (status) document.Mode = EditMode::Normal;
    } else {
        status = ReadScreenDocument(path, format.Mode, document);
    }
    if (!status) err << "quillmark-cli: " << status.Message() << '\n';
    return status.ok;
}

int WriteScreenOutput(const std::string& path, const ScreenImage& screen, std::ostream& out,
                      std::ostream& err) {
    const IoStatus written = HasExtension(path, ".tap")
                                 ? WriteTap(path, screen)
                                 : WriteFileAtomic(path, &screen, sizeof screen);
    if (!written) {
        err << "quillmark-cli: " << written.Message() << "\n";
        return 1;
    }
    out << "wrote " << path << "\n";
    return 0;
}

}  // namespace qm::cli
