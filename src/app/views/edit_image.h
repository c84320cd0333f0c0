#pragma once
#include <QImage>
#include <QWidget>

class ViewHost;
namespace qm {
class Editor;
}

// Image2: the edit view. Shows the core's edit picture enlarged Zoom times by repeating pixels
// and hands every mouse event to the core; the host then shows what the core changed.
class EditImage : public QWidget {
    Q_OBJECT
public:
    EditImage(qm::Editor& editor, ViewHost& host, QWidget* parent);

    // Repaints the part of the widget that shows picture pixels [left, right) x [top, bottom).
    void updatePicture(int left, int top, int right, int bottom);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    qm::Editor& editor_;
    ViewHost& host_;
    QImage picture_;
};
