/*
 * Builds the main window, then the six dialogs that need it, and returns the pointers to all of
 * them in one struct.
 */
#include "app/app_windows.h"

#include "app/about/about_dialog.h"
#include "app/export/export_dialog.h"
#include "app/import/import_dialog.h"
#include "app/main_window/main_window.h"
#include "app/preview/fullscreen_preview.h"
#include "app/settings/settings_dialog.h"
#include "app/text/text_dialog.h"

namespace qm::app {

AppWindows CreateWindows(qm::Editor& editor) {
    AppWindows windows;
    windows.Window = new MainWindow(editor);
    windows.Settings = new SettingsDialog(editor, *windows.Window);
    windows.About = new AboutDialog(windows.Window);
    // Takes windowOptions() from the main window, so that window has to exist by now.
    windows.Preview = new FullscreenPreview(editor, windows.Window->windowOptions(), windows.Window);
    windows.Export = new ExportDialog(editor, *windows.Window);
    windows.Import = new ImportDialog(editor, *windows.Window);
    windows.Text = new TextDialog(editor, *windows.Window);
    // The struct is complete only here, after the last dialog is created.
    windows.Window->attachWindows(windows);
    return windows;
}

}  // namespace qm::app
