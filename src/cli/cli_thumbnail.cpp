#include <charconv>
#include <memory>

#include "cli/cli_args.h"
#include "cli/cli_commands.h"
#include "cli/cli_kind_commands.h"
#include "cli/cli_kind_input.h"
#include "cli/cli_output.h"
#include "cli/cli_screen_input.h"
#include "cli/cli_status.h"
#include "core/render/thumbnail.h"
#include "picture_io/picture_writer.h"

namespace qm::cli {

namespace {

struct ThumbnailOptions {
    std::string Input, Output;
    ScreenFormat Format{};
    std::string DiskFile;
    int Size = DefaultThumbnailSize;
    bool InPlace = false;
};

// A thumbnail is always a PNG. The desktop's thumbnailers may name it anything, so only a name of
// another known kind is refused.
bool RefusesOutputKind(const std::string& output, std::ostream& err) {
    const FileKind* kind = FileKindOf(output);
    if (!kind || kind->Picture == WriteRoute::Png) return false;
    err << "quillmark-cli: " << output << ": " << kind->Description << "; thumbnail writes .png\n";
    return true;
}

std::string ReadOptions(const std::vector<std::string>& args, ThumbnailOptions& o) {
    ParsedArgs p;
    if (std::string error = ParseArgs(
            args, {{"-o", "--size", "--format", "--page", "--file"}, {InPlaceSwitch}}, p);
        !error.empty())
        return error;
    // The desktop's thumbnailers name the output second; a batch names it with -o.
    if (p.Has("-o")) p.Positional.push_back(p.Value("-o"));
    if (p.Positional.size() != 2) return "thumbnail takes one INPUT and one OUTPUT file";
    o.Input = p.Positional[0];
    o.Output = p.Positional[1];
    o.InPlace = p.Switches.count(InPlaceSwitch) != 0;
    std::string error;
    const auto format = FormatOf(o.Input, p.Value("--format"), error);
    if (!format) return error;
    o.Format = *format;
    // The desktop types *.scr by its name alone, so a Windows screen saver is offered too: only a
    // file of a length its kind allows is drawn.
    o.Format.WholeFile = true;
    if (error = ReadPageOption(p.Value("--page"), true, o.Format); !error.empty()) return error;
    o.DiskFile = p.Value("--file");
    if (std::string fileError = DiskFileOptionError(o.Format, o.DiskFile); !fileError.empty())
        return fileError;
    if (p.Has("--size")) {
        const std::string size = p.Value("--size");
        const auto [end, ec] = std::from_chars(size.data(), size.data() + size.size(), o.Size);
        if (ec != std::errc() || end != size.data() + size.size() || o.Size < 1 ||
            o.Size > MaxThumbnailSize)
            return "--size takes a number from 1 to " + std::to_string(MaxThumbnailSize);
    }
    return {};
}

}  // namespace

// thumbnail INPUT OUTPUT [--size N]: the picture as the preview shows it, scaled so that its
// longer side is N pixels, as a PNG.
int RunThumbnail(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (WantsKindRoute(args, {{"-o", "--size", "--format", "--page", "--file"}, {InPlaceSwitch}}))
        return RunKindThumbnail(args, out, err);
    ThumbnailOptions o;
    if (const std::string error = ReadOptions(args, o); !error.empty())
        return UsageError("quillmark-cli thumbnail: ", error, err);
    if (RefusesOwnInput(o.Input, o.Output, o.InPlace, err) || RefusesOutputKind(o.Output, err))
        return 1;
    const auto views =
        ReadScreenViews(o.Format, o.Input, DefaultPalette(), 0, 0, false, err, o.DiskFile);
    if (!views) return 1;
    const ScaledPicture thumbnail = MakeThumbnail(views->Preview, o.Size);
    if (!thumbnail.Error.empty())
        return ExitStatusOf(IoStatus::Fail(o.Input, thumbnail.Error), err);
    return ExitStatusOf(picture_io::WritePng(
                            o.Output, {thumbnail.Pixels.data(), thumbnail.Width, thumbnail.Height}),
                        err);
}

}  // namespace qm::cli
