#include <cctype>
#include <charconv>
#include <filesystem>
#include <memory>

#include "cli/cli_args.h"
#include "cli/cli_kind_commands.h"
#include "cli/cli_kind_input.h"
#include "cli/cli_output.h"
#include "cli/cli_screen_input.h"
#include "cli/cli_status.h"
#include "core/convert/bmp_writer.h"
#include "core/convert/gif_writer.h"
#include "core/formats/screen_kinds.h"
#include "core/render/border_render.h"
#include "core/render/thumbnail.h"
#include "core/screen/file_extension.h"
#include "picture_io/picture_writer.h"

namespace qm::cli {

namespace {

// The border a picture without one of its own is framed in: white, the Spectrum's border after
// it starts, the same the kinds' blank pictures and a screen converted into a border kind get.
constexpr int PlainBorder = 7;

// "mlt" for a.MLT: the file's extension as the format's name.
std::string NameOf(const std::string& path) {
    const std::string extension = std::filesystem::path(path).extension().string();
    std::string name;
    for (const char c : extension.substr(extension.empty() ? 0 : 1))
        name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

}  // namespace

int RunKindInfo(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    ParsedArgs p;
    std::string error = ParseArgs(args, ArgSpec{{LayoutOption}, {}}, p);
    if (error.empty() && p.Positional.size() != 1) error = "info takes one INPUT file";
    std::optional<MulticolourLayout> layout;
    if (error.empty()) error = ReadLayoutOption(p, layout);
    if (!error.empty()) return UsageError("quillmark-cli info: ", error, err);
    const std::string& path = p.Positional[0];
    KindInput input;
    if (!ReadKindFile(path, layout, input, err)) return 1;
    const ScreenKindRow& row = RowOf(input.Picture.Kind);
    out << "format: " << NameOf(path) << " (" << row.Name << ")\n";
    out << "bytes: " << input.Size << '\n';
    if (row.GuessedLayout)
        out << "layout: " << LayoutName(input.Picture.Layout)
            << (input.LayoutGiven ? " (given)\n" : " (guessed)\n");
    for (const std::string& warning : input.Warnings) out << "warning: " << warning << '\n';
    return 0;
}

int RunKindRender(const std::vector<std::string>& args, std::ostream&, std::ostream& err) {
    ParsedArgs p;
    std::string error = ParseArgs(
        args, ArgSpec{{"-o", "--palette", "--depth", LayoutOption}, {BorderSwitch, InPlaceSwitch}},
        p);
    if (error.empty() && p.Positional.size() != 1) error = "render takes one INPUT file";
    if (error.empty() && !p.Has("-o")) error = "render needs -o OUTPUT";
    std::optional<MulticolourLayout> layout;
    if (error.empty()) error = ReadLayoutOption(p, layout);
    const std::string depth = p.Value("--depth", "24");
    if (error.empty() && depth != "8" && depth != "16" && depth != "24" && depth != "32")
        error = "--depth takes 8, 16, 24 or 32";
    const bool border = p.Has(BorderSwitch);
    const std::string output = p.Value("-o");
    if (error.empty() && border && HasExtension(output, ".gif"))
        error = "--border writes a BMP or PNG";
    if (!error.empty()) return UsageError("quillmark-cli render: ", error, err);
    const std::string& input = p.Positional[0];
    const OutputPlan plan = PlanOutput(output, OutputContent::Picture, "render");
    if (RefusesOwnInput(input, output, p.Has(InPlaceSwitch), err) || Refused(plan, err)) return 1;
    PaletteTable palette;
    if (!ReadPaletteOption(p.Value("--palette"), palette, err)) return 1;
    KindInput read;
    if (!ReadKindFile(input, layout, read, err)) return 1;
    WriteWarnings(input, read, err);

    std::vector<ViewPixel> pixels;
    BmpSource picture{nullptr, ScreenWidth, ScreenHeight};
    if (border) {
        for (const TColor c : FrameColours(read.Picture, palette, PlainBorder))
            pixels.push_back(ToViewPixel(c));
        picture = {pixels.data(), FrameWidth, FrameHeight};
    }
    const auto view = std::make_unique<ViewPicture>(SeenView(read.Picture, palette));
    if (!border) picture.Pixels = view->Pixels.data();
    IoStatus written;
    if (plan.Route == WriteRoute::Gif)
        written = WriteGif(output, *view);
    else if (plan.Route == WriteRoute::Png)
        written = picture_io::WritePng(output, picture);
    else
        written = WriteBmp(output, picture, std::stoi(depth));
    return ExitStatusOf(written, err);
}

int RunKindThumbnail(const std::vector<std::string>& args, std::ostream&, std::ostream& err) {
    ParsedArgs p;
    std::string error =
        ParseArgs(args, ArgSpec{{"-o", "--size", LayoutOption}, {InPlaceSwitch}}, p);
    if (error.empty() && p.Has("-o")) p.Positional.push_back(p.Value("-o"));
    if (error.empty() && p.Positional.size() != 2)
        error = "thumbnail takes one INPUT and one OUTPUT file";
    std::optional<MulticolourLayout> layout;
    if (error.empty()) error = ReadLayoutOption(p, layout);
    int size = DefaultThumbnailSize;
    if (error.empty() && p.Has("--size")) {
        const std::string text = p.Value("--size");
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), size);
        if (ec != std::errc() || end != text.data() + text.size() || size < 1 ||
            size > MaxThumbnailSize)
            error = "--size takes a number from 1 to " + std::to_string(MaxThumbnailSize);
    }
    if (!error.empty()) return UsageError("quillmark-cli thumbnail: ", error, err);
    const std::string &input = p.Positional[0], &output = p.Positional[1];
    if (RefusesOwnInput(input, output, p.Has(InPlaceSwitch), err)) return 1;
    KindInput read;
    if (!ReadKindFile(input, layout, read, err)) return 1;
    WriteWarnings(input, read, err);
    const ScaledPicture thumbnail =
        MakeThumbnail(SeenView(read.Picture, DefaultPalette()), size);
    if (!thumbnail.Error.empty()) return ExitStatusOf(IoStatus::Fail(input, thumbnail.Error), err);
    return ExitStatusOf(
        picture_io::WritePng(output, {thumbnail.Pixels.data(), thumbnail.Width, thumbnail.Height}),
        err);
}

}  // namespace qm::cli
