#include "app/program_identity.h"

#include <QGuiApplication>
#include <QIcon>

#include "quillmark_version.h"

namespace qm::app {

namespace {

// The sizes of data/icons/quillmark-N.png, built into the program (cmake/program_icon.cmake) so
// that its windows have their icon wherever it runs from, installed or not.
constexpr int IconSizes[] = {16, 32, 48, 64, 128, 256};

QIcon ProgramIcon() {
    QIcon icon;
    for (const int size : IconSizes)
        icon.addFile(QStringLiteral(":/icons/quillmark-%1.png").arg(size), QSize(size, size));
    return icon;
}

}  // namespace

void SetProgramIdentity() {
    QCoreApplication::setApplicationName(QStringLiteral("Quillmark"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(Version));
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    QGuiApplication::setDesktopFileName(QString::fromLatin1(DesktopFileName));
    QGuiApplication::setWindowIcon(ProgramIcon());
}

}  // namespace qm::app
