#pragma once
#include <QColor>
#include <QDialog>
#include <array>

class QPushButton;
namespace qm {
class Editor;
}

namespace qm::app {

class Swatch;
class ViewHost;

// "Settings": the sixteen palette colours. Modeless, and without a close box: "OK" saves the
// palette and is the way out.
class SettingsDialog : public QDialog {
    Q_OBJECT
public:
    SettingsDialog(qm::Editor& editor, ViewHost& host);

    // onSettings: the swatches show the current palette, then the dialog opens.
    void showSettings();

public slots:
    void onOk();                    // "OK"
    void onDefault();               // "Default"
    void onSwatchClick(int index);  // Image1 .. Image16: entry index 0 .. 15

    // Repaints the palette swatches; the main window calls it when the palette changed.
    void paintSwatches();

protected:
    // Escape and the window manager's close both come here: they would leave the palette in
    // use but unsaved in palette.dat, so only "OK" closes the dialog.
    void reject() override {}

private:
    qm::Editor& editor_;
    ViewHost& host_;
    std::array<Swatch*, 16> swatches_{};
    QColor lastPicked_ = Qt::black;  // the colour dialog opens with the colour it gave last
};

}  // namespace qm::app
