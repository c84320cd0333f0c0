#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "core/formats/screen_reading.h"

namespace qm {

// An .sp snapshot (VGASpec): "SP", the length of the memory it holds, the address that memory
// starts at, registers to byte 38, then the memory. Read here rather than by libspectrum, whose
// reader of this format (1.5) corrupts its heap on a 48K file.
constexpr std::size_t SpHeaderSize = 38;

// Where the screen lies in the file, or nullopt with the reason: "Read beyond end of file" for a
// file shorter than its header says, "Not a snapshot: ..." without the "SP" signature or when
// its memory does not cover 16384 to 23295.
std::optional<std::size_t> SpScreenOffset(std::span<const std::uint8_t> bytes, std::string& error);

ScreenReading ScreenFromSp(std::span<const std::uint8_t> bytes);

}  // namespace qm
