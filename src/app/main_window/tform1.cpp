#include "app/main_window/tform1.h"

#include "app/common/prompts.h"
#include "core/editor.h"

TForm1::TForm1(qm::Editor& editor, QWidget* parent) : QMainWindow(parent), editor_(editor) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Quillmark"));
}

TForm1::~TForm1() = default;

void TForm1::attachForms(const AppForms& forms) { forms_ = forms; }

void TForm1::start() {
    editor_.FormCreate();
    showChanges();
    showMaximized();
}

void TForm1::showChanges() {
    editor_.TakeChanges();
    showErrors(this, editor_.TakeMessages());
}
