#pragma once
#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
namespace qm {
class Editor;
}

namespace qm::app {

class ViewHost;

// "Export screen": the picture the edit view last rendered, saved as a bitmap of the chosen
// depth, a PNG or a GIF, as the file dialog's filter says; a GigaScreen picture also as a GIF
// that alternates its two screens. Modeless; the depth stays chosen for the run.
class ExportDialog : public QDialog {
    Q_OBJECT
public:
    ExportDialog(qm::Editor& editor, ViewHost& host);
    // Shows the picture the edit view last rendered and opens the dialog; the main window
    // renders the views first.
    void showExport();

    void PixelFormatChange();
    void onOk();      // "OK": asks for the file and writes it
    void onCancel();  // "Cancel"

    // Bits per pixel of the chosen BMP depth; 24 until one is chosen.
    int BitsPerPixel() const;

private:
    void buildControls();
    void showPicture();

    qm::Editor& editor_;
    ViewHost& host_;
    QLabel* image1_ = nullptr;
    QComboBox* pixelFormat_ = nullptr;
    QString lastName_;
};

}  // namespace qm::app
