#include "app/settings/tform2.h"

#include "app/common/view_host.h"

TForm2::TForm2(qm::Editor& editor, ViewHost& host)
    : QDialog(host.hostWindow()), editor_(editor), host_(host) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Settings"));
}
