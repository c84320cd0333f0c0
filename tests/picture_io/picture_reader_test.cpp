#include "picture_io/picture_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QImage>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <thread>

#include "bmp_builder.h"
#include "file_bytes.h"
#include "gif_builder.h"
#include "temp_dir.h"

using namespace qm::picture_io;

namespace {

using qm::test::Bytes;
using Rgb = std::function<std::uint32_t(int, int)>;

// Odd sizes, so every depth's rows need padding.
constexpr int Width = 45, Height = 23;

// A black square at the top-left of white, crossed by a red row and a blue column.
std::uint32_t FourColours(int x, int y) {
    if (x < 16 && y < 16) return 0x000000;
    if (y == 20) return 0xFF0000;
    if (x == 40) return 0x0000FF;
    return 0xFFFFFF;
}

std::uint32_t TwoColours(int x, int y) {
    return x < 16 && y < 16 ? 0x000000 : 0xFFFFFF;
}

QImage QtPicture(const Rgb& rgb, QImage::Format format = QImage::Format_RGB32) {
    QImage picture(Width, Height, QImage::Format_RGB32);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) picture.setPixel(x, y, 0xFF000000u | rgb(x, y));
    return picture.convertToFormat(format, Qt::ThresholdDither);
}

// The file Qt's writer makes of a picture, in a format Qt writes.
Bytes SavedBy(const QImage& picture, const char* format, int quality = -1) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(picture.save(&buffer, format, quality)) << format;
    return Bytes(bytes.begin(), bytes.end());
}

QImage Read(const std::string& path, QString& reason) {
    return ReadPicture(QString::fromStdString(path), &reason);
}

TEST(PictureReaderTest, EveryFormatAndDepthReadsAsItsPixels) {
    qm::test::TempDir dir;
    struct Case {
        const char* file;
        Bytes bytes;
        Rgb rgb;
    };
    const Case cases[] = {
        {"1bit.bmp", qm::test::BmpOf(Width, Height, 1, TwoColours), TwoColours},
        {"4bit.bmp", qm::test::BmpOf(Width, Height, 4, FourColours), FourColours},
        {"8bit.bmp", qm::test::BmpOf(Width, Height, 8, FourColours), FourColours},
        {"16bit.bmp", qm::test::BmpOf(Width, Height, 16, FourColours),
         [](int x, int y) { return FourColours(x, y) & 0xF8F8F8; }},  // five bits a channel
        {"24bit.bmp", qm::test::BmpOf(Width, Height, 24, FourColours), FourColours},
        {"32bit.bmp", qm::test::BmpOf(Width, Height, 32, FourColours), FourColours},
        {"top-down.bmp", qm::test::BmpOf(Width, Height, 24, FourColours, true), FourColours},
        {"picture.gif", qm::test::GifOf(Width, Height, FourColours), FourColours},
        {"rgb.png", SavedBy(QtPicture(FourColours), "PNG"), FourColours},
        {"indexed.png", SavedBy(QtPicture(FourColours, QImage::Format_Indexed8), "PNG"),
         FourColours},
        {"mono.png", SavedBy(QtPicture(TwoColours, QImage::Format_Mono), "PNG"), TwoColours},
        {"png-named.bmp", SavedBy(QtPicture(FourColours), "PNG"), FourColours},  // content decides
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        qm::test::WriteBytes(dir / c.file, c.bytes);
        QString reason;
        const QImage picture = Read(dir / c.file, reason);
        ASSERT_FALSE(picture.isNull()) << reason.toStdString();
        ASSERT_EQ(picture.size(), QSize(Width, Height));
        int wrong = 0;
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
                wrong += (picture.pixel(x, y) & 0xFFFFFF) != c.rgb(x, y);
        EXPECT_EQ(wrong, 0);
    }
}

// JPEG keeps colours only roughly, even at the best quality.
TEST(PictureReaderTest, JpegReadsCloseToItsColours) {
    qm::test::TempDir dir;
    QImage flat(256, 192, QImage::Format_RGB32);
    flat.fill(qRgb(200, 40, 90));
    qm::test::WriteBytes(dir / "flat.jpg", SavedBy(flat, "JPEG", 100));
    qm::test::WriteBytes(dir / "square.jpg", SavedBy(QtPicture(TwoColours), "JPEG", 100));
    QString reason;
    const QImage flatRead = Read(dir / "flat.jpg", reason);
    ASSERT_EQ(flatRead.size(), flat.size()) << reason.toStdString();
    int far = 0;
    for (int y = 0; y < flat.height(); ++y)
        for (int x = 0; x < flat.width(); ++x) {
            const QRgb c = flatRead.pixel(x, y);
            far += std::abs(qRed(c) - 200) > 4 || std::abs(qGreen(c) - 40) > 4 ||
                   std::abs(qBlue(c) - 90) > 4;
        }
    EXPECT_EQ(far, 0);
    // The square's edges blur, but every channel of every pixel stays on its side of the middle.
    const QImage squareRead = Read(dir / "square.jpg", reason);
    ASSERT_EQ(squareRead.size(), QSize(Width, Height)) << reason.toStdString();
    int wrongSide = 0;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            const QRgb c = squareRead.pixel(x, y);
            const int low = std::min({qRed(c), qGreen(c), qBlue(c)});
            const int high = std::max({qRed(c), qGreen(c), qBlue(c)});
            wrongSide += TwoColours(x, y) ? low <= 128 : high >= 128;
        }
    EXPECT_EQ(wrongSide, 0);
}

// What shows through transparent parts is the caller's choice, so the reader keeps them.
TEST(PictureReaderTest, TransparencyIsKeptForTheCaller) {
    qm::test::TempDir dir;
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(0x00000000u);
    picture.setPixel(3, 3, 0xFF00FF00u);
    qm::test::WriteBytes(dir / "alpha.png", SavedBy(picture, "PNG"));
    QString reason;
    const QImage read = Read(dir / "alpha.png", reason);
    ASSERT_FALSE(read.isNull()) << reason.toStdString();
    EXPECT_TRUE(read.hasAlphaChannel());
    EXPECT_EQ(read.pixel(3, 3), 0xFF00FF00u);
    EXPECT_EQ(qAlpha(read.pixel(4, 4)), 0);
}

// A file cut short is refused, not shown with its missing part filled in; every refusal says
// why in words.
TEST(PictureReaderTest, UnreadableFilesGiveNoPictureAndTheReason) {
    qm::test::TempDir dir;
    const Bytes bmp = qm::test::BmpOf(Width, Height, 24, FourColours);
    Bytes badOffset = bmp;
    badOffset[10] = 0xFF, badOffset[11] = 0xFF, badOffset[12] = 0x0F;  // pixels from 1048575 on
    const Bytes png = SavedBy(QtPicture(FourColours), "PNG");
    QImage photo(256, 192, QImage::Format_RGB32);  // big enough to cut inside its pixels
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 256; ++x) photo.setPixel(x, y, qRgb(x, y, x ^ y));
    const Bytes jpeg = SavedBy(photo, "JPEG", 90);
    const Bytes gif =
        qm::test::GifOf(256, 192, [](int x, int y) { return (x ^ y) & 1 ? 0xFFFFFFu : 0u; });
    const auto endsAfter = [](std::size_t have, std::size_t need) {
        return "Read beyond end of file: the file ends after " + std::to_string(have) + " of its " +
               std::to_string(need) + " bytes";
    };
    const std::string cutShort = "Read beyond end of file: the file ends before the picture does";
    struct Case {
        const char* file;
        Bytes bytes;
        std::string reason;  // empty: the words of Qt's reader, whatever they are
    };
    const Case cases[] = {
        {"empty.bmp", {}, "The file is empty"},
        {"garbage.bmp", Bytes(300, 0x5A), ""},
        {"text.png", Bytes{'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'}, ""},
        {"cut.bmp", Bytes(bmp.begin(), bmp.begin() + bmp.size() / 2),
         endsAfter(bmp.size() / 2, bmp.size())},
        {"offset.bmp", badOffset, endsAfter(bmp.size(), 1048575 + (Width * 3 + 1) * Height)},
        {"cut.png", Bytes(png.begin(), png.begin() + png.size() / 2), ""},
        {"cut.jpg", Bytes(jpeg.begin(), jpeg.begin() + jpeg.size() / 2), cutShort},
        {"headers-cut.jpg", Bytes(jpeg.begin(), jpeg.begin() + 100), ""},
        {"cut.gif", Bytes(gif.begin(), gif.begin() + 4000), cutShort},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        qm::test::WriteBytes(dir / c.file, c.bytes);
        QString reason;
        EXPECT_TRUE(Read(dir / c.file, reason).isNull());
        if (c.reason.empty()) {
            EXPECT_FALSE(reason.trimmed().isEmpty());
            EXPECT_FALSE(reason.startsWith(QLatin1String("Read beyond"))) << reason.toStdString();
        } else {
            EXPECT_EQ(reason.toStdString(), c.reason);
        }
    }
}

TEST(PictureReaderTest, FilesThatCannotBeOpenedGiveTheReason) {
    qm::test::TempDir dir;
    std::filesystem::create_directory(dir / "folder.bmp");
    qm::test::WriteBytes(dir / "locked.bmp", qm::test::BmpOf(Width, Height, 24, FourColours));
    ::chmod((dir / "locked.bmp").c_str(), 0);
    struct Case {
        std::string path, reason;
    };
    const Case cases[] = {{dir / "missing.bmp", "File not found"},
                          {dir / "folder.bmp", "Is a folder, not a file"},
                          {dir / "locked.bmp", "File access denied"}};
    for (const Case& c : cases) {
        if (c.reason == "File access denied" && ::geteuid() == 0) continue;  // root reads all
        SCOPED_TRACE(c.path);
        QString reason;
        EXPECT_TRUE(Read(c.path, reason).isNull());
        EXPECT_EQ(reason.toStdString(), c.reason);
    }
}

// Disabled: opening a pipe waits for a writer that never comes, so the reader hangs where it
// should refuse the file as the screen readers do ("Not a regular file"). Enable once it does.
TEST(PictureReaderTest, APipeIsRefusedWithoutWaiting) {
    qm::test::TempDir dir;
    const std::string pipe = dir / "pipe.bmp";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::promise<QString> refused;
    std::future<QString> reason = refused.get_future();
    std::thread([pipe, refused = std::move(refused)]() mutable {
        QString why;
        Read(pipe, why);
        refused.set_value(why);
    }).detach();  // left behind, still waiting, if the reader hangs
    ASSERT_EQ(reason.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_EQ(reason.get().toStdString(), "Not a regular file");
}

}  // namespace
