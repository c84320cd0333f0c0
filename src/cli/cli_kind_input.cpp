#include "cli/cli_kind_input.h"

#include <cstring>
#include <filesystem>

#include "cli/cli_status.h"
#include "core/formats/format_table.h"
#include "core/formats/screen_kinds.h"
#include "core/formats/screen_pictures.h"
#include "core/formats/tape_pictures.h"
#include "core/formats/whole_file.h"
#include "core/render/picture_render.h"
#include "core/screen/file_extension.h"

namespace qm::cli {

namespace {

// Far beyond the largest kind's file, so that a long one is still read and refused by how much
// it is too long.
constexpr std::size_t KindFileLimit = 1u << 20;

std::string ExtensionOf(const std::string& path) {
    return std::filesystem::path(path).extension().string();
}

// A tape the mode documents find no screen in, holding a picture of another kind.
bool TapeHoldsOtherKind(const std::string& path) {
    TapeKindPicture picture;
    return IsTapePath(path) && ReadTapePicture(path, picture) &&
           picture.Kind != ScreenKind::Standard;
}

bool ReadTapeKind(const std::string& path, std::optional<MulticolourLayout> layout,
                  KindInput& input, std::ostream& err) {
    TapeKindPicture tape;
    if (ExitStatusOf(ReadTapePicture(path, tape), err) != 0) return false;
    std::error_code ec;
    input.Size = std::filesystem::file_size(path, ec);
    input.LayoutGiven = layout.has_value();
    input.Warnings = std::move(tape.Warnings);
    ReadResult read = ReadPicture(tape.Bytes, *tape.Kind, layout);
    if (!read.Picture) return ExitStatusOf(IoStatus::Fail(path, read.Error), err) == 0;
    input.Picture = std::move(*read.Picture);
    return true;
}

}  // namespace

bool ScreensInTurn(const std::string& path) {
    return HasExtension(path, ".gsc") || HasExtension(path, ".lce");
}

bool IsKindFile(const std::string& path) {
    const std::string extension = ExtensionOf(path);
    std::error_code ec;
    const std::uint64_t size = std::filesystem::file_size(path, ec);
    const KindChoice choice = KindForFile(extension, ec ? 0 : size);
    if (choice.Kind) return *choice.Kind != ScreenKind::Standard;
    // An extension only the kinds know (a .mlt of the wrong size) is still theirs to refuse.
    bool modes = false;
    // The multicolour modes' files are the kinds' too.
    for (const FileKind& k : FileKinds())
        modes = modes || (HasExtension(path, k.Extension) &&
                          !(k.Kind == FormatKind::ModeFile && TraitsOf(k.Mode).Kind));
    for (const ScreenKindRow& row : ScreenKindRows())
        for (const std::string_view e : row.Extensions)
            if (!e.empty() && !modes && HasExtension(path, e)) return true;
    return false;
}

bool WantsKindRoute(const std::vector<std::string>& args, ArgSpec rules) {
    rules.Valued.insert(LayoutOption);
    rules.Switches.insert(BorderSwitch);
    ParsedArgs p;
    if (!ParseArgs(args, rules, p).empty() || p.Positional.empty()) return false;
    if (p.Has(LayoutOption) || p.Has(BorderSwitch)) return true;
    return !p.Has("--format") &&
           (IsKindFile(p.Positional[0]) || TapeHoldsOtherKind(p.Positional[0]));
}

std::string ReadLayoutOption(const ParsedArgs& p, std::optional<MulticolourLayout>& layout) {
    if (!p.Has(LayoutOption)) return {};
    layout = LayoutNamed(p.Value(LayoutOption));
    return layout ? "" : "--layout takes linear, screen or mixed";
}

std::string ReadCellsOption(const ParsedArgs& p, const std::string& output,
                            std::optional<ScreenKind>& kind) {
    if (!p.Has(CellsOption)) return {};
    const std::string value = p.Value(CellsOption);
    if (value != "2" && value != "4") return "--cells takes 2 or 4";
    if (!HasExtension(output, ".ifl")) return "--cells is for an .ifl output only";
    for (const ScreenKindRow& row : ScreenKindRows())
        if (row.HasExtension(".ifl") && row.CellHeight == value[0] - '0') kind = row.Kind;
    return {};
}

bool ReadKindFile(const std::string& path, std::optional<MulticolourLayout> layout,
                  KindInput& input, std::ostream& err) {
    if (IsTapePath(path)) return ReadTapeKind(path, layout, input, err);
    std::vector<std::uint8_t> bytes;
    if (ExitStatusOf(ReadWholeFile(path, bytes, KindFileLimit), err) != 0) return false;
    input.Size = bytes.size();
    input.LayoutGiven = layout.has_value();
    ReadResult read;
    if (ScreensInTurn(path)) {
        // Two 6912-byte screens, one after the other: the size is that of the .img kind.
        read = ReadPicture(bytes, ScreenKind::Giga);
        if (read.Picture) {
            GigaImage giga{};
            std::memcpy(&giga, bytes.data(), sizeof giga);
            read.Picture = PictureOfGiga(giga);
        }
    } else {
        const KindChoice choice = KindForFile(ExtensionOf(path), bytes.size());
        if (!choice.Kind) return ExitStatusOf(IoStatus::Fail(path, choice.Error), err) == 0;
        read = ReadPicture(bytes, *choice.Kind, layout);
    }
    if (!read.Picture) return ExitStatusOf(IoStatus::Fail(path, read.Error), err) == 0;
    input.Picture = std::move(*read.Picture);
    return true;
}

void WriteWarnings(const std::string& path, const KindInput& input, std::ostream& err) {
    for (const std::string& warning : input.Warnings)
        err << "quillmark-cli: " << path << ": " << warning << '\n';
}

ViewPicture SeenView(const SpectrumPicture& picture, const PaletteTable& palette) {
    const std::vector<TColor> seen = SeenColours(picture, palette);
    ViewPicture view;
    for (int i = 0; i < ScreenPixels; ++i) view.Pixels[i] = ToViewPixel(seen[i]);
    return view;
}

}  // namespace qm::cli
