#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>

#include "file_bytes.h"

namespace qm::test {

// The two headers of a Windows bitmap with a 40-byte information header, and a colour table of
// tableEntries colours to follow before the pixels.
inline Bytes BmpHeaders(int width, int height, int bits, std::uint32_t compression = 0,
                        int tableEntries = 0) {
    const std::uint64_t stride =
        (std::uint64_t(std::abs(std::int64_t(width))) * bits + 31) / 32 * 4;
    const auto imageSize = static_cast<std::uint32_t>(stride * std::abs(std::int64_t(height)));
    const std::uint32_t offset = 54 + 4 * tableEntries;
    Bytes b = {'B', 'M'};
    PutLe(b, offset + imageSize, 4);
    PutLe(b, 0, 4);
    PutLe(b, offset, 4);
    PutLe(b, 40, 4);
    PutLe(b, static_cast<std::uint32_t>(width), 4);
    PutLe(b, static_cast<std::uint32_t>(height), 4);
    PutLe(b, 1, 2);
    PutLe(b, bits, 2);
    PutLe(b, compression, 4);
    PutLe(b, imageSize, 4);
    PutLe(b, 2835, 4);
    PutLe(b, 2835, 4);
    PutLe(b, tableEntries, 4);
    PutLe(b, 0, 4);
    return b;
}

// A whole uncompressed bitmap of 1, 4, 8, 16, 24 or 32 bits, written by the tests' own code so
// that the readers are not checked against Qt's writer. rgb gives 0xRRGGBB per pixel; at 8 bits
// and below the colour table holds the picture's colours in the order they first appear (at
// most 2^bits of them), at 16 bits each channel keeps its top five bits.
inline Bytes BmpOf(int width, int height, int bits,
                   const std::function<std::uint32_t(int, int)>& rgb, bool topDown = false) {
    std::vector<std::uint32_t> table;
    if (bits <= 8) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (std::find(table.begin(), table.end(), rgb(x, y)) == table.end())
                    table.push_back(rgb(x, y));
        if (table.size() > (1u << bits)) ADD_FAILURE() << table.size() << " colours at " << bits;
        table.resize(1u << bits, 0);
    }
    Bytes b = BmpHeaders(width, topDown ? -height : height, bits, 0, int(table.size()));
    for (std::uint32_t c : table) PutLe(b, c, 4);
    const std::size_t stride = (std::size_t(width) * bits + 31) / 32 * 4;
    for (int r = 0; r < height; ++r) {
        const int y = topDown ? r : height - 1 - r;
        Bytes row(stride, 0);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t c = rgb(x, y);
            const auto index = static_cast<std::uint32_t>(std::find(table.begin(), table.end(), c) -
                                                          table.begin());
            switch (bits) {
                case 1:
                    row[x / 8] |= index << (7 - x % 8);
                    break;
                case 4:
                    row[x / 2] |= index << (x % 2 ? 0 : 4);
                    break;
                case 8:
                    row[x] = static_cast<std::uint8_t>(index);
                    break;
                case 16: {
                    const std::uint32_t v =
                        ((c >> 19) & 31) << 10 | ((c >> 11) & 31) << 5 | ((c >> 3) & 31);
                    row[2 * x] = v & 0xFF, row[2 * x + 1] = static_cast<std::uint8_t>(v >> 8);
                    break;
                }
                default:
                    for (int k = 0; k < 3; ++k)
                        row[std::size_t(x) * bits / 8 + k] =
                            static_cast<std::uint8_t>(c >> (8 * k));
            }
        }
        b.insert(b.end(), row.begin(), row.end());
    }
    return b;
}

}  // namespace qm::test
