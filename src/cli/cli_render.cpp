#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <array>
#include <memory>

#include "cli/cli_args.h"
#include "cli/cli_commands.h"
#include "cli/cli_screen_input.h"
#include "core/convert/bmp_writer.h"
#include "core/render/enlargement.h"
#include "core/render/view_render.h"
#include "core/screen/file_extension.h"
#include "core/screen/screen_document.h"

namespace qm::cli {

namespace {

struct RenderOptions {
    std::string Input, Output;
    ScreenFormat Format{};
    bool Preview = false;
    int Hide1 = 0, Hide2 = 0;
    bool Grid = false;
    std::string PaletteFile;
    int Depth = 24;
    bool Enlarge = false, Filter = false;
};

// Fills the options from the arguments; returns the usage error in words, or an empty string.
std::string ReadOptions(const std::vector<std::string>& args, RenderOptions& o) {
    const ArgSpec spec{{"-o", "--format", "--view", "--hide", "--palette", "--depth"},
                       {"--grid", "--enlarge", "--filter"}};
    ParsedArgs p;
    if (std::string error = ParseArgs(args, spec, p); !error.empty()) return error;
    if (p.Positional.size() != 1) return "render takes one INPUT file";
    if (!p.Has("-o")) return "render needs -o OUTPUT";
    o.Input = p.Positional[0];
    o.Output = p.Value("-o");
    std::string error;
    const auto format = FormatOf(o.Input, p.Value("--format"), error);
    if (!format) return error;
    o.Format = *format;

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
    return {};
}

IoStatus WritePng(const std::string& path, const BmpSource& picture) {
    const QImage image(reinterpret_cast<const uchar*>(picture.Pixels), picture.Width,
                       picture.Height, picture.Width * int(sizeof(ViewPixel)),
                       QImage::Format_RGB32);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.convertToFormat(QImage::Format_RGB888).save(&buffer, "PNG"))
        return IoStatus::Fail(path, "PNG encoding failed");
    return WriteFileAtomic(path, bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace

// render INPUT -o OUTPUT: the edit view's (or the preview's) picture of a screen file, as a BMP
// or, for an OUTPUT ending in .png, a PNG.
int RunRender(const std::vector<std::string>& args, std::ostream&, std::ostream& err) {
    RenderOptions o;
    if (const std::string error = ReadOptions(args, o); !error.empty()) {
        err << "quillmark-cli render: " << error << '\n';
        return 2;
    }
    PaletteTable palette = DefaultPalette();
    if (!o.PaletteFile.empty()) {
        if (const IoStatus status = ReadPaletteFile(o.PaletteFile, palette); !status) {
            err << "quillmark-cli: " << status.Message() << '\n';
            return 1;
        }
    }
    auto document = std::make_unique<ScreenDocument>();
    if (!ReadScreenFile(*document, o.Format, o.Input, err)) return 1;
    UnpackDocument(*document, palette);
    const ViewSource source = ViewSourceOf(*document, o.Hide1, o.Hide2, o.Grid);

    auto views = std::make_unique<std::array<ViewPicture, 2>>();
    ViewPicture& edit = (*views)[0];
    ViewPicture& preview = (*views)[1];
    RenderViews(source, edit, preview);
    auto large = std::make_unique<LargePicture>();
    BmpSource picture{(o.Preview ? preview : edit).Pixels.data(), ScreenWidth, ScreenHeight};
    if (o.Enlarge) {
        Enlarge(preview, o.Filter, *large);
        picture = {large->Pixels.data(), LargePicture::Width, LargePicture::Height};
    }
    const IoStatus status = HasExtension(o.Output, ".png") ? WritePng(o.Output, picture)
                                                           : WriteBmp(o.Output, picture, o.Depth);
    if (!status) {
        err << "quillmark-cli: " << status.Message() << '\n';
        return 1;
    }
    return 0;
}

}  // namespace qm::cli
