#include "picture_io/prepared_picture_read.h"

#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "core/convert/picture_preparation.h"
#include "memory_limit.h"
#include "picture_io/picture_reader.h"
#include "picture_io/source_picture_image.h"
#include "png_rows_writer.h"
#include "temp_dir.h"

using namespace qm::picture_io;

namespace {

using Prepared = std::array<qm::TColor, qm::ScreenPixels>;

// Gradients under a sweep of transparency: every channel, depth and alpha level shows.
QImage Sweep(QImage::Format format) {
    QImage picture(301, 203, QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(
                x, y,
                qRgba(x * 255 / 300, y * 255 / 202, (x ^ y) & 255, std::min(255, (x + y) / 2)));
    return picture.convertToFormat(format);
}

qm::PrepareOptions Options(qm::ScaleMode scale) {
    qm::PrepareOptions options;
    options.Scale = scale;
    options.Paper = 0x2080C0;
    return options;
}

// What the import made of a picture when it read it whole.
Prepared ReadWhole(const std::string& path, const qm::PrepareOptions& options) {
    const QSize least = options.Scale == qm::ScaleMode::None ? QSize() : QSize(256, 192);
    QString reason;
    const QImage picture = ReadLargePicture(QString::fromStdString(path), least, &reason);
    EXPECT_FALSE(picture.isNull()) << reason.toStdString();
    return qm::PreparePicture(SourcePictureFromImage(picture, options.Paper), options);
}

// Row by row or whole, every kind of PNG, and the other formats, prepare to the same screen.
TEST(ReadPreparedPictureTest, EveryKindOfPictureComesOutAsWhenReadWhole) {
    const qm::test::TempDir dir;
    const struct {
        const char* file;
        QImage::Format format;
        const char* saveAs;
    } kinds[] = {
        {"rgb.png", QImage::Format_RGB32, "PNG"},
        {"rgba.png", QImage::Format_ARGB32, "PNG"},
        {"indexed.png", QImage::Format_Indexed8, "PNG"},
        {"grey.png", QImage::Format_Grayscale8, "PNG"},
        {"mono.png", QImage::Format_Mono, "PNG"},
        {"rgba16.png", QImage::Format_RGBA64, "PNG"},
        {"rgb16.png", QImage::Format_RGBX64, "PNG"},
        {"grey16.png", QImage::Format_Grayscale16, "PNG"},
        {"photo.jpg", QImage::Format_RGB32, "JPEG"},
        {"plain.bmp", QImage::Format_RGB32, "BMP"},
    };
    for (const auto& kind : kinds) {
        ASSERT_TRUE(Sweep(kind.format).save(QString::fromStdString(dir / kind.file), kind.saveAs));
    }
    ASSERT_TRUE(qm::test::WritePngRows(dir / "interlaced.png", 301, 203, true, [](int x, int y) {
        return std::uint32_t(x * 255 / 300) << 16 | std::uint32_t(y) << 8 | ((x ^ y) & 255);
    }));
    std::vector<std::string> files = {"interlaced.png"};
    for (const auto& kind : kinds) files.push_back(kind.file);
    for (const std::string& file : files) {
        for (const auto scale : {qm::ScaleMode::None, qm::ScaleMode::Fit, qm::ScaleMode::Fill}) {
            Prepared prepared;
            const PreparedRead read = ReadPreparedPicture(dir / file, Options(scale), prepared);
            ASSERT_TRUE(read.Ok) << read.Error;
            EXPECT_EQ(prepared, ReadWhole(dir / file, Options(scale)))
                << file << ", scale " << int(scale);
        }
    }
}

TEST(ReadPreparedPictureTest, FilesThatCannotBeReadSayWhy) {
    const qm::test::TempDir dir;
    ASSERT_TRUE(Sweep(QImage::Format_RGB32).save(QString::fromStdString(dir / "whole.png")));
    std::FILE* f = std::fopen((dir / "whole.png").c_str(), "rb");
    std::vector<char> bytes(4000);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
    std::fclose(f);
    f = std::fopen((dir / "cut.png").c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size() / 2, f);
    std::fclose(f);
    const struct {
        std::string path, error;
    } cases[] = {
        {dir / "missing.png", dir / "missing.png: File not found"},
        {dir.Path(), dir.Path() + ": Is a folder, not a file"},
        {dir / "cut.png",
         dir / "cut.png: Read beyond end of file: the file ends before the picture does"},
    };
    for (const auto& c : cases) {
        Prepared prepared;
        const PreparedRead read =
            ReadPreparedPicture(c.path, Options(qm::ScaleMode::Fit), prepared);
        EXPECT_FALSE(read.Ok);
        EXPECT_EQ(read.Error, c.error);
    }
}

// Red on the left half, blue on the right.
std::uint32_t Halves(int x, int) {
    return x < 1500 ? 0xFF0000 : 0x0000FF;
}

// A picture far larger than the memory left: read row by row it is prepared; read whole (Qt's
// reader, or an interlaced PNG) it is refused with the message, never shown half made.
TEST(ReadPreparedPictureTest, APictureLargerThanTheMemoryLeftIsRefusedWithAMessage) {
    QM_SKIP_UNDER_ADDRESS_SANITIZER();
    const qm::test::TempDir dir;
    const std::string rows = dir / "rows.png", interlaced = dir / "interlaced.png";
    ASSERT_TRUE(qm::test::WritePngRows(rows, 3000, 3000, false, Halves));
    ASSERT_TRUE(qm::test::WritePngRows(interlaced, 3000, 3000, true, Halves));
    const std::uint64_t extra = 32u << 20;  // short of 3000 x 3000 at four bytes a pixel
    const auto prepare = [](const std::string& path, qm::ScaleMode scale) {
        return [=] {
            Prepared prepared;
            const PreparedRead read = ReadPreparedPicture(path, Options(scale), prepared);
            if (!read.Ok) return read.Error;
            return "read: " + std::to_string(prepared[0]) + " " +
                   std::to_string(prepared[qm::ScreenPixels - 1]);
        };
    };
    const std::string red = std::to_string(0x0000FF), blue = std::to_string(0xFF0000);
    EXPECT_EQ(qm::test::WithLittleMemory(extra, prepare(rows, qm::ScaleMode::Fill)),
              "read: " + red + " " + blue);
    EXPECT_EQ(qm::test::WithLittleMemory(extra, prepare(rows, qm::ScaleMode::None)),
              "read: " + red + " " + red);
    const std::string refusal = "Not enough memory to read " + interlaced + " (3000 \u00D7 3000)";
    EXPECT_EQ(qm::test::WithLittleMemory(extra, prepare(interlaced, qm::ScaleMode::Fit)), refusal);

    // The whole read the Import dialog makes, and the picture it makes of it.
    const std::string whole = qm::test::WithLittleMemory(extra, [&] {
        QString reason;
        bool outOfMemory = false;
        const QImage picture =
            ReadLargePicture(QString::fromStdString(rows), QSize(), &reason, &outOfMemory);
        return std::string(outOfMemory ? "out of memory: " : "") + reason.toStdString() +
               (picture.isNull() ? "" : " a picture");
    });
    EXPECT_EQ(whole, "out of memory: Not enough memory to read " + rows + " (3000 \u00D7 3000)");
}

}  // namespace
