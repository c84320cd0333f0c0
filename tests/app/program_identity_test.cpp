#include "app/program_identity.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QProcess>
#include <QProcessEnvironment>

#include "qstring_printer.h"
#include "quillmark_version.h"

namespace {

// The program as a user starts it, where no display can be had: a program that opened a window
// would not even start.
void RunWithoutDisplay(QProcess& process, const QStringList& args) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(QUILLMARK_APP), args);
    process.waitForFinished(30000);
}

TEST(InformationOptionsTest, HelpAndVersionPrintAndExitWithoutAWindow) {
    const QString version = QStringLiteral("quillmark %1\n").arg(QString::fromLatin1(qm::Version));
    const struct {
        QStringList args;
        bool help;
    } cases[] = {
        {{"--version"}, false},
        {{"-v"}, false},
        {{"--help"}, true},
        {{"-h"}, true},
        {{"picture.scr", "--help"}, true},
        {{"-platform", "offscreen", "--version"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        QProcess process;
        RunWithoutDisplay(process, c.args);
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0);
        const QString out = QString::fromUtf8(process.readAllStandardOutput());
        if (c.help) {
            EXPECT_TRUE(out.startsWith(QStringLiteral("Usage: "))) << out.toStdString();
            EXPECT_TRUE(out.contains(QStringLiteral(" [options] [FILE]\n"))) << out.toStdString();
            EXPECT_TRUE(out.contains(QStringLiteral("--version"))) << out.toStdString();
        } else {
            EXPECT_EQ(out, version);
        }
        EXPECT_EQ(QString::fromUtf8(process.readAllStandardError()), QString());
    }
}

// The same surroundings stop the program that goes on to its window: what the test above rests on.
TEST(InformationOptionsTest, WithoutThemTheProgramNeedsADisplay) {
    QProcess process;
    RunWithoutDisplay(process, {QStringLiteral("--"), QStringLiteral("--version")});
    EXPECT_FALSE(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0);
}

// Docks match the window to its desktop entry by this name, and show the icon the window carries.
TEST(ProgramIdentityTest, DesktopEntryAndIcon) {
    const QString name = QCoreApplication::applicationName();
    const QString version = QCoreApplication::applicationVersion();
    qm::app::SetProgramIdentity();
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Quillmark"));
    EXPECT_EQ(QCoreApplication::applicationVersion(), QString::fromLatin1(qm::Version));
    const QString desktopFile = QGuiApplication::desktopFileName();
    EXPECT_TRUE(QFileInfo::exists(QStringLiteral(QUILLMARK_DESKTOP_DIR "/%1.desktop")
                                      .arg(desktopFile)))
        << desktopFile.toStdString();
    const QList<QSize> sizes = QApplication::windowIcon().availableSizes();
    for (const int size : {16, 32, 48, 64, 128, 256})
        EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
    // The tests' own settings and data folders are named after the program's name.
    QCoreApplication::setApplicationName(name);
    QCoreApplication::setApplicationVersion(version);
}

}  // namespace
