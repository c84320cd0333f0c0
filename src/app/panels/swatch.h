#pragma once
#include <QWidget>
#include <functional>

#include "app/panels/accessible_text.h"
#include "core/edit/pen.h"
#include "core/render/palette.h"

namespace qm {
class Editor;
}

namespace qm::app {

// A square of one palette colour that reports clicks: the palette entry comes from a function
// over the editor's state, read at every paint, so a repaint always shows the current palette and
// pen. A screen reader hears its accessibleName and the colour in words.
class Swatch : public QWidget, public AccessibleText {
    Q_OBJECT
public:
    Swatch(const qm::PaletteTable& palette, std::function<int()> paletteIndex, QWidget* parent);

    QAccessible::Role accessibleRole() const override { return QAccessible::ColorChooser; }
    QString accessibleValue() const override;

signals:
    void clicked();
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    const qm::PaletteTable& palette_;
    std::function<int()> paletteIndex_;
    bool pressed_ = false;
};

// A two-screen panel's strip: eight cells of 23 pixels in the screen's bright colours, the
// chosen one marked with an "X" in the other colour of the pen's pair. A press anywhere chooses.
// A screen reader hears its accessibleName and the chosen colour in words.
class ColourStrip : public QWidget, public AccessibleText {
    Q_OBJECT
public:
    enum class Part { Ink, Paper };
    ColourStrip(qm::Editor& editor, qm::PenId pen, Part part, QWidget* parent);

    QAccessible::Role accessibleRole() const override { return QAccessible::ColorChooser; }
    QString accessibleValue() const override;

signals:
    // The colour of the cell pressed: eight cells of 23 pixels, the last pixel column still the
    // last cell's.
    void pressedColour(int colour);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    qm::Editor& editor_;
    qm::PenId pen_;
    Part part_;
};

}  // namespace qm::app
