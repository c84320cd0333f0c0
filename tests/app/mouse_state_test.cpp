#include "app/views/mouse_state.h"

#include <gtest/gtest.h>

#include <QMouseEvent>

#include "core/editor.h"

using namespace qm::app;

namespace {

QMouseEvent Event(QPointF at, Qt::MouseButtons held, Qt::KeyboardModifiers keys) {
    return QMouseEvent(QEvent::MouseMove, at, at, Qt::NoButton, held, keys);
}

TEST(MouseStateTest, HeldKeysAndButtonsBecomeShiftFlags) {
    const struct {
        Qt::MouseButtons held;
        Qt::KeyboardModifiers keys;
        unsigned flags;
    } cases[] = {
        {Qt::NoButton, Qt::NoModifier, 0},
        {Qt::LeftButton, Qt::NoModifier, qm::ssLeft},
        {Qt::RightButton | Qt::MiddleButton, Qt::NoModifier, qm::ssRight | qm::ssMiddle},
        {Qt::LeftButton, Qt::ControlModifier, qm::ssLeft | qm::ssCtrl},
        {Qt::LeftButton, Qt::AltModifier, qm::ssLeft | qm::ssAlt},
        {Qt::LeftButton, Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier,
         qm::ssLeft | qm::ssShift | qm::ssAlt | qm::ssCtrl},
        {Qt::NoButton, Qt::KeypadModifier | Qt::MetaModifier, 0},
    };
    for (const auto& c : cases) {
        const QMouseEvent e = Event(QPointF(1, 1), c.held, c.keys);
        EXPECT_EQ(CoreShift(e), c.flags) << int(c.held) << ' ' << int(c.keys);
    }
}

TEST(MouseStateTest, ButtonsBecomeCoreButtons) {
    EXPECT_EQ(CoreButton(Qt::LeftButton), qm::ButtonLeft);
    EXPECT_EQ(CoreButton(Qt::RightButton), qm::ButtonRight);
    EXPECT_EQ(CoreButton(Qt::MiddleButton), qm::ButtonMiddle);
}

// Outside the view while a button is held the pointer may be left of or above it: a position
// half a pixel outside is pixel -1, not 0.
TEST(MouseStateTest, PositionsBecomeWholeViewPixelsTowardMinusInfinity) {
    const struct {
        QPointF at;
        QPoint pixel;
    } cases[] = {{{0.0, 0.0}, {0, 0}},
                 {{7.9, 15.2}, {7, 15}},
                 {{-0.5, -0.01}, {-1, -1}},
                 {{-8.0, -17.5}, {-8, -18}},
                 {{4095.5, 3071.9}, {4095, 3071}}};
    for (const auto& c : cases) {
        const QMouseEvent e = Event(c.at, Qt::LeftButton, Qt::NoModifier);
        EXPECT_EQ(ViewPixelAt(e), c.pixel) << c.at.x() << ',' << c.at.y();
    }
}

}  // namespace
