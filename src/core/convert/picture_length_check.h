#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace qm {

// Bytes of a Windows bitmap's headers that BmpShortfall needs to see.
constexpr std::size_t BmpHeadBytes = 34;

// Why a Windows bitmap of fileSize bytes, beginning with these bytes, cannot hold the picture its
// own headers describe ("the file ends after 1200 of its 147510 bytes"); empty when it can, or
// when the bytes are not a Windows bitmap's headers at all (another reader judges those). Picture
// readers tend to fill a cut-off bitmap's missing rows silently, which would import half a
// picture without a word.
std::string BmpShortfall(const std::uint8_t* head, std::size_t headSize, std::uint64_t fileSize);

// The same for a GIF file, whole in data: empty when its first picture is complete or when the
// bytes are not a GIF. The GIF reader, too, shows a cut-off picture without complaint.
std::string GifShortfall(const std::uint8_t* data, std::size_t size);

}  // namespace qm
