#pragma once
#include <QImage>
#include <QWidget>

#include "app/views/view_zoom.h"

class QPainter;

namespace qm {
class Editor;
}

namespace qm::app {

class ViewHost;

// Image2: the edit view. Shows the core's edit picture enlarged by its zoom, repeating pixels,
// and hands every mouse event to the core in picture pixels; the host then shows what the core
// changed.
class EditImage : public QWidget {
    Q_OBJECT
public:
    EditImage(qm::Editor& editor, ViewHost& host, QWidget* parent);

    int zoom() const { return zoom_.value(); }
    // Takes the zoom (clamped to 1..16) and the size that goes with it.
    void setZoom(int zoom);
    // Repaints the part of the widget that shows picture pixels [left, right) x [top, bottom).
    void updatePicture(int left, int top, int right, int bottom);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPoint picturePointAt(const QMouseEvent& event) const;
    void paintToolOverlay(QPainter& painter, const QRect& source);

    qm::Editor& editor_;
    ViewHost& host_;
    QImage picture_;
    ViewZoom zoom_;
};

}  // namespace qm::app
