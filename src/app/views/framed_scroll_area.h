#pragma once
#include <QRect>
#include <QScrollArea>

namespace qm::app {

// The edit view's scroll box: a thin grey frame just outside the picture, so that its edge shows
// even where its colours are those of the black surround. The right and bottom sides lie on the
// viewport; the left and top sides lie in a one-pixel margin kept at the viewport's left and top,
// and show while the picture's edge is in view.
class FramedScrollArea : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int Margin = 1;

    explicit FramedScrollArea(QWidget* parent);

protected:
    // QAbstractScrollArea hands the viewport's paint events to paintEvent, and its own to event.
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // The picture's moves and resizes, which QScrollArea watches already.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QRect pictureInViewport() const;
    void paintMargin();
    void repaintFrame(const QRect& pictureWas);
};

}  // namespace qm::app
