#pragma once
#include <QImage>
#include <QWidget>

namespace qm {
class Editor;
}

namespace qm::app {

// Image1: the whole preview at true size. It is also the navigator: a left press or drag asks the
// window to bring that picture point to the middle of the edit view; a right press asks for the
// fullscreen preview. Where the edit view shows a border, the preview shows the whole frame
// around the picture, made smaller to fit the same room.
class PreviewImage : public QWidget {
    Q_OBJECT
public:
    PreviewImage(qm::Editor& editor, QWidget* parent);

    // The border as the editor now shows it (or no border), as EditImage::showBorder.
    void showBorder();
    // Repaints what shows the picture pixels from (left, top) to (right, bottom), exclusive.
    void updatePicture(int left, int top, int right, int bottom);

signals:
    void navigate(QPoint picturePoint);
    void fullscreenRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool frameShown() const { return !border_.isNull(); }
    // Where the frame is drawn: as large as fits, in the middle.
    QRect frameRect() const;
    QPoint picturePointAt(const QMouseEvent& event) const;

    const qm::Editor& editor_;
    QImage picture_;
    QImage border_;  // the frame's border colours, while the editor shows a border
    QImage frame_;   // the border with the picture in it, drawn smaller
    bool navigating_ = false;
};

}  // namespace qm::app
