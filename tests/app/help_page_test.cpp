#include "app/main_window/help_page.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "qstring_printer.h"

using namespace qm::app;

namespace {

// The first folder that has help.htm wins; with none, the message names every place looked at,
// in order, so that the user can put the page where it is looked for.
TEST(HelpPageTest, FirstFolderWithThePageWinsAndTheMessageNamesEveryPlace) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QStringList folders = {dir.filePath("installed"), dir.filePath("build"),
                                 dir.filePath("current")};
    for (const QString& f : folders) ASSERT_TRUE(QDir().mkpath(f));
    EXPECT_EQ(FindHelpFile(folders), std::nullopt);
    EXPECT_EQ(HelpNotFoundText(folders),
              QStringLiteral("The help page was not found. It was looked for as:\n") +
                  QDir::toNativeSeparators(folders[0] + "/help.htm\n" + folders[1] +
                                           "/help.htm\n" + folders[2] + "/help.htm"));

    ASSERT_TRUE(QDir().mkpath(dir.filePath("current/help.htm")));  // a folder is not the page
    EXPECT_EQ(FindHelpFile(folders), std::nullopt);
    for (const char* f : {"build/help.htm", "installed/help.htm"}) {
        QFile page(dir.filePath(f));
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        EXPECT_EQ(FindHelpFile(folders), dir.filePath(f));
    }
}

// The program's folder and the current one are both looked in, each once.
TEST(HelpPageTest, FoldersIncludeTheProgramsAndTheCurrentOnceEach) {
    const QStringList folders = HelpFolders();
    EXPECT_TRUE(folders.contains(QDir::cleanPath(QCoreApplication::applicationDirPath())));
    EXPECT_TRUE(folders.contains(QDir::cleanPath(QDir::currentPath())));
    QStringList once = folders;
    once.removeDuplicates();
    EXPECT_EQ(once, folders);
}

}  // namespace
