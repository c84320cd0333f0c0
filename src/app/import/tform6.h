#pragma once
#include <QDialog>

class ViewHost;
namespace qm {
class Editor;
}

// "Import screen".
class TForm6 : public QDialog {
    Q_OBJECT
public:
    TForm6(qm::Editor& editor, ViewHost& host);
    // Convert1Click: Asks for a bitmap, draws it into the source view and shows the dialog.
    void Convert1Click();

private:
    qm::Editor& editor_;
    ViewHost& host_;
};
