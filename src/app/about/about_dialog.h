#pragma once
#include <QDialog>

namespace qm::app {

// "About...": title, version, author line and the project's addresses. Modeless; opening it again
// only brings it forward.
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent);

    static QString homepage();
    static QString email();
};

}  // namespace qm::app
