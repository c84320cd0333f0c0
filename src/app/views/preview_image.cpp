#include "app/views/preview_image.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "app/common/view_image.h"
#include "app/views/mouse_state.h"
#include "core/editor.h"

namespace qm::app {

PreviewImage::PreviewImage(qm::Editor& editor, QWidget* parent)
    : QWidget(parent), picture_(PictureImage(editor.PreviewView())) {
    setObjectName(QStringLiteral("Image1"));
}

void PreviewImage::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect exposed = event->rect();
    const QRect source = exposed.intersected(picture_.rect());
    if (!source.isEmpty()) painter.drawImage(source.topLeft(), picture_, source);
    for (const QRect& rest : QRegion(exposed).subtracted(picture_.rect()))
        painter.fillRect(rest, palette().window());
}

void PreviewImage::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        navigating_ = true;
        emit navigate(ViewPixelAt(*event));
    } else if (event->button() == Qt::RightButton) {
        emit fullscreenRequested();
    }
}

void PreviewImage::mouseMoveEvent(QMouseEvent* event) {
    if (navigating_) emit navigate(ViewPixelAt(*event));
}

void PreviewImage::mouseReleaseEvent(QMouseEvent*) {
    navigating_ = false;
}

}  // namespace qm::app
