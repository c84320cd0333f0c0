#include <array>
#include <memory>

#include "cli/cli_args.h"
#include "cli/cli_commands.h"
#include "cli/cli_kind_commands.h"
#include "cli/cli_kind_input.h"
#include "cli/cli_output.h"
#include "cli/cli_screen_input.h"
#include "cli/cli_status.h"
#include "core/convert/bmp_writer.h"
#include "core/convert/gif_writer.h"
#include "core/export/export_format.h"
#include "core/render/enlargement.h"
#include "core/screen/file_extension.h"
#include "picture_io/picture_writer.h"

namespace qm::cli {

namespace {

struct RenderOptions {
    std::string Input, Output;
    ScreenFormat Format{};
    std::string DiskFile;
    bool Preview = false;
    int Hide1 = 0, Hide2 = 0;
    bool Grid = false;
    std::string PaletteFile;
    int Depth = 24;
    bool Enlarge = false, Filter = false;
    bool Animate = false;
    bool InPlace = false;
    WriteRoute Route = WriteRoute::Bmp;
};

// Fills the options from the arguments; returns the usage error in words, or an empty string.
ArgSpec RenderSpec() {
    return {{"-o", "--format", "--view", "--hide", "--palette", "--depth", "--page", "--file"},
            {"--grid", "--enlarge", "--filter", "--animate", InPlaceSwitch}};
}

std::string ReadOptions(const std::vector<std::string>& args, RenderOptions& o) {
    ParsedArgs p;
    if (std::string error = ParseArgs(args, RenderSpec(), p); !error.empty()) return error;
    if (p.Positional.size() != 1) return "render takes one INPUT file";
    if (!p.Has("-o")) return "render needs -o OUTPUT";
    o.Input = p.Positional[0];
    o.Output = p.Value("-o");
    std::string error;
    const auto format = FormatOf(o.Input, p.Value("--format"), error);
    if (!format) return error;
    o.Format = *format;
    if (error = ReadPageOption(p.Value("--page"), true, o.Format); !error.empty()) return error;
    o.DiskFile = p.Value("--file");
    if (std::string fileError = DiskFileOptionError(o.Format, o.DiskFile); !fileError.empty())
        return fileError;

    const std::string view = p.Value("--view", "edit");
    if (view != "edit" && view != "preview") return "--view takes edit or preview";
    o.Preview = view == "preview";
    const std::string hide = p.Value("--hide", "none");
    if (hide != "none" && hide != "1" && hide != "2" && hide != "both")
        return "--hide takes 1, 2 or both";
    o.Hide1 = hide == "1" || hide == "both";
    o.Hide2 = hide == "2" || hide == "both";
    o.Grid = p.Switches.count("--grid") != 0;
    o.PaletteFile = p.Value("--palette");

    const std::string depth = p.Value("--depth", "24");
    if (depth != "8" && depth != "16" && depth != "24" && depth != "32")
        return "--depth takes 8, 16, 24 or 32";
    o.Depth = std::stoi(depth);
    o.Enlarge = p.Switches.count("--enlarge") != 0;
    o.Filter = p.Switches.count("--filter") != 0;
    if (o.Filter && !o.Enlarge) return "--filter goes with --enlarge";
    if (o.Enlarge && HasExtension(o.Output, ".gif")) return "--enlarge writes a BMP or PNG";
    o.Animate = p.Switches.count("--animate") != 0;
    o.InPlace = p.Switches.count(InPlaceSwitch) != 0;
    if (o.Animate) {
        // A disk's screen has its mode once read.
        if (!o.Format.Disk && !TraitsOf(o.Format.Mode).AlternatesScreens)
            return "--animate takes a GigaScreen input";
        if (!HasExtension(o.Output, ".gif")) return "--animate writes a .gif OUTPUT";
        if (o.Enlarge || o.Preview) return "--animate shows the screens as the edit view does";
    }
    return {};
}

// The two frames the hardware alternates, each screen alone.
IoStatus WriteAnimation(const std::string& path, const ModeDocument& document, bool grid) {
    auto frames = std::make_unique<AlternatingFrames>();
    ComposeAlternatingFrames(document.View(grid), *frames);
    return WriteAlternatingGif(path, *frames);
}

// The picture the options ask for, written in the format of the output's extension.
IoStatus WriteRender(const RenderOptions& o, const ScreenViews& views) {
    const ViewPicture& view = o.Preview ? views.Preview : views.Edit;
    if (o.Route == WriteRoute::Gif) return WriteGif(o.Output, view);
    auto large = std::make_unique<LargePicture>();
    BmpSource picture{view.Pixels.data(), ScreenWidth, ScreenHeight};
    if (o.Enlarge) {
        Enlarge(views.Preview, o.Filter, *large);
        picture = {large->Pixels.data(), LargePicture::Width, LargePicture::Height};
    }
    if (o.Route == WriteRoute::Png) return picture_io::WritePng(o.Output, picture);
    return WriteBmp(o.Output, picture, o.Depth);
}

}  // namespace

// render INPUT -o OUTPUT: the edit view's (or the preview's) picture of a screen file, as a BMP
// or, for an OUTPUT ending in .png or .gif, a PNG or a GIF (an OUTPUT of any other kind is
// refused); with --animate, a GigaScreen's two screens alternating in a GIF.
int RunRender(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (WantsKindRoute(args, RenderSpec())) return RunKindRender(args, out, err);
    RenderOptions o;
    if (const std::string error = ReadOptions(args, o); !error.empty())
        return UsageError("quillmark-cli render: ", error, err);
    const OutputPlan plan = PlanOutput(o.Output, OutputContent::Picture, "render");
    if (RefusesOwnInput(o.Input, o.Output, o.InPlace, err) || Refused(plan, err)) return 1;
    o.Route = plan.Route;
    PaletteTable palette;
    if (!ReadPaletteOption(o.PaletteFile, palette, err)) return 1;
    const auto views =
        ReadScreenViews(o.Format, o.Input, palette, o.Hide1, o.Hide2, o.Grid, err, o.DiskFile);
    if (!views) return 1;
    if (o.Animate && !views->Document.Traits().AlternatesScreens)
        return UsageError("quillmark-cli render: ", "--animate takes a GigaScreen input", err);
    if (o.Animate) return ExitStatusOf(WriteAnimation(o.Output, views->Document, o.Grid), err);
    return ExitStatusOf(WriteRender(o, *views), err);
}

}  // namespace qm::cli
