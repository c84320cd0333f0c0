#include "app/views/preview_image.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>
#include <utility>

#include "app/common/view_image.h"
#include "app/views/border_image.h"
#include "app/views/mouse_state.h"
#include "core/editor.h"
#include "core/render/border_render.h"

namespace qm::app {

PreviewImage::PreviewImage(qm::Editor& editor, QWidget* parent)
    : QWidget(parent), editor_(editor), picture_(PictureImage(editor.PreviewView())) {
    setObjectName(QStringLiteral("Image1"));
}

void PreviewImage::showBorder() {
    border_ = BorderImage(editor_, std::move(border_));
    update();
}

QRect PreviewImage::frameRect() const {
    const QSize fitted = QSize(qm::FrameWidth, qm::FrameHeight).scaled(size(), Qt::KeepAspectRatio);
    return QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
}

// The frame is drawn smaller, each preview pixel a blend of a few picture pixels: a changed pixel
// reaches the preview pixels its own overlaps, and one more each side for the smoothing.
void PreviewImage::updatePicture(int left, int top, int right, int bottom) {
    if (!frameShown()) {
        update(left, top, right - left, bottom - top);
        return;
    }
    const QRect r = frameRect();
    const double sx = double(r.width()) / qm::FrameWidth, sy = double(r.height()) / qm::FrameHeight;
    const int x0 = int(std::floor((left + qm::FramePictureLeft) * sx)) - 1;
    const int y0 = int(std::floor((top + qm::FramePictureTop) * sy)) - 1;
    const int x1 = int(std::ceil((right + qm::FramePictureLeft) * sx)) + 1;
    const int y1 = int(std::ceil((bottom + qm::FramePictureTop) * sy)) + 1;
    update(QRect(r.left() + x0, r.top() + y0, x1 - x0, y1 - y0));
}

void PreviewImage::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect exposed = event->rect();
    QRect shown = picture_.rect();
    if (frameShown()) {
        frame_ = border_.copy();
        QPainter(&frame_).drawImage(qm::FramePictureLeft, qm::FramePictureTop, picture_);
        shown = frameRect();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setClipRect(exposed);
        painter.drawImage(shown, frame_);
        painter.setClipping(false);
    } else {
        const QRect source = exposed.intersected(shown);
        if (!source.isEmpty()) painter.drawImage(source.topLeft(), picture_, source);
    }
    for (const QRect& rest : QRegion(exposed).subtracted(shown))
        painter.fillRect(rest, palette().window());
}

QPoint PreviewImage::picturePointAt(const QMouseEvent& event) const {
    if (!frameShown()) return ViewPixelAt(event);
    const QRect r = frameRect();
    const QPointF p = event.position() - QPointF(r.topLeft());
    return QPoint(int(std::floor(p.x() * qm::FrameWidth / r.width())) - qm::FramePictureLeft,
                  int(std::floor(p.y() * qm::FrameHeight / r.height())) - qm::FramePictureTop);
}

void PreviewImage::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        navigating_ = true;
        emit navigate(picturePointAt(*event));
    } else if (event->button() == Qt::RightButton) {
        emit fullscreenRequested();
    }
}

void PreviewImage::mouseMoveEvent(QMouseEvent* event) {
    if (navigating_) emit navigate(picturePointAt(*event));
}

void PreviewImage::mouseReleaseEvent(QMouseEvent*) {
    navigating_ = false;
}

}  // namespace qm::app
