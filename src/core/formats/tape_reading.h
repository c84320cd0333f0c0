#pragma once
#include <libspectrum.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/formats/screen_reading.h"

namespace qm {

// A tape's screen as libspectrum reads the tape, chosen among the blocks that carry bytes by
// TapeScreenSearch. Standard-speed blocks whose bytes do not XOR to zero are read all the same,
// as a Spectrum's emulator loads them, each with the warning "block N: checksum mismatch" (N
// counted from 1 among all the tape's blocks).
struct TapeScreen {
    ScreenReading Reading;
    std::vector<std::uint8_t> Block;  // the chosen block: flag, screen, checksum
    std::size_t Copy = 0;  // how many blocks before it, carrying bytes, are the same bytes
};

TapeScreen ReadTapeScreen(libspectrum_id_t type, std::span<const std::uint8_t> bytes);

// The bytes of each block that carries bytes, in order: what a write must leave as it was.
bool TapeDataBlocks(libspectrum_id_t type, std::span<const std::uint8_t> bytes,
                    std::vector<std::vector<std::uint8_t>>& blocks);

}  // namespace qm
