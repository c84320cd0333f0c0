#pragma once
#include <QMainWindow>

#include "app/app_forms.h"
#include "app/common/view_host.h"

namespace qm {
class Editor;
}

// The main window.
class TForm1 : public QMainWindow, public ViewHost {
    Q_OBJECT
public:
    explicit TForm1(qm::Editor& editor, QWidget* parent = nullptr);
    ~TForm1() override;

    void attachForms(const AppForms& forms);
    // FormCreate: the editor's start-up, then the window opens maximized.
    void start();

    void showChanges() override;
    QWidget* hostWindow() override { return this; }

private:
    qm::Editor& editor_;
    AppForms forms_;
};
