#include "app/import/tform6.h"

#include "app/common/view_host.h"

TForm6::TForm6(qm::Editor& editor, ViewHost& host)
    : QDialog(host.hostWindow()), editor_(editor), host_(host) {
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(QStringLiteral("Import screen"));
}

void TForm6::Convert1Click() {}
