#include "app/text/tform7.h"

#include "app/common/view_host.h"

TForm7::TForm7(qm::Editor& editor, ViewHost& host)
    : QDialog(host.hostWindow()), editor_(editor), host_(host) {
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(QStringLiteral("Text"));
}


