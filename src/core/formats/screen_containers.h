#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/formats/screen_reading.h"
#include "core/screen/file_io.h"

namespace qm {

// The tapes and snapshots a screen can be read from.
enum class ScreenContainer { Tap, Tzx, Sna, Z80 };

// The kind a file's extension names (.tap, .tzx, .sna, .z80, in any case), or none.
std::optional<ScreenContainer> ScreenContainerOf(std::string_view path);

// The screen in a file of that kind held in memory.
ScreenReading ScreenFromContainer(ScreenContainer kind, std::span<const std::uint8_t> bytes);

// Reads the screen from a tape or snapshot file, all or nothing: on failure the status names the
// file and the reason ("<path>: No screen in this tape") and screen is left as it was. A file
// whose extension names none of the kinds is refused as such.
IoStatus ReadContainerScreen(const std::string& path, ScreenImage& screen);

// Writes the screen into the tape or snapshot at path, keeping everything else in it: an existing
// file has the screen it would be read from replaced (the same block of a tape, the same memory
// of a snapshot) and every other block or byte of machine state kept; a tape not yet there is
// made with the screen alone. Whole or not at all: on failure the old file stays and the status
// names the file and the reason.
IoStatus WriteScreenToContainer(const std::string& path, const ScreenImage& screen);

}  // namespace qm
