#pragma once
#include <string>

#include "core/document/mode_document.h"
#include "core/screen/edit_mode.h"
#include "core/screen/file_io.h"

namespace qm {

// Reads the file as a picture of the mode into the document, all or nothing.
IoStatus ReadScreenDocument(const std::string& path, EditMode mode, ModeDocument& document);

// The same, but a file longer than a whole picture of the mode (an IFLI trailer is the picture's
// own) is refused as well, "<N> bytes longer than a screen": for readers that must not take
// another kind of file for a picture, where the editor reads one with a note.
IoStatus ReadWholeScreenDocument(const std::string& path, EditMode mode, ModeDocument& document);

}  // namespace qm
