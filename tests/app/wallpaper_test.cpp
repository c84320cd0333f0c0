/*
 * Checks that MakeWallpaper saves a picture as a bitmap and then has the tool of the given desktop
 * show it. The fixture gives a test a temporary folder, a small picture and a fake runner. A test
 * sets what the runner has installed, prints or fails at before the call, and reads the commands
 * from its runs afterwards. Tests that call MakeWallpaper in a loop clear runs first, as the list
 * would otherwise carry over from the case before. The last test leaves the fake aside and starts
 * real programs.
 */
#include "platform/wallpaper.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QUrl>

#include "bmp_reader.h"
#include "fake_tool_runner.h"
#include "qstring_printer.h"

namespace {

using qm::platform::Desktop;

// The reader takes a byte string, so encodeName turns the path into the form the file system uses.
qm::test::BmpFile readBmp(const QString& path) {
    return qm::test::ReadBmpFile(QFile::encodeName(path).toStdString());
}

// A file that cannot be opened reads as empty, just like an empty file, so a comparison means
// something only if the file is known to have content.
QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// GoogleTest builds a new fixture for each test, so commands and files do not pass from one test
// to the next.
class WallpaperTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here keeps the test body from running without a folder.
        ASSERT_TRUE(dir.isValid());
        capture = QImage(320, 200, QImage::Format_RGB32);
        // Three different channel values show up a swap: 10, 20, 30 is 0x0A141E, but 0x1E140A with
        // red and blue exchanged.
        capture.fill(qRgb(10, 20, 30));
        // Opposite corners differ, so a picture saved upside down or mirrored is noticed; BMP
        // files usually store the bottom row first.
        capture.setPixel(0, 0, qRgb(255, 0, 0));
        capture.setPixel(319, 199, qRgb(0, 0, 255));
        // The tools for all the desktops are there by default; a test for a missing tool clears
        // this list.
        runner.installed = {QStringLiteral("gsettings"), QStringLiteral("xfconf-query"),
                            QStringLiteral("plasma-apply-wallpaperimage")};
    }
    // Deletes the folder and what is in it when the fixture goes.
    QTemporaryDir dir;
    QImage capture;
    FakeToolRunner runner;
};

TEST_F(WallpaperTest, DesktopIsTakenFromItsName) {
    // The name may be a list with colons, as in ubuntu:GNOME. Unity counts as Gnome, while an
    // empty or unlisted name gives Unknown.
    const struct {
        const char* name;
        Desktop desktop;
    } cases[] = {{"GNOME", Desktop::Gnome},  {"ubuntu:GNOME", Desktop::Gnome},
                 {"Unity", Desktop::Gnome},  {"XFCE", Desktop::Xfce},
                 {"KDE", Desktop::Kde},      {"", Desktop::Unknown},
                 {"LXQt", Desktop::Unknown}, {"X-Cinnamon", Desktop::Cinnamon},
                 {"MATE", Desktop::Mate},    {"GNOME-Flashback:GNOME", Desktop::Gnome}};
    for (const auto& c : cases)
        EXPECT_EQ(qm::platform::DesktopOf(QLatin1String(c.name)), c.desktop) << c.name;
}

TEST_F(WallpaperTest, SavesTheWholeCaptureAsABitmapInANewFolder) {
    // Neither folder level exists yet, so saving has to make both.
    const QString path = dir.filePath(QStringLiteral("new folder/deeper/screen.bmp"));
    const auto outcome = qm::platform::MakeWallpaper(capture, path, Desktop::Kde, runner);
    EXPECT_TRUE(outcome.Saved);
    const qm::test::BmpFile bmp = readBmp(path);
    ASSERT_EQ(bmp.error, "");
    EXPECT_EQ(bmp.width, 320);
    EXPECT_EQ(bmp.height, 200);
    EXPECT_EQ(bmp.At(0, 0), 0xFF0000u);
    EXPECT_EQ(bmp.At(319, 199), 0x0000FFu);
    EXPECT_EQ(bmp.At(100, 100), 0x0A141Eu);
    // Nothing but the picture is left in the folder.
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("new folder/deeper"))).entryList(QDir::Files),
              QStringList{QStringLiteral("screen.bmp")});
}

// Each desktop's own tool gets the file as one argument, whatever characters its path holds.
TEST_F(WallpaperTest, EachDesktopsToolGetsItsArguments) {
    const QString path = dir.filePath(QStringLiteral("my pics; $(rm -rf x)/screen.bmp"));
    const QString uri = QStringLiteral("<uri>");  // checked on its own below
    // Two of the three listed properties end in last-image. Xfce should therefore take three runs:
    // the listing, then one change for each monitor, with image-style left alone.
    runner.output[QStringLiteral("xfconf-query")] = QStringLiteral(
        "/backdrop/screen0/monitorVGA-1/workspace0/last-image\n"
        "/backdrop/screen0/monitorVGA-1/workspace0/image-style\n"
        "/backdrop/screen0/monitorHDMI-1/workspace0/last-image\n");
    // A run is the program's full path followed by its arguments. Gnome has a second key for the
    // dark style, and Mate takes a plain path where Gnome and Cinnamon take a URI.
    const struct {
        Desktop desktop;
        QList<QStringList> runs;
    } cases[] = {
        {Desktop::Gnome,
         {{"/usr/bin/gsettings", "set", "org.gnome.desktop.background", "picture-uri", uri},
          {"/usr/bin/gsettings", "set", "org.gnome.desktop.background", "picture-uri-dark", uri}}},
        {Desktop::Kde, {{"/usr/bin/plasma-apply-wallpaperimage", path}}},
        {Desktop::Cinnamon,
         {{"/usr/bin/gsettings", "set", "org.cinnamon.desktop.background", "picture-uri", uri}}},
        {Desktop::Mate,
         {{"/usr/bin/gsettings", "set", "org.mate.background", "picture-filename", path}}},
        {Desktop::Xfce,
         {{"/usr/bin/xfconf-query", "-c", "xfce4-desktop", "-l"},
          {"/usr/bin/xfconf-query", "-c", "xfce4-desktop", "-p",
           "/backdrop/screen0/monitorVGA-1/workspace0/last-image", "-s", path},
          {"/usr/bin/xfconf-query", "-c", "xfce4-desktop", "-p",
           "/backdrop/screen0/monitorHDMI-1/workspace0/last-image", "-s", path}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.desktop));
        runner.runs.clear();
        const auto outcome = qm::platform::MakeWallpaper(capture, path, c.desktop, runner);
        EXPECT_TRUE(outcome.Saved);
        EXPECT_TRUE(outcome.Set);
        EXPECT_EQ(outcome.Message, QString());
        // A file URI is written in more than one way; any that names the file will do.
        for (QStringList& run : runner.runs)
            for (QString& argument : run)
                if (argument.startsWith(QLatin1String("file:"))) {
                    // Strict mode refuses characters that should have been percent-encoded, which
                    // the tolerant default would quietly repair.
                    const QUrl url(argument, QUrl::StrictMode);
                    EXPECT_TRUE(url.isValid() && url.isLocalFile()) << argument.toStdString();
                    EXPECT_EQ(url.toLocalFile(), path);
                    EXPECT_FALSE(argument.contains(QLatin1Char(' ')));
                    // Changes the recorded run in place, so that the whole lists can be compared
                    // below whatever spelling the URI had.
                    argument = uri;
                }
        EXPECT_EQ(runner.runs, c.runs);
    }
}

// The runner is given no listing to print here, so no last-image property is found and one has to
// be created with -n.
TEST_F(WallpaperTest, XfceWithoutAWallpaperYetGetsOneMade) {
    const QString path = dir.filePath(QStringLiteral("screen.bmp"));
    const auto outcome = qm::platform::MakeWallpaper(capture, path, Desktop::Xfce, runner);
    EXPECT_TRUE(outcome.Set);
    // Fatal, because the next lines index the second run.
    ASSERT_EQ(runner.runs.size(), 2);
    EXPECT_TRUE(runner.runs[1].contains(QStringLiteral("-n")));
    EXPECT_EQ(runner.runs[1].last(), path);
}

TEST_F(WallpaperTest, WithoutAToolTheUserLearnsWhereTheFileIs) {
    const QString path = dir.filePath(QStringLiteral("screen.bmp"));
    // Unknown has no tool to look for and Gnome has one that is not installed; both must end the
    // same way, with the picture saved and its path in the message.
    for (Desktop desktop : {Desktop::Unknown, Desktop::Gnome}) {
        runner.installed.clear();
        runner.runs.clear();
        const auto outcome = qm::platform::MakeWallpaper(capture, path, desktop, runner);
        EXPECT_TRUE(outcome.Saved);
        EXPECT_FALSE(outcome.Set);
        EXPECT_TRUE(outcome.ToolMissing);
        EXPECT_TRUE(outcome.Message.contains(path));
        EXPECT_TRUE(runner.runs.isEmpty());
        EXPECT_TRUE(QFile::exists(path));
    }
}

TEST_F(WallpaperTest, AFailingToolIsReported) {
    runner.failing = QStringLiteral("gsettings");
    const QString path = dir.filePath(QStringLiteral("screen.bmp"));
    const auto outcome = qm::platform::MakeWallpaper(capture, path, Desktop::Gnome, runner);
    EXPECT_TRUE(outcome.Saved);
    EXPECT_FALSE(outcome.Set);
    // The tool was found and failed, which is reported apart from a tool that is not there.
    EXPECT_FALSE(outcome.ToolMissing);
    EXPECT_TRUE(outcome.Message.contains(QLatin1String("no such schema")));
    EXPECT_TRUE(outcome.Message.contains(path));
    // A Gnome change that succeeds takes two runs, so a single one shows the dark key was not
    // tried.
    EXPECT_EQ(runner.runs.size(), 1);  // stops at the first failure
}

// When the picture cannot be saved the desktop keeps its wallpaper: no tool runs.
TEST_F(WallpaperTest, FailedSaveLeavesTheDesktopAlone) {
    // An ordinary file where the path needs a folder, so the folder cannot be made.
    QFile plain(dir.filePath(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const QString old = dir.filePath(QStringLiteral("old.bmp"));
    ASSERT_TRUE(capture.save(old));
    // Taken before the loop, since the last case aims an empty picture at this same file, which
    // must not be truncated or replaced.
    const QByteArray oldBytes = contentsOf(old);
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("a folder.bmp"))));
    const struct {
        QString path;
        QImage picture;
    } cases[] = {
        {dir.filePath(QStringLiteral("plain/screen.bmp")), capture},  // folder is a file
        {dir.filePath(QStringLiteral("a folder.bmp")), capture},      // target is a folder
        {old, QImage()},                                              // nothing captured
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        runner.runs.clear();
        const auto outcome = qm::platform::MakeWallpaper(c.picture, c.path, Desktop::Gnome, runner);
        EXPECT_FALSE(outcome.Saved);
        EXPECT_FALSE(outcome.Set);
        EXPECT_TRUE(outcome.Message.startsWith(c.path + QStringLiteral(": ")));
        // Two characters are the colon and space, so more than 4 beyond the path means a reason of
        // at least 3 characters.
        EXPECT_GT(outcome.Message.size(), c.path.size() + 4);
        EXPECT_TRUE(runner.runs.isEmpty());
    }
    EXPECT_EQ(contentsOf(old), oldBytes);  // the old file is as it was
}

// The real runner starts the program itself: what would be shell syntax arrives as it stands.
TEST_F(WallpaperTest, RealRunnerPassesArgumentsWithoutAShell) {
    // Needs printf and false as programs on the system; a shell's builtins would not do.
    qm::platform::ToolRunner& real = qm::platform::SystemToolRunner();
    const QString printf = real.find(QStringLiteral("printf"));
    ASSERT_FALSE(printf.isEmpty());
    // The %1 becomes a path in the temporary folder. A shell would take the > as a redirection and
    // create that file, so its absence is checked below.
    const QString tricky = QStringLiteral("a b; echo $(id) `id` > %1 | cat").arg(dir.filePath("x"));
    QString output, error;
    // With the format %s, printf gives its argument back unchanged. Had the text been split into
    // words, they would come out joined without their spaces.
    ASSERT_TRUE(real.run(printf, {QStringLiteral("%s"), tricky}, &output, &error))
        << error.toStdString();
    EXPECT_EQ(output, tricky);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x"))));
    // This program starts but exits with a failure, while the next one cannot start at all; both
    // must return false and leave an error text.
    EXPECT_FALSE(real.run(real.find(QStringLiteral("false")), {}, &output, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(real.run(dir.filePath(QStringLiteral("no-such-tool")), {}, &output, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(real.find(QStringLiteral("no-such-tool-anywhere")).isEmpty());
}

}  // namespace
