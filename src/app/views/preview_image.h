#pragma once
#include <QImage>
#include <QWidget>

namespace qm {
class Editor;
}

namespace qm::app {

// Image1: the whole preview at true size. It is also the navigator: a left press or drag asks the
// window to bring that picture point to the middle of the edit view; a right press asks for the
// fullscreen preview.
class PreviewImage : public QWidget {
    Q_OBJECT
public:
    PreviewImage(qm::Editor& editor, QWidget* parent);

signals:
    void navigate(QPoint picturePoint);
    void fullscreenRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage picture_;
    bool navigating_ = false;
};

}  // namespace qm::app
