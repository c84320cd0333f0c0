#include "app/start_up.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstring>
#include <fstream>
#include <memory>

#include "app/app_windows.h"
#include "app/main_window/main_window.h"
#include "core/editor.h"
#include "fake_prompts.h"
#include "qstring_printer.h"
#include "editor_access.h"

namespace {

// A Normal screen without flash bits, which a commit clears: it stays as it is in the document.
QByteArray PatternedScreen(int seed) {
    QByteArray bytes(6912, 0);
    for (int i = 0; i < 6912; ++i) bytes[i] = static_cast<char>((i * 7 + seed) & 0xFF);
    for (int i = 6144; i < 6912; ++i) bytes[i] = static_cast<char>(bytes[i] & 0x7F);
    return bytes;
}

void WriteRaw(const std::string& path, const QByteArray& bytes) {
    std::ofstream f(path, std::ios::binary);
    f.write(bytes.constData(), bytes.size());
    ASSERT_TRUE(f.good()) << path;
}

// The window as the program starts it, over a data folder the test fills first.
class StartUpTest : public ::testing::Test {
protected:
    void startWindow() {
        editor = std::make_unique<qm::Editor>(folder());
        windows = CreateWindows(*editor);
        main.reset(windows.Window);
        main->start();
    }
    std::string folder() const { return dir.path().toStdString(); }

    QTemporaryDir dir;
    FakePrompts fake;
    ScopedPrompts scoped{fake};
    std::unique_ptr<qm::Editor> editor;
    AppWindows windows;
    std::unique_ptr<MainWindow> main;
};

// The question is put only when a session left autosaves; Yes loads them, No leaves the picture
// empty, and either way the files stay where they are.
TEST_F(StartUpTest, LeftOverAutosaveIsOfferedAtStart) {
    const QByteArray screen = PatternedScreen(3);
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        fake.questionsSeen.clear();
        WriteRaw(folder() + "/autosave.scr", screen);
        startWindow();
        fake.yesNoAnswers = {yes};
        OfferLastSession(*main, *editor);
        EXPECT_EQ(fake.questionsSeen,
                  QStringList{QStringLiteral("Recover the picture from the last session?")});
        EXPECT_EQ(std::memcmp(&NormalDoc(editor).Image.Screen1, screen.constData(), 6912) == 0, yes);
        EXPECT_EQ(editor->UndoCount(), yes ? 1 : 0);
        std::ifstream kept(folder() + "/autosave.scr", std::ios::binary);
        EXPECT_EQ(QByteArray(std::string(std::istreambuf_iterator<char>(kept), {}).c_str(), 6912),
                  screen);
        editor->EndSession();  // the files kept aside go
        main.reset();
        editor.reset();
    }
    fake.questionsSeen.clear();
    startWindow();
    OfferLastSession(*main, *editor);
    EXPECT_TRUE(fake.questionsSeen.isEmpty());
    EXPECT_TRUE(fake.errorsSeen.isEmpty());
}

// A name that is not UTF-8 reaches the file system byte for byte.
TEST_F(StartUpTest, FileNamedOnTheCommandLineOpensWhateverItsEncoding) {
    const std::string name = folder() +
                             "/ph\xff"
                             "oto.scr";
    const QByteArray screen = PatternedScreen(5);
    WriteRaw(name, screen);
    startWindow();
    OpenNamedFile(*main, *editor, name.c_str());
    EXPECT_TRUE(fake.errorsSeen.isEmpty()) << fake.errorsSeen.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(std::memcmp(&NormalDoc(editor).Image.Screen1, screen.constData(), 6912), 0);
    EXPECT_EQ(editor->DocumentName(), name);
}

// Without HOME the editor's folders lie under the home the user database gives, not under "/".
TEST(OwnFoldersTest, WithoutHomeTheUserDatabaseGivesTheFolder) {
    const passwd* entry = ::getpwuid(::getuid());
    ASSERT_NE(entry, nullptr);
    const QByteArray home = qgetenv("HOME"), own = qgetenv("QUILLMARK_HOME"),
                     data = qgetenv("XDG_DATA_HOME");
    qunsetenv("HOME");
    qunsetenv("QUILLMARK_HOME");
    qunsetenv("XDG_DATA_HOME");
    qm::Editor editor;
    PlaceOwnFiles(editor);
    const std::string expected = std::string(entry->pw_dir) + "/.local/share/";
    EXPECT_EQ(editor.Folders().Work.substr(0, expected.size()), expected);
    EXPECT_TRUE(editor.Folders().Problem.empty());
    qputenv("HOME", home);
    if (!own.isNull()) qputenv("QUILLMARK_HOME", own);
    if (!data.isNull()) qputenv("XDG_DATA_HOME", data);
}

}  // namespace
