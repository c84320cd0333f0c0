#include "app/main_window/help_page.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "quillmark_paths.h"

namespace qm::app {

namespace {

const QString HelpName = QStringLiteral("help.htm");

}  // namespace

QStringList HelpFolders() {
    const QString programDir = QCoreApplication::applicationDirPath();
    const QString places[] = {
        programDir + QLatin1Char('/') + QString::fromUtf8(DataDirFromProgramDir),
        QString::fromUtf8(InstalledDataDir), programDir, QDir::currentPath()};
    QStringList folders;
    for (const QString& place : places) {
        const QString folder = QDir::cleanPath(QDir(place).absolutePath());
        if (!folders.contains(folder)) folders << folder;
    }
    return folders;
}

std::optional<QString> FindHelpFile(const QStringList& folders) {
    for (const QString& folder : folders) {
        const QFileInfo help(QDir(folder), HelpName);
        if (help.isFile()) return help.absoluteFilePath();
    }
    return std::nullopt;
}

QString HelpNotFoundText(const QStringList& folders) {
    QString text = QStringLiteral("The help page was not found. It was looked for as:");
    for (const QString& folder : folders)
        text += QLatin1Char('\n') + QDir::toNativeSeparators(QDir(folder).filePath(HelpName));
    return text;
}

}  // namespace qm::app
