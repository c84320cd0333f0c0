#pragma once
#include <QDialog>

class ViewHost;
namespace qm {
class Editor;
}

// "Text".
class TForm7 : public QDialog {
    Q_OBJECT
public:
    TForm7(qm::Editor& editor, ViewHost& host);


private:
    qm::Editor& editor_;
    ViewHost& host_;
};
