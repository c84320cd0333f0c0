#pragma once
#include <string>
#include <string_view>

#include "core/formats/tape_reading.h"
#include "core/screen/file_io.h"

namespace qm {

// Whether the path names a tape (.tap, .tzx or .pzx, in any case).
bool IsTapePath(std::string_view path);

// The picture a tape file holds as one of the screen kinds: its standard screen when it has one
// (the screen ReadContainer reads from it), else a block of another kind (ReadTapeKindPicture).
// All or nothing: on failure the status names the file and the reason, and picture is left as
// it was.
IoStatus ReadTapePicture(const std::string& path, TapeKindPicture& picture);

}  // namespace qm
