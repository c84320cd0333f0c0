#include "picture_io/prepared_picture_read.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QImageReader>
#include <QRect>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <new>
#include <optional>
#include <vector>

#include "core/convert/memory_message.h"
#include "core/convert/picture_intake.h"
#include "core/screen/read_file.h"
#include "picture_io/picture_reader.h"
#include "picture_io/pixel_budget.h"
#include "picture_io/png_rows.h"
#include "picture_io/row_flattening.h"

namespace qm::picture_io {

namespace {

QString TooLarge(int width, int height) {
    return QStringLiteral("Picture too large: %1 x %2 pixels (at most %3 megapixels)")
        .arg(width)
        .arg(height)
        .arg(MaxPicturePixels / 1000000);
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// A PNG's rows straight into the intake, one at a time.
bool ReadPng(Fd& fd, const PrepareOptions& options, std::optional<PictureIntake>& intake,
             PreparedRead& read, QString& reason) {
    std::unique_ptr<std::FILE, FileCloser> file(::fdopen(fd.get(), "rb"));
    if (!file) {
        reason = QString::fromStdString(IoReason(errno));
        return false;
    }
    fd.release();
    RowFlattener flattener(options.Paper);
    std::vector<TColor> line;
    PixelBudget::Hold hold;
    PngFailure failure;
    const auto header = [&](int width, int height, bool whole, QString* why) {
        read.Width = width, read.Height = height;
        if (qint64(width) * height > MaxPicturePixels) {
            *why = TooLarge(width, height);
            return false;
        }
        if (whole) hold = SharedPixelBudget().Take(qint64(width) * height);
        intake.emplace(width, height, options.Scale);
        line.resize(static_cast<std::size_t>(width));
        return true;
    };
    const auto row = [&](int y, const QImage& pixels) {
        flattener.Flatten(pixels, line.data());
        intake->Take(y, line.data());
    };
    if (ReadPngRows(file.get(), header, row, failure)) return true;
    if (failure.OutOfMemory) throw std::bad_alloc();
    reason = failure.Reason;
    return false;
}

// Any other format through Qt's readers, decoded no larger than the scale needs.
bool ReadOther(Fd& fd, const std::string& path, const PrepareOptions& options,
               std::optional<PictureIntake>& intake, PreparedRead& read, QString& reason) {
    QFile file;
    if (!file.open(fd.get(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        reason = QStringLiteral("File access denied");
        return false;
    }
    fd.release();
    const bool none = options.Scale == ScaleMode::None;
    PixelBudget::Hold hold;
    bool outOfMemory = false;
    const auto prepare = [&](QImageReader& reader, QString*) {
        const QSize size = reader.size();
        read.Width = size.width(), read.Height = size.height();
        QSize decoded = reader.scaledSize().isValid() ? reader.scaledSize() : size;
        // Scale None shows no more than the screen's corner, which a JPEG decodes alone.
        if (none && size.isValid() && reader.supportsOption(QImageIOHandler::ClipRect)) {
            const QRect corner = QRect(0, 0, ScreenWidth, ScreenHeight) & QRect(QPoint(), size);
            reader.setClipRect(corner);
            decoded = corner.size();
        }
        if (decoded.isValid())
            hold = SharedPixelBudget().Take(qint64(decoded.width()) * decoded.height());
        return true;
    };
    const QSize least = none ? QSize() : QSize(ScreenWidth, ScreenHeight);
    const QImage picture = ReadOpenPicture(file, QFile::decodeName(QByteArray::fromStdString(path)),
                                           least, &reason, &outOfMemory, prepare);
    if (outOfMemory) throw std::bad_alloc();
    if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0) return false;
    intake.emplace(picture.width(), picture.height(), options.Scale);
    FlattenRows(picture, options.Paper, [&](int y, const TColor* row) { intake->Take(y, row); });
    return true;
}

}  // namespace

PreparedRead ReadPreparedPicture(const std::string& path, const PrepareOptions& options,
                                 std::array<TColor, ScreenPixels>& prepared) {
    PreparedRead read;
    Fd fd;
    struct stat st {};
    if (const IoStatus opened = OpenRegularFile(path, fd, st); !opened) {
        read.Error = opened.Message();
        return read;
    }
    // Opened without blocking in case it was a pipe; a regular file is read the usual way.
    ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
    unsigned char head[8] = {};
    const ssize_t got = ::pread(fd.get(), head, sizeof head, 0);
    QString reason;
    try {
        std::optional<PictureIntake> intake;
        const bool png = got > 0 && IsPng(head, static_cast<std::size_t>(got));
        const bool ok = png ? ReadPng(fd, options, intake, read, reason)
                            : ReadOther(fd, path, options, intake, read, reason);
        if (!ok || !intake) {
            read.Error = path + ": " + reason.toStdString();
            return read;
        }
        prepared = intake->Prepare(options);
    } catch (const std::bad_alloc&) {
        read.Error = NotEnoughMemoryMessage(path, read.Width, read.Height);
        return read;
    }
    read.Ok = true;
    return read;
}

}  // namespace qm::picture_io
