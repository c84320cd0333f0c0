#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/formats/trdos_catalogue.h"

namespace qm {

// A Hobeta file (.$c, .$b, ...): one TR-DOS file behind a 17-byte header, the catalogue entry
// without its place on disk (name, type, start, length, a zero and the sector count) and a
// 16-bit checksum of those 15 bytes.

// The one file it holds. Refused when shorter than its header, or than the length the header
// gives; a wrong checksum is a warning.
TrdosListing ListHobeta(std::span<const std::uint8_t> file);

// The checksum of the header's first 15 bytes.
std::uint16_t HobetaChecksum(std::span<const std::uint8_t> header);

// A Hobeta file of the bytes as the CODE file of that name with start 16384, padded to whole
// sectors.
std::vector<std::uint8_t> MakeHobeta(std::string_view name, std::span<const std::uint8_t> bytes);

}  // namespace qm
