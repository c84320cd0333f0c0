#pragma once
#include <QImage>

#include "core/render/view_picture.h"

// The core's view pictures are laid out as 32-bit bitmap rows, so the window shows them through
// a QImage that wraps the pixels in place: no copy, and every change of the core is seen at the
// next paint.
inline QImage PictureImage(const qm::ViewPicture& picture) {
    return QImage(reinterpret_cast<const uchar*>(picture.Pixels.data()), qm::ScreenWidth,
                  qm::ScreenHeight, qm::ScreenWidth * 4, QImage::Format_RGB32);
}
