#include "core/convert/bmp_writer.h"

#include <algorithm>
#include <cctype>

#include "core/screen/file_extension.h"

namespace qm {

namespace {

constexpr int FileHeaderSize = 14;
constexpr int InfoHeaderSize = 40;
constexpr int MaxTableColours = 256;

void Put16(std::vector<std::uint8_t>& out, std::size_t at, unsigned v) {
    out[at] = v & 0xFF;
    out[at + 1] = (v >> 8) & 0xFF;
}

void Put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    Put16(out, at, v & 0xFFFF);
    Put16(out, at + 2, v >> 16);
}

int RowBytes(int width, int bitsPerPixel) {
    return (width * bitsPerPixel + 31) / 32 * 4;
}

// The picture's colours (0xRRGGBB), sorted, or an empty table when there are more than fit into
// 8 bits.
std::vector<std::uint32_t> ColourTable(const BmpSource& s) {
    std::vector<std::uint32_t> table;
    const std::size_t count = static_cast<std::size_t>(s.Width) * s.Height;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t c = s.Pixels[i] & 0xFFFFFF;
        if (std::find(table.begin(), table.end(), c) != table.end()) continue;
        if (table.size() == MaxTableColours) return {};
        table.push_back(c);
    }
    std::sort(table.begin(), table.end());
    return table;
}

void WritePixel(std::uint8_t* at, ViewPixel p, int bitsPerPixel,
                const std::vector<std::uint32_t>& table) {
    const unsigned r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    switch (bitsPerPixel) {
        case 8:
            at[0] = static_cast<std::uint8_t>(
                std::lower_bound(table.begin(), table.end(), p & 0xFFFFFF) - table.begin());
            break;
        case 16: {
            const unsigned v = (r >> 3) << 10 | (g >> 3) << 5 | (b >> 3);
            at[0] = v & 0xFF;
            at[1] = v >> 8;
            break;
        }
        default:  // 24 and 32: blue, green, red (and an unused byte)
            at[0] = b;
            at[1] = g;
            at[2] = r;
            break;
    }
}

}  // namespace

BmpEncoding EncodeBmp(const BmpSource& s, int bitsPerPixel) {
    if (bitsPerPixel != 8 && bitsPerPixel != 16 && bitsPerPixel != 24 && bitsPerPixel != 32)
        return {{}, "Unsupported colour depth " + std::to_string(bitsPerPixel) + " bits"};
    std::vector<std::uint32_t> table;
    if (bitsPerPixel == 8) {
        table = ColourTable(s);
        if (table.empty())
            return {{}, "The picture has more than 256 colours, too many for 8 bits per pixel"};
    }
    const int rowBytes = RowBytes(s.Width, bitsPerPixel);
    const std::size_t offset = FileHeaderSize + InfoHeaderSize + 4 * table.size();
    const std::size_t imageSize = static_cast<std::size_t>(rowBytes) * s.Height;
    std::vector<std::uint8_t> out(offset + imageSize, 0);

    out[0] = 'B';
    out[1] = 'M';
    Put32(out, 2, static_cast<std::uint32_t>(out.size()));
    Put32(out, 10, static_cast<std::uint32_t>(offset));
    Put32(out, 14, InfoHeaderSize);
    Put32(out, 18, static_cast<std::uint32_t>(s.Width));
    Put32(out, 22, static_cast<std::uint32_t>(s.Height));  // positive: rows from the bottom up
    Put16(out, 26, 1);
    Put16(out, 28, static_cast<unsigned>(bitsPerPixel));
    Put32(out, 30, 0);  // BI_RGB: uncompressed, 16 bits meaning 5-5-5
    Put32(out, 34, static_cast<std::uint32_t>(imageSize));
    Put32(out, 38, 2835);  // 72 dots per inch
    Put32(out, 42, 2835);
    Put32(out, 46, static_cast<std::uint32_t>(table.size()));
    for (std::size_t i = 0; i < table.size(); ++i)
        Put32(out, FileHeaderSize + InfoHeaderSize + 4 * i, table[i]);  // blue, green, red, 0

    const int bytesPerPixel = bitsPerPixel / 8;
    for (int y = 0; y < s.Height; ++y) {
        std::uint8_t* row = &out[offset + static_cast<std::size_t>(s.Height - 1 - y) * rowBytes];
        const ViewPixel* src = s.Pixels + static_cast<std::size_t>(y) * s.Width;
        for (int x = 0; x < s.Width; ++x)
            WritePixel(row + x * bytesPerPixel, src[x], bitsPerPixel, table);
    }
    return {std::move(out), {}};
}

IoStatus WriteBmp(const std::string& path, const BmpSource& source, int bitsPerPixel) {
    const BmpEncoding bmp = EncodeBmp(source, bitsPerPixel);
    if (!bmp.Error.empty()) return IoStatus::Fail(path, bmp.Error);
    return WriteFileAtomic(path, bmp.Bytes.data(), bmp.Bytes.size());
}

IoStatus WriteBmp(const std::string& path, const ViewPicture& picture, int bitsPerPixel) {
    return WriteBmp(path, BmpSource{picture.Pixels.data(), ScreenWidth, ScreenHeight},
                    bitsPerPixel);
}

}  // namespace qm
