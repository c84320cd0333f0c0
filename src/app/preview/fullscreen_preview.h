#pragma once
#include <QImage>
#include <QWidget>
#include <memory>

#include "app/common/window_options.h"
#include "platform/wallpaper.h"

class QMenu;
class QAction;
namespace qm {
class Editor;
struct LargePicture;
}  // namespace qm

namespace qm::app {

// Where "Preview fullscreen" shows a picture on a screen of that size: as large as fits with its
// shape kept, in the middle; the rest of the screen stays black.
QRect FillingKeepingShape(QSize picture, QSize screen);

// The picture shown in the fullscreen preview, stretched to the widget by pixel repetition.
class EnlargedView : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    void setPicture(const QImage& picture);
    const QImage& picture() const { return picture_; }

signals:
    void pressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint at);
    void released(Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage picture_;
};

// The fullscreen preview: the picture doubled, or as large as the screen takes, on black, over the
// screen that holds the main window. A click closes it; Shift and a click offer to make the screen
// the wallpaper.
class FullscreenPreview : public QWidget {
    Q_OBJECT
public:
    FullscreenPreview(qm::Editor& editor, const WindowOptions& state, QWidget* parent);
    ~FullscreenPreview() override;
    // onPreview: fills the window from the current picture and shows it over the screen
    // that holds the main window.
    void showPreview();

    void onClick(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint at);
    void onMakeWallpaper();

    // Where the wallpaper goes and which tools set it; an empty path means the setting.
    void useWallpaperTools(platform::ToolRunner& runner, platform::Desktop desktop,
                           const QString& path);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QScreen* targetScreen() const;

    qm::Editor& editor_;
    const WindowOptions& state_;
    std::unique_ptr<qm::LargePicture> large_;
    EnlargedView* image1_ = nullptr;
    QMenu* popupMenu3_ = nullptr;
    QAction* makewall1_ = nullptr;
    bool closeOnRelease_ = false;
    platform::ToolRunner* runner_ = &platform::SystemToolRunner();
    platform::Desktop desktop_ = platform::CurrentDesktop();
    QString wallpaperPath_;
};

}  // namespace qm::app
