#pragma once
#include <QObject>
#include <QPoint>
#include <QTimer>
#include <functional>

class QKeyEvent;
class QMouseEvent;
class QScrollArea;
class QWheelEvent;
class QWidget;

namespace qm::app {

class EditImage;

// Moving about the edit view in its scroll box, as pixel editors do: Ctrl+wheel zooms about the
// pointer, the wheel scrolls (with Shift sideways), and a left drag with Space held pans. None of
// it reaches the editor, so nothing is drawn and no undo step is taken. Space belongs to the
// view while the pointer is over it, whichever control has the keyboard focus.
class ViewNavigation : public QObject {
    Q_OBJECT
public:
    // chooseZoom does what choosing a zoom in the window's own controls does.
    ViewNavigation(QScrollArea& area, EditImage& view, std::function<void(int)> chooseZoom,
                   QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Pan {
        Off,
        Ready,     // Space held: a left press grabs the picture
        Dragging,  // the picture follows the pointer
        Draining,  // Space let go mid-drag: the rest of the drag is nobody's
    };

    bool wheel(QWidget& receiver, QWheelEvent& event);
    void zoomAbout(int zoom, QPoint pointer);
    bool spaceKey(QObject* watched, const QKeyEvent& event);
    bool mouse(const QMouseEvent& event);
    void setPan(Pan pan);

    QScrollArea& area_;
    EditImage& view_;
    std::function<void(int)> chooseZoom_;
    int zoomTurn_ = 0;  // wheel angle not yet a zoom step, in eighths of a degree
    bool pointerOver_ = false;
    Pan pan_ = Pan::Off;
    QPoint grabbedAt_;      // the pointer's global position when the drag began
    QPoint grabbedScroll_;  // the scroll bars' values then
    // A release of Space counts once no press has followed it for a moment: a key held down may
    // repeat as releases and presses that do not say they repeat.
    QTimer spaceLetGo_;
};

}  // namespace qm::app
