#include <gtest/gtest.h>

#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <cmath>

#include "picture_io/picture_reader.h"

using namespace qm::picture_io;

namespace {

quint32 Crc32(const QByteArray& bytes) {
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= static_cast<quint8>(c);
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

void AppendBigEndian(QByteArray& out, quint32 v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.append(static_cast<char>((v >> shift) & 0xFF));
}

void AppendChunk(QByteArray& out, const char* type, const QByteArray& data) {
    AppendBigEndian(out, static_cast<quint32>(data.size()));
    const QByteArray typed = QByteArray(type) + data;
    out += typed;
    AppendBigEndian(out, Crc32(typed));
}

// An 8-bit RGB PNG of one colour, made directly: Qt's writer would need the whole picture in
// memory first, and this is the size of picture the test is about.
QByteArray UniformPng(int width, int height, QRgb colour) {
    QByteArray header;
    AppendBigEndian(header, static_cast<quint32>(width));
    AppendBigEndian(header, static_cast<quint32>(height));
    header.append("\x08\x02\x00\x00\x00", 5);  // depth 8, RGB, deflate, no filter, no interlace
    QByteArray row(1 + 3 * width, 0);
    for (int x = 0; x < width; ++x) {
        row[1 + 3 * x] = static_cast<char>(qRed(colour));
        row[2 + 3 * x] = static_cast<char>(qGreen(colour));
        row[3 + 3 * x] = static_cast<char>(qBlue(colour));
    }
    QByteArray raw;
    raw.reserve(static_cast<qsizetype>(row.size()) * height);
    for (int y = 0; y < height; ++y) raw += row;
    // qCompress puts the length before the zlib stream; PNG wants the stream alone.
    const QByteArray zlib = qCompress(raw, 1).mid(4);
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    AppendChunk(png, "IHDR", header);
    if (zlib.size() > 0) AppendChunk(png, "IDAT", zlib);
    AppendChunk(png, "IEND", {});
    return png;
}

bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

const QSize Least(512, 384);

TEST(ReadLargePictureTest, ReadsAPictureBeyondTheReadersUsualAllocation) {
    QTemporaryDir dir;
    // Just over what the reader allocates unless told otherwise, at four bytes a pixel.
    const qint64 limitBytes = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
    const int side = static_cast<int>(std::ceil(std::sqrt(limitBytes / 4.0))) + 16;
    const QString path = dir.filePath("big.png");
    ASSERT_TRUE(WriteBytes(path, UniformPng(side, side, qRgb(10, 200, 30))));

    QString reason;
    EXPECT_TRUE(ReadPicture(path, &reason).isNull()) << "the usual reader now takes it";
    const QImage picture = ReadLargePicture(path, Least, &reason);
    ASSERT_FALSE(picture.isNull()) << reason.toStdString();
    EXPECT_EQ(picture.size(), QSize(side, side));
    EXPECT_EQ(picture.pixel(side - 1, side - 1), qRgb(10, 200, 30));
}

TEST(ReadLargePictureTest, DecodesAJpegAtAReducedSizeNoSmallerThanAsked) {
    QTemporaryDir dir;
    QImage source(4000, 1000, QImage::Format_RGB32);
    source.fill(qRgb(200, 40, 40));
    const QString path = dir.filePath("wide.jpg");
    ASSERT_TRUE(QImageWriter(path, "jpeg").write(source));

    QString reason;
    const QImage picture = ReadLargePicture(path, Least, &reason);
    ASSERT_FALSE(picture.isNull()) << reason.toStdString();
    // The height is the tighter side: 384 rows, and the width follows the aspect.
    EXPECT_EQ(picture.height(), 384);
    EXPECT_EQ(picture.width(), 1536);
    const QRgb middle = picture.pixel(768, 192);
    EXPECT_NEAR(qRed(middle), 200, 6);
    EXPECT_NEAR(qGreen(middle), 40, 6);

    // A JPEG already small is read as it is.
    source = QImage(300, 200, QImage::Format_RGB32);
    source.fill(Qt::white);
    ASSERT_TRUE(QImageWriter(path, "jpeg").write(source));
    EXPECT_EQ(ReadLargePicture(path, Least, &reason).size(), QSize(300, 200));
}

// A PNG that says it is width x height but holds only the start of its data: the header is all
// the reader looks at before refusing.
QByteArray PngHead(quint32 width, quint32 height) {
    QByteArray header;
    AppendBigEndian(header, width);
    AppendBigEndian(header, height);
    header.append("\x08\x02\x00\x00\x00", 5);
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    AppendChunk(png, "IHDR", header);
    AppendChunk(png, "IDAT", qCompress(QByteArray(64, 0)).mid(4));
    AppendChunk(png, "IEND", {});
    return png;
}

TEST(ReadLargePictureTest, RefusesAPictureBeyondOneHundredMegapixelsNamingItsSize) {
    QTemporaryDir dir;
    const QString path = dir.filePath("huge.png");
    ASSERT_TRUE(WriteBytes(path, PngHead(30000, 30000)));

    QString reason;
    EXPECT_TRUE(ReadLargePicture(path, Least, &reason).isNull());
    EXPECT_EQ(reason.toStdString(),
              "Picture too large: 30000 x 30000 pixels (at most 100 megapixels)");

    // 10000 x 10000 is exactly the limit: not refused for its size (its data is missing).
    ASSERT_TRUE(WriteBytes(path, PngHead(10000, 10000)));
    EXPECT_TRUE(ReadLargePicture(path, Least, &reason).isNull());
    EXPECT_FALSE(reason.startsWith("Picture too large")) << reason.toStdString();
}

TEST(ReadLargePictureTest, BadFilesGiveTheSameReasonsAsReadPicture) {
    QTemporaryDir dir;
    QImage source(64, 48, QImage::Format_RGB32);
    source.fill(Qt::blue);
    const QString jpeg = dir.filePath("cut.jpg"), bmp = dir.filePath("cut.bmp");
    ASSERT_TRUE(QImageWriter(jpeg, "jpeg").write(source));
    ASSERT_TRUE(QImageWriter(bmp, "bmp").write(source));
    for (const QString& path : {jpeg, bmp}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.resize(f.size() / 2));
    }
    const QString empty = dir.filePath("empty.png");
    ASSERT_TRUE(WriteBytes(empty, {}));
    const QString garbage = dir.filePath("garbage.png");
    ASSERT_TRUE(WriteBytes(garbage, QByteArray(100, 'x')));

    for (const QString& path :
         {jpeg, bmp, empty, garbage, dir.filePath("missing.png"), dir.path()}) {
        QString expected, reason;
        ASSERT_TRUE(ReadPicture(path, &expected).isNull()) << path.toStdString();
        EXPECT_TRUE(ReadLargePicture(path, Least, &reason).isNull()) << path.toStdString();
        EXPECT_EQ(reason.toStdString(), expected.toStdString()) << path.toStdString();
        EXPECT_FALSE(reason.isEmpty());
    }
}

}  // namespace
