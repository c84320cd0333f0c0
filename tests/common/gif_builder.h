#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "file_bytes.h"

namespace qm::test {

// A GIF of a picture of at most four colours (rgb gives 0xRRGGBB per pixel), for tests: Qt reads
// GIFs but does not write them. The codes stay three bits wide because a clear code before
// every two pixels keeps the code table from growing. A comment, when given, stands between
// the colour table and the picture.
inline Bytes GifOf(int width, int height, const std::function<std::uint32_t(int, int)>& rgb,
                   const std::string& comment = "") {
    std::vector<std::uint32_t> table;
    std::vector<int> indices;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint32_t c = rgb(x, y) & 0xFFFFFF;
            auto at = std::find(table.begin(), table.end(), c);
            if (at == table.end()) at = table.insert(table.end(), c);
            indices.push_back(int(at - table.begin()));
        }
    if (table.size() > 4) ADD_FAILURE() << "a GIF of " << table.size() << " colours";
    table.resize(4, 0);

    Bytes out = {'G', 'I', 'F', '8', '9', 'a'};
    PutLe(out, width, 2);
    PutLe(out, height, 2);
    out.insert(out.end(), {0x91, 0, 0});  // a global table of four colours
    for (std::uint32_t c : table)
        out.insert(out.end(), {std::uint8_t(c >> 16), std::uint8_t(c >> 8), std::uint8_t(c)});
    if (!comment.empty()) {
        out.insert(out.end(), {0x21, 0xFE, std::uint8_t(comment.size())});
        out.insert(out.end(), comment.begin(), comment.end());
        out.push_back(0);
    }
    out.push_back(0x2C);
    PutLe(out, 0, 4);
    PutLe(out, width, 2);
    PutLe(out, height, 2);
    out.insert(out.end(), {0, 2});  // no local table; codes start at two bits plus one

    Bytes bits;
    std::uint32_t buffer = 0;
    int held = 0;
    const auto code = [&](int c) {
        buffer |= std::uint32_t(c) << held;
        held += 3;
        for (; held >= 8; held -= 8, buffer >>= 8) bits.push_back(std::uint8_t(buffer));
    };
    for (std::size_t i = 0; i < indices.size(); ++i) {
        if (i % 2 == 0) code(4);  // clear
        code(indices[i]);
    }
    code(5);  // end of information
    if (held > 0) bits.push_back(std::uint8_t(buffer));
    for (std::size_t at = 0; at < bits.size(); at += 255) {
        const std::size_t n = std::min<std::size_t>(255, bits.size() - at);
        out.push_back(std::uint8_t(n));
        out.insert(out.end(), bits.begin() + at, bits.begin() + at + n);
    }
    out.insert(out.end(), {0, 0x3B});
    return out;
}

}  // namespace qm::test
