#include "core/convert/picture_length_check.h"

#include <cstdlib>

namespace qm {

namespace {

std::uint32_t U16(const std::uint8_t* p) {
    return p[0] | (p[1] << 8);
}
std::uint32_t U32(const std::uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
}

// Compression values whose pixel rows have a fixed length.
bool RowsOfFixedLength(std::uint32_t compression) {
    return compression == 0 || compression == 3 || compression == 6;
}

std::string EndsAfter(std::uint64_t have, std::uint64_t need) {
    return "the file ends after " + std::to_string(have) + " of its " + std::to_string(need) +
           " bytes";
}

}  // namespace

std::string BmpShortfall(const std::uint8_t* head, std::size_t headSize, std::uint64_t fileSize) {
    if (headSize < 18 || head[0] != 'B' || head[1] != 'M') return {};
    const std::uint64_t pixelsAt = U32(head + 10);
    const std::uint32_t infoSize = U32(head + 14);
    std::uint64_t width = 0, height = 0, bits = 0;
    std::uint32_t compression = 0;
    if (infoSize == 12 && headSize >= 26) {  // the old OS/2 form
        width = U16(head + 18);
        height = U16(head + 20);
        bits = U16(head + 24);
    } else if (infoSize >= 40 && headSize >= BmpHeadBytes) {
        width = static_cast<std::uint64_t>(std::llabs(static_cast<std::int32_t>(U32(head + 18))));
        height = static_cast<std::uint64_t>(std::llabs(static_cast<std::int32_t>(U32(head + 22))));
        bits = U16(head + 28);
        compression = U32(head + 30);
    } else {
        return {};
    }
    if (!RowsOfFixedLength(compression)) {
        if (fileSize <= pixelsAt) return EndsAfter(fileSize, pixelsAt + 1);
        return {};
    }
    const std::uint64_t rowBytes = (width * bits + 31) / 32 * 4;
    const std::uint64_t need = pixelsAt + rowBytes * height;
    return fileSize < need ? EndsAfter(fileSize, need) : std::string();
}

std::string GifShortfall(const std::uint8_t* data, std::size_t size) {
    if (size < 6 || data[0] != 'G' || data[1] != 'I' || data[2] != 'F') return {};
    const std::string cut = "the file ends before the picture does";
    const auto colourTable = [](std::uint8_t flags) -> std::size_t {
        return (flags & 0x80) ? 3u << ((flags & 7) + 1) : 0;
    };
    std::size_t at = 13;
    if (size < at) return cut;
    at += colourTable(data[10]);
    // Skips a chain of sub-blocks ending in an empty one; false when the file ends first.
    const auto skipBlocks = [&]() {
        while (at < size) {
            const std::size_t length = data[at];
            at += 1 + length;
            if (length == 0) return true;
        }
        return false;
    };
    while (at < size) {
        const std::uint8_t kind = data[at];
        if (kind == 0x3B) return {};  // the end, before any picture: the reader says so itself
        if (kind == 0x21) {
            at += 2;
            if (!skipBlocks()) return cut;
        } else if (kind == 0x2C) {
            if (size < at + 11) return cut;
            at += 10 + colourTable(data[at + 9]) + 1;  // descriptor, colours, code size
            return skipBlocks() ? std::string() : cut;
        } else {
            return {};  // not a block the format knows: the reader judges it
        }
    }
    return cut;
}

}  // namespace qm
