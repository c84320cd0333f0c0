#pragma once
#include <QLabel>
#include <QMouseEvent>

namespace qm::app {

// A label that answers a click, like the panels' "Pap:" label and the About window's links.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            emit clicked();
    }
};

}  // namespace qm::app
