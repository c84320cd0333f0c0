#pragma once
#include <ostream>
#include <string>

#include "core/formats/file_kinds.h"
#include "core/screen/screen_image.h"

namespace qm::cli {

// The switch that lets a single-file command write over its own input.
inline constexpr char InPlaceSwitch[] = "--in-place";

// True when the two names are one file: the same device and inode, so also through a symbolic
// or hard link. False when either is missing.
bool SameFile(const std::string& a, const std::string& b);

// True, after saying why on err, when the output is the input itself and writing over it was not
// asked for: nothing is written then.
bool RefusesOwnInput(const std::string& input, const std::string& output, bool inPlace,
                     std::ostream& err);

// True, after writing "quillmark-cli: <refusal>" to err, when the plan refuses the output.
bool Refused(const OutputPlan& plan, std::ostream& err);

// Writes one Normal screen as its name says: a .scr (or a name with no extension) as its 6912
// bytes, a tape or snapshot through the container writer; any other name is refused with nothing
// written. command names the writer in the refusal. Returns the exit status.
int WriteScreenOutput(const char* command, const std::string& path, const ScreenImage& screen,
                      std::ostream& out, std::ostream& err);

}  // namespace qm::cli
