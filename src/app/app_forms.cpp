/*
 * Creates the main window first, because the other six take it as their parent or by reference,
 * and gathers the pointers in one struct.
 */
#include "app/app_forms.h"

#include "app/about/about_dialog.h"
#include "app/export/export_dialog.h"
#include "app/import/import_dialog.h"
#include "app/main_window/main_window.h"
#include "app/preview/fullscreen_preview.h"
#include "app/settings/settings_dialog.h"
#include "app/text/text_dialog.h"

namespace qm::app {

AppForms CreateForms(qm::Editor& editor) {
    AppForms forms;
    forms.Window = new MainWindow(editor);
    forms.Settings = new SettingsDialog(editor, *forms.Window);
    forms.About = new AboutDialog(forms.Window);
    forms.Preview = new FullscreenPreview(editor, forms.Window->windowOptions(), forms.Window);
    forms.Export = new ExportDialog(editor, *forms.Window);
    forms.Import = new ImportDialog(editor, *forms.Window);
    forms.Text = new TextDialog(editor, *forms.Window);
    // Comes last, so the struct handed over already holds the pointers to the dialogs.
    forms.Window->attachForms(forms);
    return forms;
}

}  // namespace qm::app
