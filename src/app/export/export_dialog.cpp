#include "app/export/export_dialog.h"

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <memory>

#include "app/common/file_names.h"
#include "app/common/prompts.h"
#include "app/common/view_host.h"
#include "app/common/view_image.h"
#include "core/convert/bmp_writer.h"
#include "core/convert/gif_writer.h"
#include "core/editor.h"
#include "core/export/export_format.h"
#include "picture_io/picture_writer.h"

namespace qm::app {

namespace {

// The exported picture, or for the animation the two screens, in the chosen container.
qm::IoStatus WriteExport(const std::string& path, qm::ExportFormat format,
                         const qm::ViewPicture& picture, const qm::AlternatingFrames& frames,
                         int bitsPerPixel) {
    switch (format) {
        case qm::ExportFormat::Png:
            return picture_io::WritePng(path,
                                        {picture.Pixels.data(), qm::ScreenWidth, qm::ScreenHeight});
        case qm::ExportFormat::Gif:
            return qm::WriteGif(path, picture);
        case qm::ExportFormat::AnimatedGif:
            return qm::WriteAlternatingGif(path, frames);
        case qm::ExportFormat::Bmp:
            break;
    }
    return qm::WriteBmp(path, picture, bitsPerPixel);
}

}  // namespace

ExportDialog::ExportDialog(qm::Editor& editor, ViewHost& host)
    : QDialog(host.hostWindow(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      editor_(editor),
      host_(host) {
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Export screen"));
    setModal(false);
    setFixedSize(423, 254);
    buildControls();
}

void ExportDialog::buildControls() {
    auto* frame = new QGroupBox(QStringLiteral("Export screen"), this);
    frame->setObjectName(QStringLiteral("GroupBox1"));
    frame->setGeometry(4, 4, 415, 212);
    image1_ = new QLabel(frame);
    image1_->setObjectName(QStringLiteral("Image1"));
    image1_->setGeometry(8, 20, qm::ScreenWidth, qm::ScreenHeight);

    pixelFormat_ = new QComboBox(frame);
    pixelFormat_->setObjectName(QStringLiteral("PixelFormat"));
    pixelFormat_->setGeometry(274, 20, 133, 24);
    pixelFormat_->addItems({QStringLiteral("8bit"), QStringLiteral("16bit"),
                            QStringLiteral("24bit"), QStringLiteral("32bit")});
    pixelFormat_->setPlaceholderText(QStringLiteral("PixelFormat"));
    pixelFormat_->setCurrentIndex(-1);
    connect(pixelFormat_, &QComboBox::activated, this, &ExportDialog::PixelFormatChange);

    auto* memo = new QPlainTextEdit(QStringLiteral("Export to *.BMP format"), frame);
    memo->setObjectName(QStringLiteral("Memo1"));
    memo->setGeometry(274, 52, 133, 60);
    memo->setFrameShape(QFrame::NoFrame);
    memo->setReadOnly(true);
    memo->viewport()->setAutoFillBackground(false);
    memo->setStyleSheet(QStringLiteral("background: transparent;"));

    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("Button2"));
    cancel->setGeometry(260, 223, 75, 25);
    connect(cancel, &QPushButton::clicked, this, &ExportDialog::onCancel);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Button1"));
    ok->setGeometry(344, 223, 75, 25);
    connect(ok, &QPushButton::clicked, this, &ExportDialog::onOk);
}

void ExportDialog::showExport() {
    showPicture();
    if (isVisible())
        raise();
    else
        show();
}

void ExportDialog::showPicture() {
    image1_->setPixmap(QPixmap::fromImage(ViewImage(editor_.ExportPicture())));
}

void ExportDialog::PixelFormatChange() {
    showPicture();
}

int ExportDialog::BitsPerPixel() const {
    static const int depths[] = {8, 16, 24, 32};
    const int index = pixelFormat_->currentIndex();
    return index >= 0 && index < 4 ? depths[index] : 24;
}

void ExportDialog::onOk() {
    hide();
    // The pictures as the views last rendered them, taken before the file dialog can change focus.
    // The animation shows each screen whole, as the hardware does, without the grid.
    const qm::ViewPicture picture = editor_.ExportPicture();
    const qm::EditMode mode = editor_.Mode();
    auto frames = std::make_unique<qm::AlternatingFrames>();
    if (qm::TraitsOf(mode).AlternatesScreens) {
        qm::ComposeAlternatingFrames(editor_.Document(mode).View(false), *frames);
    }
    QWidget* parent = host_.hostWindow();
    const std::optional<SaveChoice> chosen = CurrentPrompts().saveFileAndFilter(
        parent, QString::fromStdString(qm::ExportFilterOf(mode)), lastName_);
    if (!chosen) return;
    lastName_ = chosen->path;
    // File names reach the core in the system's own encoding, so any name the dialog offers works.
    const std::string typed = *LocalPath(chosen->path);
    const qm::ExportTarget target =
        qm::ExportTargetOf(typed, qm::ExportFormatOfEntry(mode, chosen->filter));
    if (!target.Refusal.empty()) {
        CurrentPrompts().showError(parent, QFile::decodeName(target.Refusal.c_str()));
        return;
    }
    if (target.Path != typed &&
        !MayWriteCompletedName(parent, QStringLiteral("Export screen"), target.Path))
        return;
    const qm::IoStatus status =
        WriteExport(target.Path, target.Format, picture, *frames, BitsPerPixel());
    if (!status)
        CurrentPrompts().showError(parent, QFile::decodeName(status.path.c_str()) +
                                               QStringLiteral(": ") +
                                               QString::fromStdString(status.reason));
}

void ExportDialog::onCancel() {
    hide();
}

}  // namespace qm::app
