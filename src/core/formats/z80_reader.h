#pragma once
#include <cstdint>
#include <span>

#include "core/formats/screen_reading.h"

namespace qm {

// A .z80 snapshot. Version 1 (a 30-byte header with a program counter other than 0) holds the
// 48K of memory from 16384 on, packed when bit 5 of byte 12 is set. Versions 2 and 3 (program
// counter 0, then a further header of 23, 54 or 55 bytes) hold memory blocks: a length (0xFFFF
// for 16384 bytes stored plainly), a page number and the packed bytes. Page 8 is the one with the
// screen at its start: address 16384 in 48K snapshots, RAM bank 5 in 128K ones.
constexpr std::size_t Z80HeaderSize = 30;
constexpr std::size_t Z80PageSize = 16384;
constexpr std::uint8_t Z80ScreenPage = 8;

// The screen in a .z80, or why there is none: "Read beyond end of file" for headers or blocks cut
// short, "Not a snapshot: ..." for an unknown header length, a missing page 8, or packed bytes
// that run past their block or make more or fewer bytes than their page holds.
ScreenReading ScreenFromZ80(std::span<const std::uint8_t> bytes);

}  // namespace qm
