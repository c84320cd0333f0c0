#pragma once

namespace qm {
class Editor;
}

namespace qm::app {

class MainWindow;
class SettingsDialog;
class AboutDialog;
class FullscreenPreview;
class ExportDialog;
class ImportDialog;
class TextDialog;

// The program's seven windows, created once at start-up in this order and kept for the run.
struct AppWindows {
    MainWindow* Window = nullptr;          // main window
    SettingsDialog* Settings = nullptr;    // "Settings"
    AboutDialog* About = nullptr;          // "About..."
    FullscreenPreview* Preview = nullptr;  // fullscreen preview
    ExportDialog* Export = nullptr;        // "Export screen"
    ImportDialog* Import = nullptr;        // "Import screen"
    TextDialog* Text = nullptr;            // "Text"
};

// Creates the windows (all hidden) over the editor; the caller shows Window and owns Window, which
// owns the dialogs.
AppWindows CreateWindows(qm::Editor& editor);

}  // namespace qm::app
