#pragma once
#include <QDialog>
#include <QImage>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QToolButton;
namespace qm {
class Editor;
}

namespace qm::app {

class CoordinateSpin;
class TextPreview;
class ViewHost;

// "Text": one line of text in an installed font, placed over a preview of the screen and merged
// into the Normal screen with the Normal pen. Modal; its settings stay for the whole run.
class TextDialog : public QDialog {
    Q_OBJECT
public:
    TextDialog(qm::Editor& editor, ViewHost& host);

    // Render (renderPreview): the preview anew. False when the size is not a number, after
    // reporting it; the preview then shows only the backdrop.
    bool renderPreview();
    void onSizeStep(int step);  // +1 up, -1 down
    void onPreviewClick(QPoint at);
    void onOk();      // "OK"
    void onCancel();  // "Cancel"

    int TextX = 0;
    int TextY = 0;
    const QImage& Rendering() const { return rendering_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void fillFontNames();
    void coordinateChanged();

    qm::Editor& editor_;
    ViewHost& host_;
    QImage rendering_;
    int points_ = 10;
    int upDownPosition_ = 10;
    bool quiet_ = false;  // while the dialog itself sets fields

    TextPreview* image1_ = nullptr;
    QLineEdit* edit1_ = nullptr;
    QComboBox* fontName_ = nullptr;
    QLineEdit* edit2_ = nullptr;
    QCheckBox* bold_ = nullptr;
    QCheckBox* italic_ = nullptr;
    QCheckBox* underline_ = nullptr;
    QCheckBox* screen_ = nullptr;
    CoordinateSpin* spinX_ = nullptr;
    CoordinateSpin* spinY_ = nullptr;
};

}  // namespace qm::app
