#pragma once
#include <cstdint>
#include <span>

#include "core/formats/screen_reading.h"

namespace qm {

// The standard tape header that announces a screen: flag 0x00, type 3 (CODE), a ten-character
// name, length 6912, start 16384 and, by the ROM's habit, 32768 as the second parameter.
constexpr std::size_t TapeHeaderBlockSize = 19;                       // flag, 17 bytes, checksum
constexpr std::size_t TapeScreenBlockSize = sizeof(ScreenImage) + 2;  // flag, screen, checksum
constexpr std::uint8_t TapeHeaderFlag = 0x00;
constexpr std::uint8_t TapeDataFlag = 0xFF;
constexpr std::uint8_t TapeCodeType = 3;
constexpr std::uint16_t ScreenAddress = 16384;

// Picks the screen among a tape's blocks (each as on tape: flag, data, checksum) as they come: the
// first block of exactly 6912 data bytes, unless a later one follows a header that announces a
// CODE block of 6912 bytes at 16384, which is the one LOAD "" SCREEN$ would load. Checksums are
// not checked: turbo loaders keep their own.
class TapeScreenSearch {
public:
    // Takes the tape's next block. True once a screen under its own header has been seen, so
    // the rest of the tape need not be read.
    bool Add(std::span<const std::uint8_t> block);

    // The chosen screen, or "No screen in this tape".
    ScreenReading Result() const;
    // The chosen block as it was given to Add, or an empty span when there is none.
    std::span<const std::uint8_t> Chosen() const;

private:
    std::span<const std::uint8_t> previous_;
    std::span<const std::uint8_t> first_;
    std::span<const std::uint8_t> announced_;
};

// True when the block is a header announcing a screen-sized CODE block at 16384.
bool AnnouncesScreen(std::span<const std::uint8_t> block);

}  // namespace qm
