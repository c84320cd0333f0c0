#include "app/views/edit_image.h"

#include <QPaintEvent>
#include <QPainter>

#include "app/common/view_host.h"
#include "app/common/view_image.h"
#include "app/views/mouse_state.h"
#include "core/editor.h"

namespace qm::app {

EditImage::EditImage(qm::Editor& editor, ViewHost& host, QWidget* parent)
    : QWidget(parent), editor_(editor), host_(host), picture_(PictureImage(editor.EditPicture)) {
    setObjectName(QStringLiteral("Image2"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The read-out follows the pointer with or without a button held.
    setMouseTracking(true);
    setZoom(ViewZoom::Default);
}

void EditImage::setZoom(int zoom) {
    zoom_.set(zoom);
    resize(zoom_.toView(qm::ScreenWidth), zoom_.toView(qm::ScreenHeight));
}

void EditImage::updatePicture(int left, int top, int right, int bottom) {
    update(zoom_.toView(left), zoom_.toView(top), zoom_.toView(right - left),
           zoom_.toView(bottom - top));
}

QPoint EditImage::picturePointAt(const QMouseEvent& event) const {
    return zoom_.toPicture(ViewPixelAt(event));
}

// Only the exposed picture pixels are drawn, each as a zoom x zoom square: Qt's raster engine
// repeats pixels when no smoothing is asked for.
void EditImage::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const int z = zoom_.value();
    const QRect exposed = event->rect();
    const QRect source = QRect(QPoint(exposed.left() / z, exposed.top() / z),
                               QPoint(exposed.right() / z, exposed.bottom() / z))
                             .intersected(picture_.rect());
    if (!source.isEmpty()) {
        const QRect target(source.left() * z, source.top() * z, source.width() * z,
                           source.height() * z);
        painter.drawImage(target, picture_, source);
    }
    const QRect shown(0, 0, picture_.width() * z, picture_.height() * z);
    for (const QRect& rest : QRegion(exposed).subtracted(shown)) painter.fillRect(rest, Qt::black);
}

namespace {

// Only these buttons draw; the side buttons (Back, Forward and the like) are the system's.
bool ActsOnView(Qt::MouseButton button) {
    return button == Qt::LeftButton || button == Qt::RightButton || button == Qt::MiddleButton;
}

}  // namespace

void EditImage::mousePressEvent(QMouseEvent* event) {
    if (!ActsOnView(event->button())) return event->ignore();
    const QPoint p = picturePointAt(*event);
    editor_.Image2MouseDown(CoreButton(event->button()), CoreShift(*event), p.x(), p.y());
    host_.showChanges();
}

// A quick second click is a second press to the editor, not a different kind of event.
void EditImage::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

void EditImage::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = picturePointAt(*event);
    editor_.Image2MouseMove(CoreShift(*event), p.x(), p.y());
    host_.showChanges();
}

void EditImage::mouseReleaseEvent(QMouseEvent* event) {
    if (!ActsOnView(event->button())) return event->ignore();
    const QPoint p = picturePointAt(*event);
    editor_.Image2MouseUp(CoreButton(event->button()), CoreShift(*event), p.x(), p.y());
    host_.showChanges();
}

}  // namespace qm::app
