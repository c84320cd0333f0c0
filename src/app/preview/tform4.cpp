#include "app/preview/tform4.h"

TForm4::TForm4(qm::Editor& editor, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), editor_(editor) {
    setObjectName(QStringLiteral("Form4"));
}

void TForm4::showPreview() {}
