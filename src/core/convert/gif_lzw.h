#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace qm {

// GIF's variable-length LZW code for colour indices below 2^minCodeSize (minCodeSize 2 to 8):
// codes minCodeSize + 1 bits wide at first, growing to 12, packed least significant bit first.
// The code begins with a clear code and ends with the end-of-information code; when all 4096
// codes are taken, a clear code starts the table afresh. The bytes are not yet cut into the
// file's sub-blocks.
std::vector<std::uint8_t> EncodeGifLzw(std::span<const std::uint8_t> indices, int minCodeSize);

}  // namespace qm
