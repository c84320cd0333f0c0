#pragma once
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QtEndian>
#include <cstdint>

// Reads the Windows bitmaps the export writes, independently of the program's writer: the
// headers as they stand in the file and every pixel as 0xRRGGBB.
struct BmpFile {
    QString error;  // empty when read
    std::uint32_t fileSizeField = 0, pixelOffset = 0, infoSize = 0, compression = 0;
    std::int32_t width = 0, height = 0;
    int bits = 0;
    qint64 actualSize = 0;
    QList<std::uint32_t> pixels;  // row by row from the top
    std::uint32_t at(int x, int y) const { return pixels[y * width + x]; }
};

inline BmpFile ReadBmpFile(const QString& path) {
    BmpFile bmp;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        bmp.error = QStringLiteral("cannot open");
        return bmp;
    }
    const QByteArray d = file.readAll();
    bmp.actualSize = d.size();
    const auto u8 = [&](qint64 at) { return static_cast<std::uint8_t>(d[at]); };
    const auto u16 = [&](qint64 at) {
        return std::uint32_t(u8(at)) | (std::uint32_t(u8(at + 1)) << 8);
    };
    const auto u32 = [&](qint64 at) { return u16(at) | (u16(at + 2) << 16); };
    if (d.size() < 54 || d[0] != 'B' || d[1] != 'M') {
        bmp.error = QStringLiteral("no bitmap header");
        return bmp;
    }
    bmp.fileSizeField = u32(2);
    bmp.pixelOffset = u32(10);
    bmp.infoSize = u32(14);
    bmp.width = static_cast<std::int32_t>(u32(18));
    bmp.height = static_cast<std::int32_t>(u32(22));
    bmp.bits = static_cast<int>(u16(28));
    bmp.compression = u32(30);
    const int rows = bmp.height < 0 ? -bmp.height : bmp.height;
    const qint64 stride = (qint64(bmp.width) * bmp.bits + 31) / 32 * 4;
    if (bmp.width <= 0 || bmp.width > 4096 || rows > 4096 ||
        qint64(bmp.pixelOffset) + stride * rows > d.size()) {
        bmp.error = QStringLiteral("pixels beyond the file");
        return bmp;
    }
    // Masks of 16 and 32-bit pixels: stated after the header for BI_BITFIELDS, else 5-5-5 and
    // 8-8-8.
    std::uint32_t masks[3] = {0x7C00, 0x03E0, 0x001F};
    if (bmp.bits == 32) masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
    if (bmp.compression == 3)
        for (int i = 0; i < 3; ++i) masks[i] = u32(14 + 40 + 4 * i);
    else if (bmp.compression != 0) {
        bmp.error = QStringLiteral("compressed");
        return bmp;
    }
    const auto channel = [](std::uint32_t value, std::uint32_t mask) -> std::uint32_t {
        if (!mask) return 0;
        int shift = 0;
        while (!((mask >> shift) & 1)) ++shift;
        const std::uint32_t max = mask >> shift;
        return (((value & mask) >> shift) * 255 + max / 2) / max;
    };
    const qint64 table = 14 + bmp.infoSize;
    for (int y = 0; y < rows; ++y) {
        const qint64 row = bmp.pixelOffset + stride * (bmp.height < 0 ? y : rows - 1 - y);
        for (int x = 0; x < bmp.width; ++x) {
            std::uint32_t rgb = 0;
            if (bmp.bits == 24) {
                const qint64 p = row + 3 * x;
                rgb = (u8(p + 2) << 16) | (u8(p + 1) << 8) | u8(p);
            } else if (bmp.bits == 32 || bmp.bits == 16) {
                const std::uint32_t v = bmp.bits == 32 ? u32(row + 4 * x) : u16(row + 2 * x);
                rgb = (channel(v, masks[0]) << 16) | (channel(v, masks[1]) << 8) |
                      channel(v, masks[2]);
            } else if (bmp.bits == 8) {
                const qint64 entry = table + 4 * u8(row + x);
                rgb = (u8(entry + 2) << 16) | (u8(entry + 1) << 8) | u8(entry);
            } else {
                bmp.error = QStringLiteral("unexpected depth");
                return bmp;
            }
            bmp.pixels << rgb;
        }
    }
    return bmp;
}
