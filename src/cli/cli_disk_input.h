#pragma once
#include <ostream>
#include <string>

#include "core/formats/trdos_catalogue.h"
#include "core/document/document_files.h"

namespace qm::cli {

// Reads the screen file of that name (the first screen file when empty) from a TR-DOS disk image,
// SCL or Hobeta file into the document, in the mode its length says. What looked wrong in the
// file but did not stop the reading goes to err as "quillmark-cli: <path>: warning: <what>". On
// failure writes "quillmark-cli: <path>: <reason>" to err and returns false.
bool ReadDiskDocument(ModeDocument& document, const std::string& path,
                      const std::string& fileName, std::ostream& err);

// Writes the warnings of a disk's listing to err, one a line.
void WriteDiskWarnings(const std::string& path, const TrdosListing& listing, std::ostream& err);

// What a listed file holds for the editor: "Normal screen", "Normal screen (bitmap only)",
// "GigaScreen", "IFLI", or empty when it is no screen.
std::string ScreenKindOf(const TrdosFile& file);

}  // namespace qm::cli
