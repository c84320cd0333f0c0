// The GIF writer's files as Qt's reader sees them: what a browser or image viewer will show.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <memory>

#include "core/convert/gif_writer.h"

namespace qm {
namespace {

// A picture of the given colours in 8 x 8 cells, shifted so two frames differ everywhere.
std::unique_ptr<ViewPicture> Cells(const std::vector<TColor>& colours, int shift) {
    auto p = std::make_unique<ViewPicture>();
    for (int y = 0; y < ScreenHeight; ++y)
        for (int x = 0; x < ScreenWidth; ++x) {
            const int cell = x / 8 + y / 8 * 32 + shift + ((x ^ y) & 1);
            p->At(x, y) = ToViewPixel(colours[cell % colours.size()]);
        }
    return p;
}

std::vector<TColor> Palette(int count, TColor base) {
    std::vector<TColor> colours;
    for (int i = 0; i < count; ++i) colours.push_back((base + i * 0x0A0B0C) & 0xFFFFFF);
    return colours;
}

void ExpectSamePixels(const QImage& image, const ViewPicture& picture) {
    ASSERT_EQ(image.width(), ScreenWidth);
    ASSERT_EQ(image.height(), ScreenHeight);
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    int wrong = 0;
    for (int y = 0; y < ScreenHeight; ++y)
        for (int x = 0; x < ScreenWidth; ++x)
            wrong += (rgb.pixel(x, y) & 0xFFFFFF) != (picture.At(x, y) & 0xFFFFFF);
    EXPECT_EQ(wrong, 0);
}

class GifReadbackTest : public testing::Test {
protected:
    QByteArray bytes_;
    QBuffer buffer_;
    std::unique_ptr<QImageReader> Reader(const std::vector<std::uint8_t>& gif) {
        bytes_ = QByteArray(reinterpret_cast<const char*>(gif.data()), qsizetype(gif.size()));
        buffer_.setData(bytes_);
        buffer_.open(QIODevice::ReadOnly);
        auto reader = std::make_unique<QImageReader>(&buffer_, "gif");
        return reader;
    }
};

TEST_F(GifReadbackTest, OnePictureReadsBackPixelForPixel) {
    for (const int colours : {2, 16, 137, 256}) {
        SCOPED_TRACE(colours);
        const auto picture = Cells(Palette(colours, 0x102030), 0);
        const GifEncoding gif = EncodeGif(*picture);
        ASSERT_EQ(gif.Error, "");
        const auto reader = Reader(gif.Bytes);
        ASSERT_TRUE(reader->canRead()) << reader->errorString().toStdString();
        const QImage image = reader->read();
        ASSERT_FALSE(image.isNull()) << reader->errorString().toStdString();
        ExpectSamePixels(image, *picture);
        EXPECT_FALSE(reader->canRead());  // one frame only
        buffer_.close();
    }
}

TEST_F(GifReadbackTest, GigaScreenAnimationHasTwoFramesEvery20MsLoopingForEver) {
    struct Case {
        const char* what;
        std::vector<TColor> first, second;
        bool shared;
    };
    const Case cases[] = {
        {"shared table", Palette(16, 0x000000), Palette(16, 0x808080), true},
        {"a table per frame", Palette(200, 0x010101), Palette(200, 0x020202), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto first = Cells(c.first, 0), second = Cells(c.second, 5);
        const ViewPicture* const frames[] = {first.get(), second.get()};
        const GifEncoding gif = EncodeAnimatedGif(frames, GigaScreenFrameDelay);
        ASSERT_EQ(gif.Error, "");
        EXPECT_EQ((gif.Bytes[10] & 0x80) != 0, c.shared);  // the global table's flag
        const auto reader = Reader(gif.Bytes);
        ASSERT_TRUE(reader->supportsAnimation());
        EXPECT_EQ(reader->imageCount(), 2);
        EXPECT_EQ(reader->loopCount(), -1);  // Qt's word for looping for ever
        for (const ViewPicture* frame : frames) {
            const QImage image = reader->read();
            ASSERT_FALSE(image.isNull()) << reader->errorString().toStdString();
            EXPECT_EQ(reader->nextImageDelay(), 20);
            ExpectSamePixels(image, *frame);
        }
        EXPECT_FALSE(reader->canRead());
        buffer_.close();
    }
}

}  // namespace
}  // namespace qm

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);  // Qt finds its image format plugins through it
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
