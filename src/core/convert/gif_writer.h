#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/render/view_picture.h"
#include "core/screen/file_io.h"

namespace qm {

// A GIF89a file, or the reason in words why the pictures cannot be one.
struct GifEncoding {
    std::vector<std::uint8_t> Bytes;
    std::string Error;  // empty on success
};

// One picture with a global table of exactly the colours it uses (sorted by value, padded with
// black to a power of two). More than 256 colours is refused.
GifEncoding EncodeGif(const ViewPicture& picture);

// An animation that loops for ever (the NETSCAPE2.0 block), each frame shown for delay hundredths
// of a second. The frames share a global table when all their colours fit into 256; otherwise
// each frame carries its own table, and a frame of more than 256 colours is refused.
GifEncoding EncodeAnimatedGif(std::span<const ViewPicture* const> frames, int delayCentiseconds);

// The hardware shows GigaScreen's two screens alternately at 50 frames a second.
constexpr int GigaScreenFrameDelay = 2;

// Write the GIF whole, replacing the file or leaving the old one.
IoStatus WriteGif(const std::string& path, const ViewPicture& picture);
IoStatus WriteAnimatedGif(const std::string& path, std::span<const ViewPicture* const> frames,
                          int delayCentiseconds = GigaScreenFrameDelay);

}  // namespace qm
