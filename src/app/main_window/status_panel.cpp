#include "app/main_window/status_panel.h"

#include <QAccessible>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace qm::app {

namespace {
constexpr int Margin = 4;  // each side of the text
}

StatusPanel::StatusPanel(const QString& text, QWidget* parent) : QWidget(parent), text_(text) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

// Whole pixels rounded up: text a fraction of a pixel wider than its room is shortened.
int StatusPanel::widthFor(const QString& text) const {
    return int(std::ceil(QFontMetricsF(font()).horizontalAdvance(text))) + 2 * Margin;
}

int StatusPanel::hintedWidth() const {
    return std::max(reserved_, widthFor(text_));
}

void StatusPanel::setText(const QString& text) {
    if (text == text_) return;
    const int was = hintedWidth();
    text_ = text;
    if (hintedWidth() != was) updateGeometry();
    update();
    if (QAccessible::isActive()) {
        QAccessibleEvent changed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

void StatusPanel::reserveRoomFor(const QStringList& widest) {
    widest_ = widest;
    reserved_ = 0;
    for (const QString& text : widest_) reserved_ = std::max(reserved_, widthFor(text));
    updateGeometry();
}

QSize StatusPanel::sizeHint() const {
    return {hintedWidth(), fontMetrics().height()};
}

QSize StatusPanel::minimumSizeHint() const {
    return {std::max(reserved_, 2 * Margin), fontMetrics().height()};
}

// The room reserved is measured again in the new font.
void StatusPanel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) reserveRoomFor(widest_);
    QWidget::changeEvent(event);
}

QString StatusPanel::shownText() const {
    return fontMetrics().elidedText(text_, Qt::ElideMiddle, width() - 2 * Margin);
}

void StatusPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawText(rect().adjusted(Margin, 0, -Margin, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     shownText());
}

}  // namespace qm::app
