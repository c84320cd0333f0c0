#include "app/preview/fullscreen_preview.h"

#include <QAction>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <cstring>

#include "app/common/prompts.h"
#include "app/views/border_image.h"
#include "core/editor.h"
#include "core/render/border_render.h"
#include "core/render/enlargement.h"

namespace qm::app {

namespace {

// The doubled picture in the doubled frame when the border is shown, as the edit view shows it;
// else the picture alone.
QImage InFrame(const qm::Editor& editor, const QImage& picture) {
    const QImage border = BorderImage(editor, {});
    if (border.isNull()) return picture;
    QImage framed = border.scaled(border.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QPainter(&framed).drawImage(qm::FramePictureLeft * 2, qm::FramePictureTop * 2, picture);
    return framed;
}

}  // namespace

QRect FillingKeepingShape(QSize picture, QSize screen) {
    const QSize shown = picture.scaled(screen, Qt::KeepAspectRatio);
    return QRect(
        QPoint((screen.width() - shown.width()) / 2, (screen.height() - shown.height()) / 2),
        shown);
}

void EnlargedView::setPicture(const QImage& picture) {
    picture_ = picture;
    update();
}

void EnlargedView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Without smoothing the stretch repeats pixels, as the preview promises.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(rect(), picture_);
}

void EnlargedView::mousePressEvent(QMouseEvent* event) {
    emit pressed(event->button(), event->modifiers(), event->position().toPoint());
}

void EnlargedView::mouseReleaseEvent(QMouseEvent* event) {
    emit released(event->button());
}

FullscreenPreview::FullscreenPreview(qm::Editor& editor, const WindowOptions& state,
                                     QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      editor_(editor),
      state_(state),
      large_(std::make_unique<qm::LargePicture>()) {
    setObjectName(QStringLiteral("Form4"));
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);

    image1_ = new EnlargedView(this);
    image1_->setObjectName(QStringLiteral("Image1"));
    image1_->setGeometry(0, 0, qm::LargePicture::Width, qm::LargePicture::Height);
    connect(image1_, &EnlargedView::pressed, this, &FullscreenPreview::onClick);
    connect(image1_, &EnlargedView::released, this, [this] {
        if (closeOnRelease_) close();
        closeOnRelease_ = false;
    });

    popupMenu3_ = new QMenu(this);
    popupMenu3_->setObjectName(QStringLiteral("PopupMenu3"));
    makewall1_ = popupMenu3_->addAction(QStringLiteral("Make wallpaper?"));
    makewall1_->setObjectName(QStringLiteral("Makewall1"));
    connect(makewall1_, &QAction::triggered, this, &FullscreenPreview::onMakeWallpaper);
}

FullscreenPreview::~FullscreenPreview() = default;

QScreen* FullscreenPreview::targetScreen() const {
    QWidget* main = parentWidget();
    QScreen* screen = main ? main->screen() : nullptr;
    return screen ? screen : QGuiApplication::primaryScreen();
}

void FullscreenPreview::showPreview() {
    QScreen* screen = targetScreen();
    const QRect area = screen->geometry();
    const int W = area.width();
    const int H = area.height();

    qm::Enlarge(editor_.FullscreenSource(), state_.PreviewFiltering, *large_);
    QImage picture(qm::LargePicture::Width, qm::LargePicture::Height, QImage::Format_RGB32);
    for (int y = 0; y < qm::LargePicture::Height; ++y)
        std::memcpy(picture.scanLine(y), &large_->Pixels[y * qm::LargePicture::Width],
                    qm::LargePicture::Width * sizeof(qm::ViewPixel));
    picture = InFrame(editor_, picture);
    image1_->setPicture(picture);
    if (!state_.PreviewFullscreen)
        image1_->setGeometry(W / 2 - picture.width() / 2, H / 2 - picture.height() / 2,
                             picture.width(), picture.height());
    else
        image1_->setGeometry(FillingKeepingShape(picture.size(), area.size()));

    closeOnRelease_ = false;
    setGeometry(area);
    showFullScreen();
    raise();
    activateWindow();
}

void FullscreenPreview::onClick(Qt::MouseButton, Qt::KeyboardModifiers modifiers, QPoint at) {
    if (modifiers & Qt::ShiftModifier) {
        closeOnRelease_ = false;
        popupMenu3_->popup(image1_->mapToGlobal(at));
    } else {
        // Closed when the button comes up, so the release does not land on the window below.
        closeOnRelease_ = true;
    }
}

void FullscreenPreview::mouseReleaseEvent(QMouseEvent* event) {
    // A click on the black area around the picture.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) close();
}

void FullscreenPreview::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}

void FullscreenPreview::useWallpaperTools(platform::ToolRunner& runner, platform::Desktop desktop,
                                          const QString& path) {
    runner_ = &runner;
    desktop_ = desktop;
    wallpaperPath_ = path;
}

void FullscreenPreview::onMakeWallpaper() {
    // The menu has just closed: let the preview repaint beneath it before the screen is taken.
    QCoreApplication::processEvents();
    QScreen* screen = targetScreen();
    QImage capture = platform::CaptureScreen(screen);
    if (capture.isNull()) {
        // Where the screen cannot be read (some window systems refuse), the preview covers it.
        capture = grab().toImage().scaled(screen->geometry().size());
    }
    const QString path = wallpaperPath_.isEmpty() ? platform::WallpaperPath() : wallpaperPath_;
    const platform::WallpaperOutcome outcome =
        platform::MakeWallpaper(capture, path, desktop_, *runner_);
    if (!outcome.Saved)
        CurrentPrompts().showError(this, outcome.Message);
    else if (outcome.ToolMissing)
        CurrentPrompts().showInfo(this, outcome.Message);
    else if (!outcome.Set)
        CurrentPrompts().showError(this, outcome.Message);
}

}  // namespace qm::app
