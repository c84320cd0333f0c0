/*
 * Gives a plain dialog its object name and its title.
 */
#include "app/about/tform3.h"

TForm3::TForm3(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("About..."));
}
