#pragma once
#include <cstdint>
#include <span>

#include "core/formats/screen_reading.h"

namespace qm {

// The screen in a .tzx file: the signature "ZXTape!" 0x1A and a version, then blocks, each an id
// byte and a body laid out as TZX 1.20 describes. Standard-speed (0x10), turbo (0x11) and
// pure-data (0x14) blocks carry tape bytes (flag, data, checksum), among which the screen is
// chosen as TapeScreenSearch says; every other known kind is stepped over by its declared length.
// An unknown kind is refused with its id, and a block running past the end of the file is "Read
// beyond end of file".
ScreenReading ScreenFromTzx(std::span<const std::uint8_t> bytes);

}  // namespace qm
