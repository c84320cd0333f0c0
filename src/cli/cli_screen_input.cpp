#include "cli/cli_screen_input.h"

#include "cli/cli_args.h"
#include "core/screen/file_io.h"

namespace qm::cli {

namespace {
constexpr ScreenFormat Formats[] = {
    {"scr", ModeNormal, "ZX Spectrum screen"},
    {"gsc", ModeGiga, "GigaScreen"},
    {"lce", ModeGiga, "GigaScreen"},
    {"icr", ModeIfli, "IFLI"},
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

bool ReadScreenFile(Editor& editor, const ScreenFormat& format, const std::string& path,
                    std::ostream& err) {
    editor.EditMode = format.Mode;
    bool read = false;
    switch (format.Mode) {
        case ModeNormal:
            read = editor.ReadNormal(path);
            break;
        case ModeGiga:
            read = editor.ReadGiga(path);
            break;
        case ModeIfli:
            read = editor.ReadIfli(path);
            break;
    }
    for (const std::string& message : editor.TakeMessages())
        err << "quillmark-cli: " << message << '\n';
    return read;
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
