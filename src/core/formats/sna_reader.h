#pragma once
#include <cstdint>
#include <span>

#include "core/formats/screen_reading.h"

namespace qm {

// A .sna snapshot: a 27-byte register header, then memory from 16384 on, so the screen is the
// 6912 bytes at offset 27. A 48K snapshot is 49179 bytes; a 128K one adds four bytes of state and
// the other RAM banks, 131103 bytes, or 147487 when the paged bank is 2 or 5 and is stored twice.
constexpr std::size_t SnaHeaderSize = 27;
constexpr std::size_t Sna48Size = 49179;
constexpr std::size_t Sna128Size = 131103;
constexpr std::size_t Sna128DoubledBankSize = 147487;

// The screen in a .sna of one of those lengths. Shorter than a 48K snapshot is "Read beyond end of
// file"; any other length is "Not a snapshot: ...".
ScreenReading ScreenFromSna(std::span<const std::uint8_t> bytes);

}  // namespace qm
