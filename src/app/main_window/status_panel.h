#pragma once
#include <QWidget>

namespace qm::app {

// One fixed-width panel of the status bar. It paints its own text: the coordinates change at
// every mouse move, and a label would have the status bar laid out anew each time.
class StatusPanel : public QWidget {
    Q_OBJECT
public:
    StatusPanel(const QString& text, int width, QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
};

}  // namespace qm::app
