#pragma once
#include <QImage>
#include <QString>
#include <memory>

#include "core/convert/scaled_picture_cache.h"

namespace qm::app {

// A picture file as the Import dialog takes it, read off the window's thread: what is drawn over
// the source, and the whole picture for scaling and adjusting. Only QImage is used, so that the
// read may run on any thread.
struct ImportPictureRead {
    QImage Corner;  // the picture's part within the screen's 256 x 192, from its top-left corner
    std::shared_ptr<const qm::ScaledPictureCache> Whole;
    QString Name;   // the file, for messages that come later
    QString Error;  // "<path>: <reason>" when the file could not be read; then the rest is empty
};

ImportPictureRead ReadImportPicture(const QString& path);

}  // namespace qm::app
