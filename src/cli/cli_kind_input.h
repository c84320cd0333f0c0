#pragma once
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/cli_args.h"
#include "core/render/palette.h"
#include "core/render/view_picture.h"
#include "core/screen/spectrum_picture.h"

namespace qm::cli {

// The options by which a command takes its input as a picture of one of the screen kinds
// (core/formats/screen_kinds.h) rather than as a mode's document.
inline constexpr char LayoutOption[] = "--layout";
inline constexpr char BorderSwitch[] = "--border";
// The cell height of an output whose extension names kinds of several (.ifl: 8x2 or 8x4).
inline constexpr char CellsOption[] = "--cells";

// A file of one of the kinds the mode documents do not read: by its extension (.mlt, .ifl, .img,
// .mg1, .bsc, ...) or a .scr of a multicolour or ULAplus size. A 6912-byte .scr, .gsc and .lce
// stay with the modes.
bool IsKindFile(const std::string& path);

// The single input of a command whose options follow the rules given (and --layout, --border):
// the kinds' route is taken for a file IsKindFile names or a tape whose picture is of a kind
// other than the standard screen (with no --format), or when --layout or --border asks for it.
bool WantsKindRoute(const std::vector<std::string>& args, ArgSpec rules);

// The picture of a screen kind's file, read whole.
struct KindInput {
    SpectrumPicture Picture;
    std::uint64_t Size = 0;
    bool LayoutGiven = false;
    std::vector<std::string> Warnings;  // what a tape was read with all the same
};

// Reads the file as a picture of its kind, a 6912-byte .scr, .gsc and .lce included, or a tape's
// picture (ReadTapePicture; Size is then the tape's); a 12288-byte picture in the given layout,
// or else the guessed one. False after writing "quillmark-cli: <path>: <reason>" to err.
bool ReadKindFile(const std::string& path, std::optional<MulticolourLayout> layout,
                  KindInput& input, std::ostream& err);

// The input's warnings on err, each as "quillmark-cli: <path>: <warning>".
void WriteWarnings(const std::string& path, const KindInput& input, std::ostream& err);

// The value of --layout: empty when not given, or the usage error in words.
std::string ReadLayoutOption(const ParsedArgs& p, std::optional<MulticolourLayout>& layout);

// The kind --cells 2|4 makes the output (an .ifl of 8x2 or 8x4 cells): left as it is when the
// option is not given; the usage error in words for another value or another output.
std::string ReadCellsOption(const ParsedArgs& p, const std::string& output,
                            std::optional<ScreenKind>& kind);

// The picture's colours as the views' pixels.
ViewPicture SeenView(const SpectrumPicture& picture, const PaletteTable& palette);

// Whether the extension is one of the files of two screens in turn (.gsc, .lce).
bool ScreensInTurn(const std::string& path);

}  // namespace qm::cli
