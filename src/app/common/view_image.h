#pragma once
#include <QImage>

#include "core/convert/import_conversion.h"
#include "core/render/view_picture.h"

namespace qm::app {

// The core's pictures hold 0xFFRRGGBB per pixel, row by row without padding: the layout of a
// 32-bit QImage row.

// Wraps the pixels in place: no copy, and every change of the core is seen at the next paint.
inline QImage PictureImage(const qm::ViewPicture& picture) {
    return QImage(reinterpret_cast<const uchar*>(picture.Pixels.data()), qm::ScreenWidth,
                  qm::ScreenHeight, qm::ScreenWidth * int(sizeof(qm::ViewPixel)),
                  QImage::Format_RGB32);
}

// A copy that outlives the picture.
inline QImage ViewImage(const qm::ViewPicture& picture) {
    return PictureImage(picture).copy();
}

// The top-left 256 x 192 of the image; positions the image does not hold are white.
inline qm::ViewPicture PictureOf(const QImage& image) {
    qm::ViewPicture picture;
    picture.Pixels.fill(0xFFFFFFFFu);
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < qm::ScreenHeight && y < rgb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < qm::ScreenWidth && x < rgb.width(); ++x)
            picture.At(x, y) = 0xFF000000u | row[x];
    }
    return picture;
}

// Black for 0, white for anything else.
inline QImage BwImage(const qm::BwPicture& picture) {
    QImage image(qm::ScreenWidth, qm::ScreenHeight, QImage::Format_RGB32);
    for (int y = 0; y < qm::ScreenHeight; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < qm::ScreenWidth; ++x)
            row[x] = picture[y * qm::ScreenWidth + x] ? 0xFFFFFFFFu : 0xFF000000u;
    }
    return image;
}

}  // namespace qm::app
