#pragma once
#include <QColor>
#include <QRgb>

#include "core/render/colour.h"

namespace qm::picture_io {

// Between Qt's colours and the palette's 0x00BBGGRR.
inline TColor ToTColor(QRgb rgb) {
    return TColor(qRed(rgb)) | TColor(qGreen(rgb)) << 8 | TColor(qBlue(rgb)) << 16;
}

inline QColor ToQColor(TColor c) {
    return QColor(Red(c), Green(c), Blue(c));
}

}  // namespace qm::picture_io
