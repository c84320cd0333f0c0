#pragma once
#include <QWidget>

namespace qm {
class Editor;
}

// The fullscreen preview.
class TForm4 : public QWidget {
    Q_OBJECT
public:
    TForm4(qm::Editor& editor, QWidget* parent);
    // Preview1Click: fills the window from the current picture and shows it over the screen
    // that holds the main window.
    void showPreview();

private:
    qm::Editor& editor_;
};
