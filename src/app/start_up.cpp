#include "app/start_up.h"

#include <QByteArray>
#include <QDir>
#include <QStandardPaths>
#include <QString>
#include <string>

#include "app/common/file_names.h"
#include "app/common/picture_choice.h"
#include "app/common/prompts.h"
#include "app/main_window/main_window.h"
#include "core/autosave/home_folder.h"
#include "core/editor.h"

namespace qm::app {

// Qt takes the folders from HOME, and "/" without it: the user database's home is put there.
void PlaceOwnFiles(qm::Editor& editor) {
    qm::EditorFolders folders = editor.Folders();
    const QByteArray home = qgetenv("QUILLMARK_HOME");
    if (home.isEmpty()) {
        const HomeFolder found = FindHomeFolder();
        if (!found.problem.empty())
            folders.Problem = found.problem;
        else if (qEnvironmentVariableIsEmpty("HOME"))
            qputenv("HOME", QByteArray::fromStdString(found.path));
    }
    const auto folder = [&](QStandardPaths::StandardLocation location) {
        return home.isEmpty() ? *LocalPath(QStandardPaths::writableLocation(location))
                              : home.toStdString();
    };
    folders.Work = folder(QStandardPaths::AppDataLocation);
    folders.Palette = folder(QStandardPaths::AppConfigLocation);
    folders.PaletteFallback = *LocalPath(QDir::currentPath());
    folders.Make = true;
    editor.SetFolders(folders);
}

void OpenNamedFile(MainWindow& window, qm::Editor& editor, const char* name) {
    if (const std::optional<std::string> part = AskPictureToOpen(&window, name))
        editor.OpenAtStart(name, *part);
    window.showChanges();
}

void OfferLastSession(MainWindow& window, qm::Editor& editor) {
    if (editor.LeftOverAutosaves().empty()) return;
    if (CurrentPrompts().askYesNo(&window, QStringLiteral("Quillmark"),
                                  QStringLiteral("Recover the picture from the last session?")))
        editor.RecoverLeftOverAutosaves();
    window.showChanges();
}

}  // namespace qm::app
