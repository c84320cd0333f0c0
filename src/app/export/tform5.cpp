#include "app/export/tform5.h"

#include "app/common/view_host.h"

TForm5::TForm5(qm::Editor& editor, ViewHost& host)
    : QDialog(host.hostWindow()), editor_(editor), host_(host) {
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Export screen"));
}

void TForm5::showExport() {}
