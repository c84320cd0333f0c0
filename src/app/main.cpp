#include <QApplication>
#include <memory>

#include "app/app_forms.h"
#include "app/main_window/tform1.h"
#include "core/editor.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillmark"));
    QApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    auto editor = std::make_unique<qm::Editor>(".");
    qm::app::AppForms forms = qm::app::CreateForms(*editor);
    std::unique_ptr<qm::app::TForm1> mainWindow(forms.Form1);
    mainWindow->start();
    return QApplication::exec();
}
