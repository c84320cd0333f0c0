#pragma once
#include <QDialog>

class ViewHost;
namespace qm {
class Editor;
}

// "Settings": the palette.
class TForm2 : public QDialog {
    Q_OBJECT
public:
    TForm2(qm::Editor& editor, ViewHost& host);

private:
    qm::Editor& editor_;
    ViewHost& host_;
};
