#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <memory>

#include "app/app_forms.h"
#include "app/common/file_names.h"
#include "app/main_window/tform1.h"
#include "core/editor.h"

namespace {

// The folders of the editor's own files: the user's configuration folder for palette.dat and
// data folder for the autosave files, or the one folder QUILLMARK_HOME names. The editor makes
// them when it first writes there; a palette.dat in the current folder, where the program once
// kept it, is read while the configuration folder has none.
void PlaceOwnFiles(qm::Editor& editor) {
    const QString home = qEnvironmentVariable("QUILLMARK_HOME");
    const auto folder = [&](QStandardPaths::StandardLocation location) {
        return *qm::app::LocalPath(home.isEmpty() ? QStandardPaths::writableLocation(location)
                                                  : home);
    };
    editor.WorkDir = folder(QStandardPaths::AppDataLocation);
    editor.PaletteDir = folder(QStandardPaths::AppConfigLocation);
    editor.PaletteFallbackDir = *qm::app::LocalPath(QDir::currentPath());
    editor.MakeFolders = true;
}

}  // namespace

// quillmark [FILE]: FILE opens in the mode its extension names.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillmark"));
    QApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    auto editor = std::make_unique<qm::Editor>();
    PlaceOwnFiles(*editor);
    qm::app::AppForms forms = qm::app::CreateForms(*editor);
    std::unique_ptr<qm::app::TForm1> mainWindow(forms.Form1);
    mainWindow->start();
    const QStringList args = QApplication::arguments();
    if (args.size() > 1) {
        editor->OpenAtStart(*qm::app::LocalPath(args[1]));
        mainWindow->showChanges();
    }
    return QApplication::exec();
}
