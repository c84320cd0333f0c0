#pragma once
#include <cstdint>
#include <span>

#include "core/formats/screen_reading.h"

namespace qm {

// The screen in a .tap file: a row of blocks, each a little-endian length and that many bytes
// (flag, data, checksum). The screen is chosen as TapeScreenSearch says. A block that runs past
// the end of the file before the screen is found is "Read beyond end of file".
ScreenReading ScreenFromTap(std::span<const std::uint8_t> bytes);

}  // namespace qm
