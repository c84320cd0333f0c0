#include "picture_io/picture_writer.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

namespace qm::picture_io {

IoStatus WritePng(const std::string& path, const BmpSource& picture) {
    const QImage image(reinterpret_cast<const uchar*>(picture.Pixels), picture.Width,
                       picture.Height, picture.Width * int(sizeof(ViewPixel)),
                       QImage::Format_RGB32);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.convertToFormat(QImage::Format_RGB888).save(&buffer, "PNG"))
        return IoStatus::Fail(path, "PNG encoding failed");
    return WriteFileAtomic(path, bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace qm::picture_io
