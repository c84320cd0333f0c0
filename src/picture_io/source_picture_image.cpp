#include "picture_io/source_picture_image.h"

#include <QPainter>

namespace qm::picture_io {

qm::SourcePicture SourcePictureFromImage(const QImage& image, qm::TColor paper) {
    qm::SourcePicture source;
    if (image.isNull()) return source;
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(QColor(qm::Red(paper), qm::Green(paper), qm::Blue(paper)));
    {
        QPainter painter(&flat);
        QImage unscaled = image;
        unscaled.setDevicePixelRatio(1.0);
        painter.drawImage(0, 0, unscaled);
    }
    source.Width = flat.width();
    source.Height = flat.height();
    source.Pixels.resize(static_cast<std::size_t>(source.Width) * source.Height);
    for (int y = 0; y < source.Height; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(flat.constScanLine(y));
        qm::TColor* out = &source.Pixels[static_cast<std::size_t>(y) * source.Width];
        for (int x = 0; x < source.Width; ++x)
            out[x] = qm::TColor(qRed(row[x])) | qm::TColor(qGreen(row[x])) << 8 |
                     qm::TColor(qBlue(row[x])) << 16;
    }
    return source;
}

}  // namespace qm::picture_io
