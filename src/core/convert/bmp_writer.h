#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/render/view_picture.h"
#include "core/screen/file_io.h"

namespace qm {

// A picture as the BMP writer takes it: rows from the top, width * height ViewPixels.
struct BmpSource {
    const ViewPixel* Pixels;
    int Width;
    int Height;
};

// The whole BMP file: BITMAPFILEHEADER, BITMAPINFOHEADER, at 8 bits an exact colour table, then
// the rows from the bottom up, each padded to 4 bytes. 16 bits are 5-5-5; 32 bits are blue,
// green, red and an unused byte. Fails with the reason in words for a depth other than 8, 16, 24
// or 32, and at 8 bits for a picture of more than 256 colours.
struct BmpEncoding {
    std::vector<std::uint8_t> Bytes;
    std::string Error;  // empty on success
};
BmpEncoding EncodeBmp(const BmpSource& source, int bitsPerPixel);

// Writes the picture as a Windows bitmap, replacing the file whole or leaving the old one.
IoStatus WriteBmp(const std::string& path, const BmpSource& source, int bitsPerPixel);
IoStatus WriteBmp(const std::string& path, const ViewPicture& picture, int bitsPerPixel);

}  // namespace qm
