#include "picture_io/picture_reader.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <new>

#include "core/convert/memory_message.h"
#include "core/convert/picture_length_check.h"

namespace qm::picture_io {

namespace {

// The JPEG reader only warns about a file that ends early and fills the rest with grey; the
// warning is the one sign of it. It comes on the thread that reads, and pictures may be read on
// several threads at once: the watcher is installed while any read runs, and each read sees only
// its own thread's warnings.
thread_local bool watchingJpeg = false;
thread_local bool jpegEndedEarly = false;
thread_local bool readerOutOfMemory = false;
std::mutex watchMutex;
int watchingReads = 0;
std::atomic<QtMessageHandler> previousHandler = nullptr;

// Qt's readers say so when memory runs out, and then give no picture; libpng's own complaints
// about a damaged file come with the reason the read gives anyway.
bool SaysOutOfMemory(const QString& text) {
    return text.contains(QLatin1String("out of memory"), Qt::CaseInsensitive) ||
           text.contains(QLatin1String("insufficient memory"), Qt::CaseInsensitive);
}

void WatchJpegWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (watchingJpeg && SaysOutOfMemory(text)) {
        readerOutOfMemory = true;
        return;
    }
    if (watchingJpeg && text.startsWith(QLatin1String("libpng"))) return;
    if (watchingJpeg && context.category &&
        QByteArray(context.category).startsWith("qt.gui.imageio") &&
        text.contains(QLatin1String("premature end"), Qt::CaseInsensitive)) {
        jpegEndedEarly = true;
        return;
    }
    if (const QtMessageHandler previous = previousHandler.load()) previous(type, context, text);
}

// Watches this thread's JPEG warnings for as long as it lives.
class JpegWarningWatch {
public:
    JpegWarningWatch() {
        const std::lock_guard lock(watchMutex);
        if (watchingReads++ == 0) previousHandler = qInstallMessageHandler(WatchJpegWarnings);
        jpegEndedEarly = false;
        readerOutOfMemory = false;
        watchingJpeg = true;
    }
    ~JpegWarningWatch() {
        watchingJpeg = false;
        const std::lock_guard lock(watchMutex);
        if (--watchingReads == 0) qInstallMessageHandler(previousHandler.load());
    }
    JpegWarningWatch(const JpegWarningWatch&) = delete;
    JpegWarningWatch& operator=(const JpegWarningWatch&) = delete;
};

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

bool MemoryForPicture(const QImageReader& reader, QSize size) {
    QSize decoded = reader.scaledSize().isValid() ? reader.scaledSize() : size;
    if (reader.clipRect().isValid()) decoded = reader.clipRect().size();
    if (!decoded.isValid() || decoded.isEmpty()) return true;
    void* block = std::malloc(static_cast<std::size_t>(decoded.width()) * decoded.height() * 4);
    std::free(block);
    return block != nullptr;
}

QImage ReadOpened(QFile& file, const QString& name, QString* reason, bool* outOfMemory,
                  const std::function<bool(QImageReader&, QString*)>& prepare) {
    QString shortfall = BmpShortfall(file);
    if (shortfall.isEmpty() && file.peek(3) == "GIF") shortfall = GifShortfall(file);
    if (!shortfall.isEmpty()) {
        *reason = QStringLiteral("Read beyond end of file: ") + shortfall;
        return {};
    }
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    QImage picture;
    bool lacking = false;
    QSize size;  // known before the read: a failed read may no longer tell it
    try {
        size = reader.size();
        if (prepare && !prepare(reader, reason)) return {};
        const JpegWarningWatch watch;
        picture = reader.read();
        lacking = readerOutOfMemory;
    } catch (const std::bad_alloc&) {
        lacking = true;
    }
    // Qt's readers fail without a word when the picture's memory cannot be had: a failure is
    // put down to memory when that memory cannot be had now.
    if (picture.isNull() && !lacking) lacking = !MemoryForPicture(reader, size);
    if (lacking) {
        picture = QImage();
        if (outOfMemory) *outOfMemory = true;
        *reason = NotEnoughMemory(name, size);
        return {};
    }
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

// The checks every read makes, around a reader that prepare may set up once it knows the file
// (prepare returns false, with a reason, to refuse it).
QImage ReadChecked(const QString& path, QString* reason, bool* outOfMemory,
                   const std::function<bool(QImageReader&, QString*)>& prepare) {
    if (QFileInfo(path).isDir()) {
        *reason = QStringLiteral("Is a folder, not a file");
        return {};
    }
    const QFileInfo info(path);
    if (!info.exists()) {
        *reason = QStringLiteral("File not found");
        return {};
    }
    // A pipe or a device would keep the reader waiting, or never end.
    if (!info.isFile()) {
        *reason = QStringLiteral("Not a regular file");
        return {};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *reason = QStringLiteral("File access denied");
        return {};
    }
    return ReadOpened(file, path, reason, outOfMemory, prepare);
}

// Refuses a picture beyond MaxPicturePixels; decodes a JPEG at the smallest size that is still
// at least `least` in both directions; lets the reader allocate what the picture needs.
bool PrepareLarge(QImageReader& reader, QSize least, QString* reason) {
    const QSize size = reader.size();
    if (!size.isValid()) return true;  // the read itself will say what is wrong
    const qint64 pixels = qint64(size.width()) * size.height();
    if (pixels > MaxPicturePixels) {
        *reason = QStringLiteral("Picture too large: %1 x %2 pixels (at most %3 megapixels)")
                      .arg(size.width())
                      .arg(size.height())
                      .arg(MaxPicturePixels / 1000000);
        return false;
    }
    QSize decoded = size;
    if (reader.format() == "jpeg" && reader.supportsOption(QImageIOHandler::ScaledSize) &&
        least.width() > 0 && least.height() > 0) {
        const double f =
            std::max(double(least.width()) / size.width(), double(least.height()) / size.height());
        if (f < 1.0) {
            decoded = QSize(std::max(least.width(), int(std::ceil(size.width() * f))),
                            std::max(least.height(), int(std::ceil(size.height() * f))));
            reader.setScaledSize(decoded);
        }
    }
    // Four bytes a pixel, the widest form a reader decodes to, in whole megabytes.
    const qint64 bytes = qint64(decoded.width()) * decoded.height() * 4;
    const int megabytes = int(bytes / (1024 * 1024)) + 1;
    if (megabytes > reader.allocationLimit()) reader.setAllocationLimit(megabytes);
    return true;
}

}  // namespace

QString NotEnoughMemory(const QString& name, QSize size) {
    return QString::fromStdString(
        qm::NotEnoughMemoryMessage(name.toStdString(), size.width(), size.height()));
}

QImage ReadPicture(const QString& path, QString* reason) {
    return ReadChecked(path, reason, nullptr, nullptr);
}

QImage ReadLargePicture(const QString& path, QSize least, QString* reason, bool* outOfMemory) {
    return ReadChecked(path, reason, outOfMemory, [least](QImageReader& reader, QString* why) {
        return PrepareLarge(reader, least, why);
    });
}

QImage ReadOpenPicture(QFile& file, const QString& name, QSize least, QString* reason,
                       bool* outOfMemory,
                       const std::function<bool(QImageReader&, QString*)>& prepare) {
    return ReadOpened(file, name, reason, outOfMemory, [&](QImageReader& reader, QString* why) {
        return PrepareLarge(reader, least, why) && (!prepare || prepare(reader, why));
    });
}

}  // namespace qm::picture_io
