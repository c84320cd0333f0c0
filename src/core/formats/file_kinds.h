#pragma once
#include <string>
#include <string_view>

#include "core/formats/format_table.h"

namespace qm {

// The kind of the file's extension (of its name, not its folder; in any case), or null for a name
// with no extension or one no kind the writers know has.
const FileKind* FileKindOf(std::string_view path);

// How to write the content to the path, or why not. A name with no extension is written as
// before: a document or screen as its own bytes, a picture as a BMP.
struct OutputPlan {
    WriteRoute Route = WriteRoute::Refused;
    std::string Refusal;  // "<path>: ZX Spectrum screen file; render writes .bmp, .png or .gif"

    bool Ok() const { return Route != WriteRoute::Refused; }
};
// writer names what writes, as the refusal says it ("render", "Save screen", "Export").
OutputPlan PlanOutput(std::string_view path, OutputContent content, std::string_view writer);

// The extension of the mode's own file (".scr", ".gsc", ".fcr", ".icr").
std::string_view OwnExtensionOf(EditMode mode);

// The name a document read from a tape or snapshot is offered to be saved as: the name with the
// mode's own extension in place of the container's, so that a plain Save writes the screen
// beside it. Any other name is offered as it is.
std::string SaveNameOf(const std::string& path, EditMode mode);

}  // namespace qm
