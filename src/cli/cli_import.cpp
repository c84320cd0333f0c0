#include <QImage>
#include <QPainter>
#include <charconv>
#include <cstdint>
#include <memory>

#include "cli/cli_args.h"
#include "cli/cli_commands.h"
#include "cli/cli_screen_input.h"
#include "core/convert/import_conversion.h"
#include "core/edit/pen.h"
#include "core/screen/file_io.h"
#include "core/screen/unpack_commit.h"
#include "picture_io/picture_reader.h"
#include "picture_io/qt_colour.h"

namespace qm::cli {

namespace {

struct ImportOptions {
    std::string Image;
    std::string Output;
    ImportMethod Method = ImportMethod::Chunks2x2;
    int Weights[3] = {128, 128, 128};
    bool Use[3] = {true, true, true};
    int Ink = 7, Paper = 0, Bright = 0;
};

std::optional<int> ParseInt(const std::string& text, int low, int high) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty() || value < low || value > high)
        return std::nullopt;
    return value;
}

std::optional<ImportMethod> ParseMethod(const std::string& name) {
    if (name == "bw") return ImportMethod::Bw50;
    if (name == "diffusion") return ImportMethod::Diffusion;
    if (name == "diffusion2") return ImportMethod::Diffusion2;
    if (name == "chunks2x2") return ImportMethod::Chunks2x2;
    if (name == "chunks4x4") return ImportMethod::Chunks4x4;
    return std::nullopt;
}

bool ParseWeights(const std::string& text, int (&weights)[3]) {
    std::size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        const std::size_t comma = i < 2 ? text.find(',', start) : text.size();
        if (comma == std::string::npos) return false;
        const auto w = ParseInt(text.substr(start, comma - start), 0, 255);
        if (!w) return false;
        weights[i] = *w;
        start = comma + 1;
    }
    return true;
}

// "none", or the letters of the ticked channels, each at most once.
bool ParseChannels(const std::string& text, bool (&use)[3]) {
    use[0] = use[1] = use[2] = false;
    if (text == "none") return true;
    if (text.empty()) return false;
    for (char c : text) {
        const std::size_t ch = std::string("rgb").find(c);
        if (ch == std::string::npos || use[ch]) return false;
        use[ch] = true;
    }
    return true;
}

// Returns an empty string when the arguments are complete and valid, else what is wrong.
std::string ParseImport(const std::vector<std::string>& args, ImportOptions& o) {
    const ArgSpec spec{
        {"-o", "--method", "--weights", "--channels", "--ink", "--paper", "--bright"}, {}};
    ParsedArgs p;
    if (std::string error = ParseArgs(args, spec, p); !error.empty()) return error;
    if (p.Positional.empty()) return "no input image";
    if (p.Positional.size() > 1) return "more than one input image";
    o.Image = p.Positional[0];
    o.Output = p.Value("-o");
    if (o.Output.empty()) return "no output file (-o OUTPUT.scr)";
    for (const auto& [option, v] : p.Values) {
        bool ok = true;
        if (option == "--method") {
            const auto m = ParseMethod(v);
            if (m) o.Method = *m;
            ok = m.has_value();
        } else if (option == "--weights") {
            ok = ParseWeights(v, o.Weights);
        } else if (option == "--channels") {
            ok = ParseChannels(v, o.Use);
        } else if (option != "-o") {
            const auto n = ParseInt(v, 0, option == "--bright" ? 1 : 7);
            ok = n.has_value();
            if (ok) (option == "--ink" ? o.Ink : option == "--paper" ? o.Paper : o.Bright) = *n;
        }
        if (!ok) return "bad value '" + v + "' for " + option;
    }
    return "";
}

}  // namespace

int RunImport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    ImportOptions o;
    if (const std::string problem = ParseImport(args, o); !problem.empty()) {
        err << "quillmark-cli: import: " << problem << "\n";
        return 2;
    }
    QString reason;
    const QImage picture = picture_io::ReadPicture(QString::fromStdString(o.Image), &reason);
    if (picture.isNull()) {
        err << "quillmark-cli: " << o.Image << ": " << reason.toStdString() << "\n";
        return 1;
    }

    // The picture drawn unscaled at the top-left of a white source, as the Import dialog
    // shows it before its first conversion.
    QImage source(ScreenWidth, ScreenHeight, QImage::Format_RGB32);
    source.fill(Qt::white);
    {
        QPainter painter(&source);
        painter.drawImage(0, 0, picture);
    }
    auto conversion = std::make_unique<ImportConversion>();
    ImportConversion& c = *conversion;
    c.DrawSource(ScreenWidth, ScreenHeight,
                 [&](int x, int y) { return picture_io::ToTColor(source.pixel(x, y)); });
    c.Method = o.Method;
    c.WeightR = o.Weights[0], c.WeightG = o.Weights[1], c.WeightB = o.Weights[2];
    c.UseR = o.Use[0], c.UseG = o.Use[1], c.UseB = o.Use[2];
    Pen pen = Pen::NormalDefault();
    pen.Ink = o.Ink;
    pen.Paper = o.Paper;
    pen.Bright = o.Bright;
    auto planes = std::make_unique<ScreenPlanes>();
    ApplyBwToPlanes(c.Convert(), pen.ClearAttribute(), *planes);
    ScreenImage screen{};
    CommitScreen(*planes, screen);
    return WriteScreenOutput(o.Output, screen, out, err);
}

}  // namespace qm::cli
