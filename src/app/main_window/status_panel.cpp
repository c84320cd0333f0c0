#include "app/main_window/status_panel.h"

#include <QAccessible>
#include <QPainter>

namespace qm::app {

StatusPanel::StatusPanel(const QString& text, int width, QWidget* parent)
    : QWidget(parent), text_(text) {
    setFixedWidth(width);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
}

void StatusPanel::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    update();
    if (QAccessible::isActive()) {
        QAccessibleEvent changed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

void StatusPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawText(rect().adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, text_);
}

}  // namespace qm::app
