#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "file_bytes.h"

namespace qm::test {

// A Windows bitmap as the program's writer makes them (a 40-byte information header, rows from
// the bottom, 8, 16, 24 or 32 bits, no compression), read by the tests' own code: the header
// fields as they stand in the file and every pixel as 0xRRGGBB, rows from the top. Whatever
// that writer must never produce is named in error, and reading stops there.
struct BmpFile {
    std::string error;  // empty when the whole file was read
    std::size_t actualSize = 0;
    std::uint32_t fileSize = 0, offset = 0, infoSize = 0, imageSize = 0, coloursUsed = 0;
    int width = 0, height = 0, planes = 0, bits = 0;
    std::uint32_t compression = 0;
    std::vector<std::uint32_t> rgb;
    std::uint32_t At(int x, int y) const { return rgb[std::size_t(y) * width + x]; }
};

inline BmpFile ReadBmp(const Bytes& f) {
    BmpFile bmp;
    bmp.actualSize = f.size();
    const auto u16 = [&](std::size_t i) { return std::uint32_t(f[i] | f[i + 1] << 8); };
    const auto u32 = [&](std::size_t i) { return u16(i) | u16(i + 2) << 16; };
    if (f.size() < 54 || f[0] != 'B' || f[1] != 'M') {
        bmp.error = "no bitmap headers";
        return bmp;
    }
    bmp.fileSize = u32(2);
    bmp.offset = u32(10);
    bmp.infoSize = u32(14);
    bmp.width = int(u32(18));
    bmp.height = int(u32(22));
    bmp.planes = int(u16(26));
    bmp.bits = int(u16(28));
    bmp.compression = u32(30);
    bmp.imageSize = u32(34);
    bmp.coloursUsed = u32(46);
    const std::size_t stride = (std::size_t(bmp.width) * bmp.bits + 31) / 32 * 4;
    if (u32(6) != 0) {
        bmp.error = "reserved bytes set";
    } else if (bmp.infoSize != 40) {
        bmp.error = "an information header of " + std::to_string(bmp.infoSize) + " bytes";
    } else if (bmp.compression != 0) {
        bmp.error = "compression " + std::to_string(bmp.compression);
    } else if (bmp.bits != 8 && bmp.bits != 16 && bmp.bits != 24 && bmp.bits != 32) {
        bmp.error = std::to_string(bmp.bits) + " bits per pixel";
    } else if (bmp.width <= 0 || bmp.width > 8192 || bmp.height <= 0 || bmp.height > 8192) {
        bmp.error = "a picture of " + std::to_string(bmp.width) + " x " +
                    std::to_string(bmp.height) + " (top-down rows are not written)";
    } else if (bmp.offset < 54 + (bmp.bits == 8 ? 4 * std::size_t(bmp.coloursUsed) : 0) ||
               bmp.offset + stride * bmp.height > f.size()) {
        bmp.error = "pixels outside the file";
    }
    for (int y = 0; y < bmp.height && bmp.error.empty(); ++y) {
        const std::size_t row = bmp.offset + std::size_t(bmp.height - 1 - y) * stride;
        for (int x = 0; x < bmp.width && bmp.error.empty(); ++x) {
            if (bmp.bits == 8) {
                const std::uint8_t index = f[row + x];
                const std::size_t entry = 54 + 4 * std::size_t(index);
                if (index >= bmp.coloursUsed)
                    bmp.error = "a colour beyond the table";
                else
                    bmp.rgb.push_back(f[entry] | f[entry + 1] << 8 | f[entry + 2] << 16);
            } else if (bmp.bits == 16) {
                const std::uint32_t v = u16(row + 2 * std::size_t(x));
                if (v & 0x8000) bmp.error = "a 16-bit pixel with its top bit set";
                const std::uint32_t r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
                bmp.rgb.push_back(r << 19 | g << 11 | b << 3);  // the five bits each keeps
            } else {
                const std::size_t at = row + std::size_t(x) * (bmp.bits / 8);
                bmp.rgb.push_back(f[at + 2] << 16 | f[at + 1] << 8 | f[at]);
                if (bmp.bits == 32 && f[at + 3] != 0)
                    bmp.error = "a 32-bit pixel's fourth byte set";
            }
        }
    }
    return bmp;
}

inline BmpFile ReadBmpFile(const std::string& path) {
    return ReadBmp(ReadBytes(path));
}

}  // namespace qm::test
