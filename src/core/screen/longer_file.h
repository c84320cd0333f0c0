#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/screen/edit_mode.h"

namespace qm {

// The bytes a file holds beyond a whole picture of the mode, from what a read of the mode's
// ReadCount bytes left unread (an IFLI file may end before its trailer, which is still its own).
std::uint64_t BytesBeyondKind(EditMode mode, std::uint64_t unread);

// "64 bytes longer than a screen", for the messages about such a file.
std::string LongerThanKind(EditMode mode, std::uint64_t bytes);

// What the status bar says after reading such a file: "NAME: 64 bytes longer than a screen;
// they were not read", NAME the file's name without its folder.
std::string UnreadBytesNote(EditMode mode, const std::string& path, std::uint64_t bytes);

// The file's name without its folder.
std::string FileNameOf(const std::string& path);

}  // namespace qm
