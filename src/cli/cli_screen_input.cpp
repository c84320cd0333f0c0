#include "cli/cli_screen_input.h"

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
}  // namespace

std::optional<ScreenFormat> FormatOf(const std::string& path, const std::string& formatOption,
                                     std::string& error) {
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

bool ReadScreenFile(ScreenDocument& document, const ScreenFormat& format, const std::string& path,
                    std::ostream& err) {
    const IoStatus status = ReadScreenDocument(path, format.Mode, document);
    if (!status) err << "quillmark-cli: " << status.Message() << '\n';
    return status.ok;
}

int WriteScreenOutput(const std::string& path, const ScreenImage& screen, std::ostream& out,
                      std::ostream& err) {
    const IoStatus written = WriteFileAtomic(path, &screen, sizeof screen);
    if (!written) {
        err << "quillmark-cli: " << written.Message() << "\n";
        return 1;
    }
    out << "wrote " << path << "\n";
    return 0;
}

}  // namespace qm::cli
