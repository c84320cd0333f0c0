#pragma once
#include <QWidget>

#include "app/panels/accessible_text.h"

namespace qm::app {

// One fixed-width panel of the status bar. It paints its own text: the coordinates change at
// every mouse move, and a label would have the status bar laid out anew each time. A screen
// reader is given the same text, as the panel's name and value.
class StatusPanel : public QWidget, public AccessibleText {
    Q_OBJECT
public:
    StatusPanel(const QString& text, int width, QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);

    QAccessible::Role accessibleRole() const override { return QAccessible::StaticText; }
    QString accessibleValue() const override { return text_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
};

}  // namespace qm::app
