#include "app/views/mouse_state.h"

#include <cmath>

#include "core/editor.h"

namespace qm::app {

int CoreButton(Qt::MouseButton button) {
    switch (button) {
        case Qt::RightButton:
            return qm::ButtonRight;
        case Qt::MiddleButton:
            return qm::ButtonMiddle;
        default:
            return qm::ButtonLeft;
    }
}

unsigned CoreShift(const QMouseEvent& event) {
    unsigned shift = 0;
    const Qt::KeyboardModifiers keys = event.modifiers();
    if (keys & Qt::ShiftModifier) shift |= qm::ssShift;
    if (keys & Qt::AltModifier) shift |= qm::ssAlt;
    if (keys & Qt::ControlModifier) shift |= qm::ssCtrl;
    const Qt::MouseButtons buttons = event.buttons();
    if (buttons & Qt::LeftButton) shift |= qm::ssLeft;
    if (buttons & Qt::RightButton) shift |= qm::ssRight;
    if (buttons & Qt::MiddleButton) shift |= qm::ssMiddle;
    return shift;
}

QPoint ViewPixelAt(const QMouseEvent& event) {
    const QPointF p = event.position();
    return QPoint(static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y())));
}

}  // namespace qm::app
