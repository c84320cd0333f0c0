#pragma once
#include <libspectrum.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include <optional>
#include <string>

#include "core/formats/screen_reading.h"
#include "core/screen/spectrum_picture.h"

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

// A tape's picture of a screen kind other than the standard screen, chosen among the blocks that
// carry bytes by TapeKindSearch, with the same warnings as ReadTapeScreen; or the reason in words
// why there is none ("No screen in this tape").
struct TapeKindPicture {
    std::optional<ScreenKind> Kind;
    std::vector<std::uint8_t> Bytes;  // the kind's file, as the block's data hold it
    std::string Error;
    std::vector<std::string> Warnings;
};

TapeKindPicture ReadTapeKindPicture(libspectrum_id_t type, std::span<const std::uint8_t> bytes);

// The bytes of each block that carries bytes, in order: what a write must leave as it was.
bool TapeDataBlocks(libspectrum_id_t type, std::span<const std::uint8_t> bytes,
                    std::vector<std::vector<std::uint8_t>>& blocks);

}  // namespace qm
