#include "app/views/framed_scroll_area.h"

#include <QMoveEvent>
#include <QPainter>
#include <QResizeEvent>

namespace qm::app {

namespace {

const QColor FrameColour(128, 128, 128);

// The one-pixel ring just outside r.
QRegion RingAround(const QRect& r) {
    return QRegion(r.adjusted(-1, -1, 1, 1)).subtracted(r);
}

}  // namespace

FramedScrollArea::FramedScrollArea(QWidget* parent) : QScrollArea(parent) {
    setViewportMargins(Margin, Margin, 0, 0);
}

QRect FramedScrollArea::pictureInViewport() const {
    return widget() ? widget()->geometry() : QRect();
}

// The viewport's background is black already.
void FramedScrollArea::paintEvent(QPaintEvent*) {
    if (!widget()) return;
    QPainter painter(viewport());
    for (const QRect& side : RingAround(pictureInViewport())) painter.fillRect(side, FrameColour);
}

bool FramedScrollArea::event(QEvent* event) {
    if (event->type() == QEvent::Paint) paintMargin();
    return QScrollArea::event(event);
}

// The margin holds the frame's left and top sides where they are, and black elsewhere.
void FramedScrollArea::paintMargin() {
    const QRect inner = viewport()->geometry();
    const QRegion margin = QRegion(inner.adjusted(-Margin, -Margin, 0, 0)).subtracted(inner);
    QPainter painter(this);
    for (const QRect& strip : margin) painter.fillRect(strip, Qt::black);
    if (!widget()) return;
    painter.setClipRegion(margin);
    const QRegion ring = RingAround(pictureInViewport().translated(inner.topLeft()));
    for (const QRect& side : ring) painter.fillRect(side, FrameColour);
}

bool FramedScrollArea::eventFilter(QObject* watched, QEvent* event) {
    if (watched == widget()) {
        if (event->type() == QEvent::Move)
            repaintFrame(QRect(static_cast<QMoveEvent*>(event)->oldPos(), widget()->size()));
        else if (event->type() == QEvent::Resize)
            repaintFrame(QRect(widget()->pos(), static_cast<QResizeEvent*>(event)->oldSize()));
    }
    return QScrollArea::eventFilter(watched, event);
}

// The frame where the picture was goes, and the one where it is now is drawn.
void FramedScrollArea::repaintFrame(const QRect& pictureWas) {
    const QPoint inner = viewport()->pos();
    for (const QRect& r : {pictureWas, pictureInViewport()}) {
        viewport()->update(RingAround(r));
        update(RingAround(r).translated(inner));
    }
}

}  // namespace qm::app
