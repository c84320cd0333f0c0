#pragma once
#include <QMouseEvent>
#include <QPoint>

namespace qm::app {

// Turns Qt's mouse events into the core's button numbers, ShiftFlag bits and whole view pixels.
int CoreButton(Qt::MouseButton button);
unsigned CoreShift(const QMouseEvent& event);
// Pointer positions may lie left of or above the view while a button is held: whole pixels are
// taken toward minus infinity so that -0.5 is -1, not 0.
QPoint ViewPixelAt(const QMouseEvent& event);

}  // namespace qm::app
