#pragma once
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSize>
#include <QString>
#include <functional>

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
// When memory runs out on the way, the reason is NotEnoughMemory's and *outOfMemory is set.
QImage ReadLargePicture(const QString& path, QSize least, QString* reason,
                        bool* outOfMemory = nullptr);

// ReadLargePicture of a file the caller opened itself (by the bytes of its name), named in
// messages by name, decoded as ReadLargePicture does for least; prepare may then set up the reader
// further (a clip, a decoded size) or refuse the picture with a reason.
QImage ReadOpenPicture(QFile& file, const QString& name, QSize least, QString* reason,
                       bool* outOfMemory,
                       const std::function<bool(QImageReader&, QString*)>& prepare);

// "Not enough memory to read NAME (W × H)", what a picture too large for the memory left is
// refused with.
QString NotEnoughMemory(const QString& name, QSize size);

}  // namespace qm::picture_io
