#pragma once
#include <QWidget>
#include <functional>

#include "core/edit/pen.h"

namespace qm {
class Editor;
}

namespace qm::app {

// A square of one palette colour that reports clicks: the colour comes from a function over the
// editor's state, read at every paint, so a repaint always shows the current palette and pen.
class Swatch : public QWidget {
    Q_OBJECT
public:
    Swatch(std::function<unsigned()> colour, QWidget* parent);

signals:
    void clicked();
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    std::function<unsigned()> colour_;
    bool pressed_ = false;
};

// A two-screen panel's strip: eight cells of 23 pixels in the screen's bright colours, the
// chosen one marked with an "X" in the other colour of the pen's pair. A press anywhere chooses.
class ColourStrip : public QWidget {
    Q_OBJECT
public:
    enum class Part { Ink, Paper };
    ColourStrip(qm::Editor& editor, qm::PenId pen, Part part, QWidget* parent);

signals:
    void pressedAt(int x);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    qm::Editor& editor_;
    qm::PenId pen_;
    Part part_;
};

}  // namespace qm::app
