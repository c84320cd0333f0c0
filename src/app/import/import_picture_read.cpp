#include "app/import/import_picture_read.h"

#include <QRect>

#include "core/screen/screen_image.h"
#include "picture_io/picture_reader.h"
#include "picture_io/source_picture_image.h"

namespace qm::app {

ImportPictureRead ReadImportPicture(const QString& path) {
    ImportPictureRead read;
    QString reason;
    const QImage picture = picture_io::ReadLargePicture(path, QSize(), &reason);
    if (picture.isNull()) {
        read.Error = QStringLiteral("%1: %2").arg(path, reason);
        return read;
    }
    // Only this part reaches the source view; cutting it here keeps the window's share small.
    read.Corner = picture.copy(QRect(0, 0, qm::ScreenWidth, qm::ScreenHeight) & picture.rect());
    read.Corner.setDevicePixelRatio(1.0);
    read.Whole = std::make_shared<const qm::ScaledPictureCache>(
        std::make_shared<const qm::SourcePicture>(picture_io::SourcePictureFromImage(picture)));
    return read;
}

}  // namespace qm::app
