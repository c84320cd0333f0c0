#include "picture_io/row_flattening.h"

#include <QPainter>
#include <new>

namespace qm::picture_io {

void RowFlattener::Flatten(const QImage& band, TColor* out) {
    if (flat_.size() != band.size()) flat_ = QImage(band.size(), QImage::Format_RGB32);
    if (flat_.isNull() && !band.isNull()) throw std::bad_alloc();
    flat_.fill(QColor(Red(paper_), Green(paper_), Blue(paper_)));
    {
        QPainter painter(&flat_);
        QImage unscaled = band;
        unscaled.setDevicePixelRatio(1.0);
        painter.drawImage(0, 0, unscaled);
    }
    for (int y = 0; y < flat_.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(flat_.constScanLine(y));
        for (int x = 0; x < flat_.width(); ++x)
            *out++ =
                TColor(qRed(row[x])) | TColor(qGreen(row[x])) << 8 | TColor(qBlue(row[x])) << 16;
    }
}

}  // namespace qm::picture_io
