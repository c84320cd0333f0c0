/*
 * Decodes an uncompressed BMP held in memory into its header fields and a list of colours, so that
 * written files can be checked without the code that wrote them. The constructor does all the
 * work: it reads the header first, as the pixel loop needs its offset, size and depth, and reports
 * wrong values as test failures without stopping.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "temp_dir.h"

namespace qm::test {

// A small BMP reader of its own, for uncompressed files with a 40-byte info header.
struct ReadBmp {
    std::uint32_t fileSize = 0, offset = 0, imageSize = 0, coloursUsed = 0;
    int width = 0, height = 0, bits = 0, planes = 0, compression = -1;
    std::vector<std::uint32_t> rgb;  // 0xRRGGBB, rows from the top

    explicit ReadBmp(const Bytes& f) {
        // Numbers are stored low byte first.
        auto u16 = [&](std::size_t i) { return unsigned(f.at(i) | f.at(i + 1) << 8); };
        auto u32 = [&](std::size_t i) { return std::uint32_t(u16(i) | u16(i + 2) << 16); };
        EXPECT_EQ(f.at(0), 'B');
        EXPECT_EQ(f.at(1), 'M');
        fileSize = u32(2);
        EXPECT_EQ(u32(6), 0u);  // reserved
        offset = u32(10);
        EXPECT_EQ(u32(14), 40u);
        width = int(u32(18));
        height = int(u32(22));
        planes = int(u16(26));
        bits = int(u16(28));
        compression = int(u32(30));
        imageSize = u32(34);
        coloursUsed = u32(46);
        // Rows are padded to four bytes: 3 pixels of 24 bits give (72 + 31) / 32 * 4 = 12.
        const std::size_t stride = (std::size_t(width) * bits + 31) / 32 * 4;
        for (int y = 0; y < height; ++y) {
            // The bottom row comes first in the file, so y = 0 reads the last one.
            const std::size_t row = offset + std::size_t(height - 1 - y) * stride;
            for (int x = 0; x < width; ++x) {
                switch (bits) {
                    case 8: {
                        // The colour table follows the headers, 14 + 40 bytes, with four bytes an
                        // entry.
                        const std::size_t entry = 54 + 4 * std::size_t(f.at(row + x));
                        EXPECT_LT(f.at(row + x), coloursUsed);
                        rgb.push_back(f.at(entry) | f.at(entry + 1) << 8 | f.at(entry + 2) << 16);
                        break;
                    }
                    case 16: {
                        const unsigned v = u16(row + 2 * x);
                        EXPECT_EQ(v & 0x8000, 0u);
                        const unsigned r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
                        // Five bits go to the top of each byte, so 31 becomes 0xF8 and not 0xFF.
                        rgb.push_back(r << 19 | g << 11 | b << 3);
                        break;
                    }
                    default: {
                        const std::size_t at = row + std::size_t(x) * (bits / 8);
                        rgb.push_back(f.at(at + 2) << 16 | f.at(at + 1) << 8 | f.at(at));
                        if (bits == 32) {
                            EXPECT_EQ(f.at(at + 3), 0);
                        }
                    }
                }
            }
        }
    }
};

}  // namespace qm::test
