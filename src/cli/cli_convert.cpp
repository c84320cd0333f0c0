#include <filesystem>
#include <memory>

#include "cli/cli_args.h"
#include "cli/cli_commands.h"
#include "cli/cli_kind_input.h"
#include "cli/cli_output.h"
#include "cli/cli_screen_input.h"
#include "cli/cli_status.h"
#include "core/convert/colour_conversion.h"
#include "core/convert/giga_colour_conversion.h"
#include "core/formats/screen_kind_conversion.h"
#include "core/formats/screen_kinds.h"
#include "core/formats/screen_pictures.h"
#include "core/render/picture_render.h"
#include "core/screen/file_extension.h"

namespace qm::cli {

namespace {

// The dithering of the Colour imports' own defaults.
constexpr DitherMethod ConvertDither = DitherMethod::FloydSteinberg;
constexpr int ConvertStrength = MaxDitherStrength;

// The kinds convert writes, as the refusal lists them.
std::string OutputExtensions() {
    std::string list = ".gsc, .lce";
    for (const ScreenKindRow& row : ScreenKindRows())
        for (const std::string_view e : row.Extensions)
            if (!e.empty() && list.find(std::string(e) + ",") == std::string::npos &&
                !list.ends_with(e))
                list.append(", ").append(e);
    return list;
}

std::unique_ptr<std::array<TColor, ScreenPixels>> Seen(const SpectrumPicture& picture) {
    auto seen = std::make_unique<std::array<TColor, ScreenPixels>>();
    SeenInto(picture, DefaultPalette(), *seen);
    return seen;
}

// The picture as one of the target kind: unchanged where the kind holds it, else converted as
// seen.
SpectrumPicture IntoKind(const SpectrumPicture& source, ScreenKind target) {
    if (RouteTo(source, target) == KindRoute::Widen) return *WidenPicture(source, target);
    SpectrumPicture converted =
        ConvertIntoKind(*Seen(source), target, DefaultPalette(), ConvertDither, ConvertStrength);
    // A border kind's border goes with the picture into another border kind.
    if (!converted.Border.empty() && !source.Border.empty()) converted.Border = source.Border;
    return converted;
}

std::vector<std::uint8_t> FileBytes(const SpectrumPicture& picture, bool screensInTurn) {
    if (!screensInTurn) return WritePicture(picture);
    const GigaImage giga{ScreenOf(picture, 0), ScreenOf(picture, 1)};
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&giga);
    return {bytes, bytes + sizeof giga};
}

}  // namespace

// convert INPUT -o OUTPUT [--layout L]: the picture in the kind OUTPUT's extension names (and,
// for a .scr or .ifl, the input's own kind when it is one of them). The same kind gives the same
// bytes; a kind that holds more shows the picture unchanged; one that holds less gets the colour
// conversion of the picture as seen. --layout writes a 12288-byte output in that layout, --cells
// an .ifl of 8x2 or 8x4 cells.
int RunConvert(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    ParsedArgs p;
    std::string error = ParseArgs(args, ArgSpec{{"-o", LayoutOption, CellsOption}, {}}, p);
    if (error.empty() && p.Positional.size() != 1) error = "convert takes one INPUT file";
    if (error.empty() && !p.Has("-o")) error = "convert needs -o OUTPUT";
    std::optional<MulticolourLayout> layout;
    if (error.empty()) error = ReadLayoutOption(p, layout);
    std::optional<ScreenKind> cells;
    if (error.empty()) error = ReadCellsOption(p, p.Value("-o"), cells);
    if (!error.empty()) return UsageError("quillmark-cli convert: ", error, err);
    const std::string &input = p.Positional[0], output = p.Value("-o");
    if (SameFile(input, output)) {
        err << "quillmark-cli: " << output << ": The same file as the input " << input
            << "; convert never writes over its input\n";
        return 1;
    }
    KindInput read;
    if (!ReadKindFile(input, std::nullopt, read, err)) return 1;
    // A file of the input's own extension keeps its kind (a 12288-byte .scr into a .scr); any
    // other gets the first its extension names (a .mlt into a .scr: a standard screen).
    const std::string extension = std::filesystem::path(output).extension().string();
    const bool sameExtension = HasExtension(input, extension) && !extension.empty();
    const bool screensInTurn = ScreensInTurn(output);
    const auto target =
        screensInTurn ? std::optional(ScreenKind::Giga)
        : cells       ? cells
                      : KindForOutput(extension, sameExtension ? std::optional(read.Picture.Kind)
                                                               : std::nullopt);
    if (!target) {
        err << "quillmark-cli: " << output << ": convert writes " << OutputExtensions() << '\n';
        return 1;
    }
    SpectrumPicture picture = IntoKind(read.Picture, *target);
    if (layout) picture.Layout = *layout;
    const std::vector<std::uint8_t> bytes = FileBytes(picture, screensInTurn);
    return WrittenOutput(output, WriteFileAtomic(output, bytes.data(), bytes.size()), out, err);
}

}  // namespace qm::cli
