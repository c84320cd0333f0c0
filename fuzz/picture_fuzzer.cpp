// A picture file as the Import dialog and `quillmark-cli import` read it: ReadPicture, with
// Qt's readers for every format it knows (BMP, PNG, GIF, JPEG and the rest it detects by
// content) behind the program's own checks for pictures cut short.
#include <QImage>
#include <QString>

#include "input_file.h"
#include "picture_io/picture_reader.h"

using qm::fuzz::Check;

namespace {
// Qt's readers warn about every broken file; a million of them would only slow the run.
void Quiet(QtMsgType, const QMessageLogContext&, const QString&) {}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qInstallMessageHandler(Quiet);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static qm::fuzz::InputFile file("picture");
    const QString path = QString::fromStdString(file.Write(data, size));
    QString reason;
    const QImage picture = qm::picture_io::ReadPicture(path, &reason);
    Check(picture.isNull() != reason.isEmpty(), "a picture, or else the reason there is none");
    if (!picture.isNull()) Check(picture.width() > 0 && picture.height() > 0, "a picture has area");
    return 0;
}
