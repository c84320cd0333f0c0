#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/formats/screen_reading.h"
#include "core/screen/file_io.h"

namespace qm {

// The page WriteScreenToContainer writes when told none: the one the machine shows.
inline constexpr int ShownScreenPage = 0;

// The tapes, snapshots and input recordings a screen can be read from.
enum class ScreenContainer { Tap, Tzx, Pzx, Sna, Z80, Szx, Sp, Snp, Zxs, Rzx };

// The kind a file's extension names (.tap, .tzx, .pzx, .sna, .z80, .szx, .sp, .snp, .zxs, .rzx,
// in any case), or none.
std::optional<ScreenContainer> ScreenContainerOf(std::string_view path);

// The screen in a file of that kind held in memory.
ScreenReading ScreenFromContainer(ScreenContainer kind, std::span<const std::uint8_t> bytes);

// Reads the screen from a tape or snapshot file, all or nothing: on failure the status names the
// file and the reason ("<path>: No screen in this tape") and reading is left as it was. A file
// whose extension names none of the kinds is refused as such.
IoStatus ReadContainer(const std::string& path, ScreenReading& reading);

// The same for the screen alone (the one a snapshot's machine was showing), with the reading's
// warnings when asked for.
IoStatus ReadContainerScreen(const std::string& path, ScreenImage& screen,
                             std::vector<std::string>* warnings = nullptr);

// Writes the screen into the tape or snapshot at path, keeping everything else in it: an existing
// file has the screen it would be read from replaced (the same block of a tape, the same memory
// of a snapshot) and every other block or byte of machine state kept; a tape not yet there is
// made with the screen alone. Whole or not at all: on failure the old file stays and the status
// names the file and the reason. A 128K snapshot's screen goes into the page the machine shows, or
// into RAM page 5 or 7 when page names one of them.
IoStatus WriteScreenToContainer(const std::string& path, const ScreenImage& screen,
                                int page = ShownScreenPage);

}  // namespace qm
