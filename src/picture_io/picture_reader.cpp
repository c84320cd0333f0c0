#include "picture_io/picture_reader.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include "core/convert/picture_length_check.h"

namespace qm::picture_io {

namespace {

// The JPEG reader only warns about a file that ends early and fills the rest with grey; the
// warning is the one sign of it.
bool jpegEndedEarly = false;
QtMessageHandler previousHandler = nullptr;

void WatchJpegWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (context.category && QByteArray(context.category).startsWith("qt.gui.imageio") &&
        text.contains(QLatin1String("premature end"), Qt::CaseInsensitive)) {
        jpegEndedEarly = true;
        return;
    }
    if (previousHandler) previousHandler(type, context, text);
}

QString BmpShortfall(QFile& file) {
    const QByteArray head = file.peek(qm::BmpHeadBytes);
    const std::string shortfall = qm::BmpShortfall(
        reinterpret_cast<const std::uint8_t*>(head.constData()),
        static_cast<std::size_t>(head.size()), static_cast<std::uint64_t>(file.size()));
    return QString::fromStdString(shortfall);
}

QString GifShortfall(QFile& file) {
    const QByteArray whole = file.peek(file.size());
    return QString::fromStdString(
        qm::GifShortfall(reinterpret_cast<const std::uint8_t*>(whole.constData()),
                         static_cast<std::size_t>(whole.size())));
}

}  // namespace

QImage ReadPicture(const QString& path, QString* reason) {
    if (QFileInfo(path).isDir()) {
        *reason = QStringLiteral("Is a folder, not a file");
        return {};
    }
    if (!QFileInfo::exists(path)) {
        *reason = QStringLiteral("File not found");
        return {};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *reason = QStringLiteral("File access denied");
        return {};
    }
    QString shortfall = BmpShortfall(file);
    if (shortfall.isEmpty() && file.peek(3) == "GIF") shortfall = GifShortfall(file);
    if (!shortfall.isEmpty()) {
        *reason = QStringLiteral("Read beyond end of file: ") + shortfall;
        return {};
    }
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    jpegEndedEarly = false;
    previousHandler = qInstallMessageHandler(WatchJpegWarnings);
    QImage picture = reader.read();
    qInstallMessageHandler(previousHandler);
    if (picture.isNull()) {
        *reason = file.size() == 0 ? QStringLiteral("The file is empty") : reader.errorString();
        return {};
    }
    if (jpegEndedEarly) {
        *reason = QStringLiteral("Read beyond end of file: the file ends before the picture does");
        return {};
    }
    return picture;
}

}  // namespace qm::picture_io
