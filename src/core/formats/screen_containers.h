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

}  // namespace qm
