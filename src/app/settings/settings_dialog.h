#pragma once
#include <QDialog>
#include <array>

#include "core/render/palette.h"

class QPushButton;
namespace qm {
class Editor;
}

namespace qm::app {

class Swatch;
class ViewHost;

// "Settings": the sixteen palette colours, each changed at once where it shows. Modeless: "OK"
// keeps the palette and saves it; "Cancel", Escape and the close box put back the palette the
// dialog opened with.
class SettingsDialog : public QDialog {
    Q_OBJECT
public:
    SettingsDialog(qm::Editor& editor, ViewHost& host);

    // onSettings: the swatches show the current palette, then the dialog opens.
    void showSettings();

public slots:
    void onOk();                    // "OK"
    void onCancel();                // "Cancel"
    void onDefault();               // "Default"
    void onSwatchClick(int index);  // Image1 .. Image16: entry index 0 .. 15

    // Repaints the palette swatches; the main window calls it when the palette changed.
    void paintSwatches();

protected:
    // Escape and the window manager's close both come here.
    void reject() override { onCancel(); }

private:
    qm::Editor& editor_;
    ViewHost& host_;
    std::array<Swatch*, 16> swatches_{};
    qm::PaletteTable opened_;  // what Cancel puts back
};

}  // namespace qm::app
