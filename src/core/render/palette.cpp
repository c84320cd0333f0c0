#include "core/render/palette.h"

namespace qm {

PaletteTable DefaultPalette() {
    return PaletteTable{{0x000000, 0x990000, 0x000099, 0x990099, 0x009900, 0x999900, 0x009999,
                         0x999999, 0x000000, 0xAA0000, 0x0000BB, 0xCC00CC, 0x00CC00, 0xDDDD00,
                         0x00EEEE, 0xFFFFFF}};
}

// Values are taken as they stand, the high byte included.
PaletteTable PaletteFromBytes(const PaletteBytes& bytes) {
    PaletteTable palette;
    for (int i = 0; i < 16; ++i) {
        palette.Entries[i] = TColor(bytes[4 * i]) | TColor(bytes[4 * i + 1]) << 8 |
                             TColor(bytes[4 * i + 2]) << 16 | TColor(bytes[4 * i + 3]) << 24;
    }
    return palette;
}

PaletteBytes PaletteToBytes(const PaletteTable& palette) {
    PaletteBytes bytes{};
    for (int i = 0; i < 16; ++i)
        for (int b = 0; b < 4; ++b) bytes[4 * i + b] = (palette.Entries[i] >> (8 * b)) & 0xFF;
    return bytes;
}

// A longer file is some other palette (a 768-byte VGA one, say), not sixteen colours to take
// from its first bytes.
IoStatus ReadPaletteFile(const std::string& path, PaletteTable& palette) {
    PaletteBytes bytes{};
    std::uint64_t extra = 0;
    const IoStatus status = ReadFileExact(path, bytes.data(), bytes.size(), &extra);
    if (!status) return status;
    if (extra != 0)
        return IoStatus::Fail(path, "Not a palette of " + std::to_string(PaletteFileSize) +
                                        " bytes (the file has " +
                                        std::to_string(PaletteFileSize + extra) + ")");
    palette = PaletteFromBytes(bytes);
    return status;
}

}  // namespace qm
