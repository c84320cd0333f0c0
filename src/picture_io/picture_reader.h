#pragma once
#include <QImage>
#include <QSize>
#include <QString>

namespace qm::picture_io {

// Reads a picture file of any format and depth Qt knows (BMP, PNG, GIF, JPEG, ...). A null image
// means it could not, and *reason then says why in words. A file cut short is refused rather
// than shown with its missing part filled in.
QImage ReadPicture(const QString& path, QString* reason);

// Pictures of at most this many pixels are read by ReadLargePicture.
constexpr qint64 MaxPicturePixels = 100000000;

// ReadPicture for pictures of any size up to MaxPicturePixels: a JPEG is decoded at a reduced size
// that is still at least `least` in both directions (aspect kept), and the reader may allocate
// what the picture needs. A larger picture is refused with its size in the reason ("Picture too
// large: 30000 x 30000 pixels (at most 100 megapixels)").
QImage ReadLargePicture(const QString& path, QSize least, QString* reason);

}  // namespace qm::picture_io
