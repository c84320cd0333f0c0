#pragma once
#include <QImage>
#include <QString>

namespace qm::picture_io {

// Reads a picture file of any format and depth Qt knows (BMP, PNG, GIF, JPEG, ...). A null image
// means it could not, and *reason then says why in words. A file cut short is refused rather
// than shown with its missing part filled in.
QImage ReadPicture(const QString& path, QString* reason);

}  // namespace qm::picture_io
