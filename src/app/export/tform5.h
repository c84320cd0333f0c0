#pragma once
#include <QDialog>

class ViewHost;
namespace qm {
class Editor;
}

// "Export screen".
class TForm5 : public QDialog {
    Q_OBJECT
public:
    TForm5(qm::Editor& editor, ViewHost& host);
    // Shows the export dialog with the picture the edit view last rendered.
    void showExport();

private:
    qm::Editor& editor_;
    ViewHost& host_;
};
