#pragma once
#include <array>
#include <span>
#include <string>

#include "core/render/view_picture.h"
#include "core/render/view_render.h"
#include "core/screen/edit_mode.h"
#include "core/screen/file_io.h"

namespace qm {

// The containers Export writes the exported picture in.
enum class ExportFormat { Bmp, Png, Gif, AnimatedGif };

// What Export offers in the mode, in the order of the file dialog's entries; BMP first, the
// default. A mode whose two screens the hardware alternates also offers them as an animation.
std::span<const ExportFormat> ExportFormatsOf(EditMode mode);

// The file dialog's entries for those formats, "description|patterns|description|patterns".
std::string ExportFilterOf(EditMode mode);

// The format of the entry the user chose; BMP for an entry the mode does not have.
ExportFormat ExportFormatOfEntry(EditMode mode, int entry);

// Where and how Export writes. The kind follows the name: a name with no extension gains the
// chosen format's; a .bmp, .png or .gif name is written as that kind (a .gif as the animation
// when that was chosen); any other name is refused, with the refusal in words.
struct ExportTarget {
    std::string Path;
    ExportFormat Format = ExportFormat::Bmp;
    std::string Refusal;  // empty when the target can be written
};
ExportTarget ExportTargetOf(const std::string& chosen, ExportFormat format);

// The two frames the hardware alternates for a two-screen picture: each screen alone, as the
// edit view shows a Normal screen, with the grid dots when the source has the grid.
using AlternatingFrames = std::array<ViewPicture, 2>;
void ComposeAlternatingFrames(const ViewSource& source, AlternatingFrames& frames);

// The frames as a GIF that shows them in turn at the hardware's pace, for ever; written whole or
// not at all.
IoStatus WriteAlternatingGif(const std::string& path, const AlternatingFrames& frames);

}  // namespace qm
