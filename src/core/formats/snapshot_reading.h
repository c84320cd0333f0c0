#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/formats/libspectrum_use.h"
#include "core/formats/screen_reading.h"

namespace qm {

// The machine state in a snapshot as libspectrum reads it (type names the format), or nullptr
// with the reason in error.
SnapPtr ReadSnap(libspectrum_id_t type, std::span<const std::uint8_t> bytes, std::string& error);

// The RAM page that holds the screen the machine was showing: 7 when a 128K machine's last
// write to port 0x7FFD set bit 3, else 5.
int ShownPage(libspectrum_snap* snap);

// The screen of a snapshot read as above: page 5 and, on a 128K machine, page 7.
ScreenReading ScreenOfSnap(libspectrum_snap* snap);

// The snapshot an .rzx input recording starts from: its kind's extension ("z80") and its bytes,
// unpacked, or the reason in words. Taken out here rather than by libspectrum's reader of
// recordings, so that the snapshot meets the same guards as a file of its kind.
std::string RzxSnapshot(std::span<const std::uint8_t> bytes, std::string& extension,
                        std::vector<std::uint8_t>& snapshot);

}  // namespace qm
