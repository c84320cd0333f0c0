#include "app/import/import_picture_read.h"

#include <QRect>
#include <new>

#include "core/screen/screen_image.h"
#include "picture_io/picture_reader.h"
#include "picture_io/source_picture_image.h"

namespace qm::app {

ImportPictureRead ReadImportPicture(const QString& path) {
    ImportPictureRead read;
    read.Name = path;
    QString reason;
    bool outOfMemory = false;
    QImage picture = picture_io::ReadLargePicture(path, QSize(), &reason, &outOfMemory);
    if (picture.isNull()) {
        read.Error = outOfMemory ? reason : QStringLiteral("%1: %2").arg(path, reason);
        return read;
    }
    const QSize size = picture.size();
    try {
        // Only this part reaches the source view; cutting it here keeps the window's share small.
        read.Corner = picture.copy(QRect(0, 0, qm::ScreenWidth, qm::ScreenHeight) & picture.rect());
        if (read.Corner.isNull()) throw std::bad_alloc();
        read.Corner.setDevicePixelRatio(1.0);
        auto whole =
            std::make_shared<const qm::SourcePicture>(picture_io::SourcePictureFromImage(picture));
        picture = QImage();  // the decoded form is not needed beside the picture's own
        read.Whole = std::make_shared<const qm::ScaledPictureCache>(std::move(whole));
    } catch (const std::bad_alloc&) {
        read = ImportPictureRead();
        read.Name = path;
        read.Error = picture_io::NotEnoughMemory(path, size);
    }
    return read;
}

}  // namespace qm::app
