#pragma once
#include <QStringList>
#include <QWidget>

#include "app/panels/accessible_text.h"

namespace qm::app {

// One panel of the status bar, as wide as its text in the bar's font. It paints its own text: the
// coordinates change at every mouse move, and a label would have the status bar laid out anew
// each time; a panel that reserves room for the widest text it shows is laid out only when its
// text outgrows that room. Squeezed by a narrow window, a panel without reserved room shortens its
// text in the middle. A screen reader is given the same text, as the panel's name and value.
class StatusPanel : public QWidget, public AccessibleText {
    Q_OBJECT
public:
    explicit StatusPanel(const QString& text, QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);
    // The panel never gets narrower than the widest of these.
    void reserveRoomFor(const QStringList& widest);
    // The width the text takes in the panel's font, margins included.
    int widthFor(const QString& text) const;
    // The text as painted: shortened in the middle where the panel is too narrow for it.
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    QAccessible::Role accessibleRole() const override { return QAccessible::StaticText; }
    QString accessibleValue() const override { return text_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int hintedWidth() const;

    QString text_;
    QStringList widest_;
    int reserved_ = 0;  // the widest reserved text's width, margins included
};

}  // namespace qm::app
