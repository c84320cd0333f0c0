#include <QApplication>
#include <memory>
#include <optional>

#include "app/app_windows.h"
#include "app/information_options.h"
#include "app/main_window/main_window.h"
#include "app/program_identity.h"
#include "app/start_up.h"
#include "core/editor.h"

// quillmark [FILE]: FILE opens in the mode its extension names. Then the autosaves of a session
// that did not end normally are offered. Leaving through the window ends the session normally.
// quillmark --help and --version print and exit without a window.
int main(int argc, char** argv) {
    if (const std::optional<int> status = qm::app::AnswerInformationOptions(argc, argv))
        return *status;
    QApplication app(argc, argv);  // takes Qt's own options out of argv
    qm::app::SetProgramIdentity();
    auto editor = std::make_unique<qm::Editor>();
    qm::app::PlaceOwnFiles(*editor);
    qm::app::AppWindows windows = qm::app::CreateWindows(*editor);
    std::unique_ptr<qm::app::MainWindow> mainWindow(windows.Window);
    mainWindow->start();
    if (argc > 1) qm::app::OpenNamedFile(*mainWindow, *editor, argv[1]);
    qm::app::OfferLastSession(*mainWindow, *editor);
    const int status = QApplication::exec();
    editor->EndSession();
    return status;
}
