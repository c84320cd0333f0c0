#include "app/views/view_navigation.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <cstdlib>
#include <utility>

#include "app/views/edit_image.h"

namespace qm::app {

namespace {

// One notch of an ordinary wheel; finer wheels send parts of it.
constexpr int Notch = 120;
// Longer than a repeating key's release and press take to arrive, too short for a hand to notice.
constexpr int SpaceSettleMs = 40;

}  // namespace

ViewNavigation::ViewNavigation(QScrollArea& area, EditImage& view,
                               std::function<void(int)> chooseZoom, QObject* parent)
    : QObject(parent), area_(area), view_(view), chooseZoom_(std::move(chooseZoom)) {
    // The application's filter sees Space before the focused control does, and the view's and
    // the scroll box's mouse and wheel events before they do.
    qApp->installEventFilter(this);
    spaceLetGo_.setSingleShot(true);
    spaceLetGo_.setInterval(SpaceSettleMs);
    connect(&spaceLetGo_, &QTimer::timeout, this,
            [this] { setPan(pan_ == Pan::Dragging ? Pan::Draining : Pan::Off); });
}

bool ViewNavigation::eventFilter(QObject* watched, QEvent* event) {
    const bool ours = watched == &view_ || watched == area_.viewport();
    switch (event->type()) {
        case QEvent::Wheel:
            return ours &&
                   wheel(*static_cast<QWidget*>(watched), *static_cast<QWheelEvent*>(event));
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return spaceKey(watched, *static_cast<QKeyEvent*>(event));
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            if (ours) pointerOver_ = true;
            return ours && mouse(*static_cast<QMouseEvent*>(event));
        case QEvent::Enter:
            if (watched == area_.viewport()) pointerOver_ = true;
            return false;
        case QEvent::Leave:
            if (watched == area_.viewport()) pointerOver_ = false;
            return false;
        case QEvent::WindowDeactivate:
            // The release of Space may go to another window.
            if (watched == area_.window()) {
                spaceLetGo_.stop();
                setPan(Pan::Off);
            }
            return false;
        default:
            return false;
    }
}

bool ViewNavigation::wheel(QWidget& receiver, QWheelEvent& event) {
    const QPoint angle = event.angleDelta();
    const bool tilted = std::abs(angle.x()) > std::abs(angle.y());
    const int turn = tilted ? angle.x() : angle.y();
    if (event.modifiers() & Qt::ControlModifier) {
        // A turn the other way starts afresh rather than first undoing what is left over.
        if ((turn > 0) != (zoomTurn_ > 0)) zoomTurn_ = 0;
        zoomTurn_ += turn;
        const int steps = zoomTurn_ / Notch;
        zoomTurn_ -= steps * Notch;
        if (steps != 0)
            zoomAbout(view_.zoom() + steps,
                      receiver.mapTo(area_.viewport(), event.position().toPoint()));
        return true;
    }
    // A tilted wheel scrolls sideways, and so does Shift with a turn: the bar takes that as the
    // plain turn that scrolls it one way, since with the modifier a scroll bar steps whole
    // pages. The wheel is passed on here rather than left to Qt, which passes on only the
    // wheels that come from the system.
    const bool sideways = tilted || (event.modifiers() & Qt::ShiftModifier);
    const QPoint pixels = event.pixelDelta();
    QWheelEvent plain(event.position(), event.globalPosition(),
                      tilted ? pixels : QPoint(0, pixels.y()), tilted ? angle : QPoint(0, turn),
                      event.buttons(), Qt::NoModifier, event.phase(), event.inverted(),
                      event.source(), event.pointingDevice());
    QScrollBar* bar = sideways ? area_.horizontalScrollBar() : area_.verticalScrollBar();
    QCoreApplication::sendEvent(bar, &plain);
    return true;
}

void ViewNavigation::zoomAbout(int zoom, QPoint pointer) {
    const int from = view_.zoom();
    const int to = ViewZoom(zoom).value();
    if (to == from) return;
    QScrollBar* h = area_.horizontalScrollBar();
    QScrollBar* v = area_.verticalScrollBar();
    const int x = ScrollKeepingPoint(h->value(), pointer.x(), from, to);
    const int y = ScrollKeepingPoint(v->value(), pointer.y(), from, to);
    chooseZoom_(to);
    h->setValue(x);
    v->setValue(y);
    // Where the scroll bars stopped short, another picture pixel is under the pointer now.
    view_.pointerAt(view_.mapFrom(area_.viewport(), pointer));
}

bool ViewNavigation::spaceKey(QObject* watched, const QKeyEvent& event) {
    if (event.key() != Qt::Key_Space) return false;
    const auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != area_.window()) return false;
    if (event.type() == QEvent::KeyPress) {
        if (pan_ != Pan::Off) {  // the key repeating
            spaceLetGo_.stop();
            return true;
        }
        if (!pointerOver_ || (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        // A stroke already under way goes on: only a press made with Space held pans.
        setPan(Pan::Ready);
        return true;
    }
    if (pan_ == Pan::Off) return false;
    if (!event.isAutoRepeat()) spaceLetGo_.start();
    return true;
}

bool ViewNavigation::mouse(const QMouseEvent& event) {
    switch (pan_) {
        case Pan::Off:
            return false;
        case Pan::Ready:
            if ((event.type() != QEvent::MouseButtonPress &&
                 event.type() != QEvent::MouseButtonDblClick) ||
                event.button() != Qt::LeftButton)
                return false;
            grabbedAt_ = event.globalPosition().toPoint();
            grabbedScroll_ = {area_.horizontalScrollBar()->value(),
                              area_.verticalScrollBar()->value()};
            setPan(Pan::Dragging);
            return true;
        case Pan::Dragging:
            if (event.type() == QEvent::MouseMove) {
                const QPoint moved = event.globalPosition().toPoint() - grabbedAt_;
                area_.horizontalScrollBar()->setValue(grabbedScroll_.x() - moved.x());
                area_.verticalScrollBar()->setValue(grabbedScroll_.y() - moved.y());
            } else if (event.type() == QEvent::MouseButtonRelease &&
                       event.button() == Qt::LeftButton) {
                setPan(Pan::Ready);
            }
            return true;
        case Pan::Draining:
            if (event.type() == QEvent::MouseButtonRelease && event.button() == Qt::LeftButton)
                setPan(Pan::Off);
            return true;
    }
    return false;
}

void ViewNavigation::setPan(Pan pan) {
    pan_ = pan;
    QWidget* viewport = area_.viewport();
    if (pan == Pan::Ready || pan == Pan::Dragging) {
        const Qt::CursorShape hand = pan == Pan::Ready ? Qt::OpenHandCursor : Qt::ClosedHandCursor;
        view_.setCursor(hand);
        viewport->setCursor(hand);
    } else {
        view_.unsetCursor();
        viewport->unsetCursor();
    }
    view_.hideOutline(pan != Pan::Off);
}

}  // namespace qm::app
