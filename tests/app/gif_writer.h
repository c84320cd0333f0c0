#pragma once
#include <QByteArray>
#include <QImage>
#include <QList>

// A GIF of a picture with at most four colours, for tests (Qt reads GIFs but does not write
// them). The codes stay three bits wide: a clear code before every two pixels keeps the code
// table from growing.
inline QByteArray GifOf(const QImage& picture) {
    QList<QRgb> table;
    QList<int> indices;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb c = picture.pixel(x, y) | 0xFF000000u;
            if (!table.contains(c)) table << c;
            indices << static_cast<int>(table.indexOf(c));
        }
    Q_ASSERT(table.size() <= 4);
    while (table.size() < 4) table << 0xFF000000u;

    QByteArray out("GIF89a");
    const auto put16 = [&out](int v) { out.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); };
    put16(picture.width());
    put16(picture.height());
    out.append(char(0x91)).append(char(0)).append(char(0));  // a global table of four colours
    for (QRgb c : table) out.append(char(qRed(c))).append(char(qGreen(c))).append(char(qBlue(c)));
    out.append(char(0x2C));
    put16(0);
    put16(0);
    put16(picture.width());
    put16(picture.height());
    out.append(char(0)).append(char(2));  // no local table; codes start at two bits plus one

    QByteArray bits;
    unsigned buffer = 0;
    int held = 0;
    const auto code = [&](int c) {
        buffer |= unsigned(c) << held;
        held += 3;
        while (held >= 8) {
            bits.append(char(buffer & 0xFF));
            buffer >>= 8;
            held -= 8;
        }
    };
    for (int i = 0; i < indices.size(); ++i) {
        if (i % 2 == 0) code(4);  // clear
        code(indices[i]);
    }
    code(5);  // end of information
    if (held > 0) bits.append(char(buffer & 0xFF));
    for (int at = 0; at < bits.size(); at += 255) {
        const QByteArray block = bits.mid(at, 255);
        out.append(char(block.size())).append(block);
    }
    out.append(char(0)).append(char(0x3B));
    return out;
}
