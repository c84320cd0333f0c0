#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

namespace qm {

// The .z80 snapshot's run-length code: ED ED nn bb stands for nn copies of bb, every other byte
// for itself.
enum class Z80Unpack {
    Ok,
    RunsPastEnd,  // the packed bytes end inside an ED ED nn bb code, or before the memory is full
    ExpandsPastPage,  // they make more bytes than the page holds
    EndsEarly,        // they end (or reach the end marker) with the page not yet full
};

// Unpacks one memory block of a version 2 or 3 snapshot: all of packed must make exactly
// page.size() bytes. On failure page holds what was unpacked so far.
Z80Unpack UnpackZ80Block(std::span<const std::uint8_t> packed, std::span<std::uint8_t> page);

// Unpacks a version 1 snapshot's 48K of memory: the code runs until memory is full, followed by
// the end marker 00 ED ED 00 (and anything after it) or by nothing. A marker before memory is full
// is EndsEarly; the file ending first is RunsPastEnd.
Z80Unpack UnpackZ80Memory(std::span<const std::uint8_t> packed, std::span<std::uint8_t> memory);

}  // namespace qm
