#include <QDesktopServices>
#include <QDir>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <cstring>

#include "app/about/tform3.h"
#include "app/export/tform5.h"
#include "app/import/tform6.h"
#include "app/settings/tform2.h"
#include "app/text/tform7.h"
#include "main_window_fixture.h"
#include "url_catcher.h"

using namespace qm::app;

namespace {

TEST_F(MainWindowTest, StartsInNormalModeWithItsPanelAndStatusTexts) {
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Quillmark"));
    EXPECT_TRUE(main->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(status(0), QStringLiteral("ZX Spectrum screen file"));
    EXPECT_EQ(status(1), QStringLiteral("Coordinates:"));
    EXPECT_EQ(main->findChild<QWidget*>(QStringLiteral("StatusPanel0"))->width(), 512);
    EXPECT_EQ(main->findChild<QWidget*>(QStringLiteral("StatusPanel1"))->width(), 100);
    EXPECT_FALSE(control("ScrollBox2")->isHidden());
    for (const char* hidden : {"ScrollBox3", "ScrollBox4", "ScrollBox5"})
        EXPECT_TRUE(control(hidden)->isHidden()) << hidden;
    EXPECT_EQ(control("Image2")->size(), QSize(2048, 1536));
    EXPECT_TRUE(action("Normalscreen1")->isChecked());
    EXPECT_TRUE(action("Autosave1")->isChecked());
    EXPECT_TRUE(action("Previewfiltering1")->isChecked());
    EXPECT_FALSE(action("Grid1")->isChecked());
    // The dialogs are made at start and stay hidden.
    for (QWidget* dialog : {static_cast<QWidget*>(forms.Form2), static_cast<QWidget*>(forms.Form3),
                            static_cast<QWidget*>(forms.Form5), static_cast<QWidget*>(forms.Form6),
                            static_cast<QWidget*>(forms.Form7)})
        EXPECT_FALSE(dialog->isVisible()) << dialog->objectName().toStdString();
}

TEST_F(MainWindowTest, MenuItemsCarryTheirCaptionsInOrder) {
    struct Item {
        const char* menu;
        std::vector<const char*> captions;
    };
    const Item menus[] = {
        {"File1",
         {"New", "Load screen...", "Save screen...", "", "Import...", "Export...", "", "Exit"}},
        {"Mode1", {"Normal screen", "GigaScreen", "FlashColor", "IFLI"}},
        {"Options1",
         {"Fullscreen edit", "Grid", "Clear screen", "", "Settings...", "", "Preview screen",
          "Preview filtering", "Preview fullscreen", "", "Autosave"}},
        {"Effects1", {"Chunking 2x2", "Chunking 4x4"}},
        {"Window1", {"&Select", "Select &all"}},
        {"View1", {"ToolBar", "StatusBar", "Preview Screen"}},
        {"Help1", {"Help...", "", "About..."}},
    };
    for (const Item& item : menus) {
        auto* menu = main->menuBar()->findChild<QMenu*>(QString::fromLatin1(item.menu));
        ASSERT_NE(menu, nullptr) << item.menu;
        const QList<QAction*> actions = menu->actions();
        ASSERT_EQ(actions.size(), static_cast<qsizetype>(item.captions.size())) << item.menu;
        for (std::size_t i = 0; i < item.captions.size(); ++i)
            EXPECT_EQ(actions[i]->text(), QString::fromLatin1(item.captions[i])) << item.menu << i;
    }
    QStringList topLevel;
    for (QAction* a : main->menuBar()->actions()) topLevel << a->text();
    EXPECT_EQ(topLevel, QStringList({"File", "Mode", "Options", "&Effects", "Magnify", "&Window",
                                     "View", "&Undo", "&Redo", "Help"}));
}

TEST_F(MainWindowTest, HiddenDisabledAndTickedItemsAtStart) {
    EXPECT_FALSE(action("FlashColor1")->isVisible());
    EXPECT_FALSE(action("View1")->isVisible());
    EXPECT_FALSE(action("Window1")->isEnabled());
    EXPECT_FALSE(action("ToolBar2")->isVisible());
    EXPECT_TRUE(action("ToolBar2")->isChecked());
    EXPECT_TRUE(action("StatusBar2")->isChecked());
    EXPECT_TRUE(action("PreviewScreen1")->isChecked());
    // Magnify, Undo and Redo act on click: they have no menu below them.
    for (const char* name : {"Magnify2", "Undo1", "Redo1"})
        EXPECT_EQ(action(name)->menu(), nullptr);
    EXPECT_EQ(action("Undo1")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
    EXPECT_EQ(action("Redo1")->shortcuts(),
              QList<QKeySequence>({QKeySequence(QStringLiteral("Ctrl+A")),
                                   QKeySequence(QStringLiteral("Ctrl+Y")),
                                   QKeySequence(QStringLiteral("Ctrl+Shift+Z"))}));
}

TEST_F(MainWindowTest, ToolbarButtonsInOrderWithTheirHints) {
    const std::pair<const char*, const char*> buttons[] = {
        {"BitBtn8", "New file"}, {"SpeedButton1", "Load file"}, {"SpeedButton2", "Save file"},
        {"SpeedButton3", ""},    {"SpeedButton4", ""},          {"SpeedButton5", ""},
        {"SpeedButton6", ""},    {"SpeedButton7", ""}};
    int lastX = -1;
    for (const auto& [name, hint] : buttons) {
        auto* b = control<QToolButton>(name);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->toolTip(), QString::fromLatin1(hint)) << name;
        EXPECT_GT(b->x(), lastX) << name;
        lastX = b->x();
    }
    EXPECT_EQ(control<QPushButton>("BitBtn1")->text(), QStringLiteral("A"));
    EXPECT_TRUE(control<QPushButton>("BitBtn1")->font().bold());
    EXPECT_TRUE(control<QPushButton>("BitBtn1")->font().underline());
    EXPECT_FALSE(control<QPushButton>("BitBtn2")->isEnabled());
}

// ---- File commands ----

// A screen whose cell (c, r) has the attribute (c + r) & 0x7F and whose rows are half ink.
QByteArray PatternedScreen() {
    QByteArray bytes(6912, '\0');
    for (int i = 0; i < 6144; ++i) bytes[i] = static_cast<char>(0xF0);
    for (int cell = 0; cell < 768; ++cell)
        bytes[6144 + cell] = static_cast<char>(((cell % 32) + (cell / 32)) & 0x7F);
    return bytes;
}

TEST_F(MainWindowTest, LoadScreenShowsTheFileInBothViewsAndItsNameInTheStatusBar) {
    const QString file = path("picture.scr");
    writeFile(file, PatternedScreen());
    fake.openAnswers.push_back(file);
    action("Loadscreen1")->trigger();

    EXPECT_EQ(fake.filtersSeen,
              QStringList({"ZX Specrum screen files (*.scr)|*.scr;*.SCR|All files|*.*"}));
    EXPECT_TRUE(fake.errorsSeen.isEmpty());
    EXPECT_EQ(std::memcmp(&editor->NormalScreen, PatternedScreen().constData(), 6912), 0);
    EXPECT_EQ(status(0), file);
    // Cell (5, 2) has attribute 7: ink 7 (left half of each byte), paper 0, no bright.
    const QImage edit = shown(control("Image2"));
    const QImage preview = shown(control("Image1"));
    const QRgb ink = rgbOf(editor->Palette.PaletteColour(7));
    const QRgb paper = rgbOf(editor->Palette.PaletteColour(0));
    EXPECT_EQ(edit.pixel((5 * 8 + 1) * 8 + 3, (2 * 8) * 8 + 3), ink);
    EXPECT_EQ(edit.pixel((5 * 8 + 5) * 8 + 3, (2 * 8) * 8 + 3), paper);
    EXPECT_EQ(preview.pixel(5 * 8 + 1, 2 * 8), ink);
    EXPECT_EQ(preview.pixel(5 * 8 + 5, 2 * 8), paper);
}

TEST_F(MainWindowTest, NamesOutsideAsciiLoadAndShowAsTyped) {
    const QString file = dir.filePath(QString::fromUtf8("картинка ü.scr"));
    writeFile(file, PatternedScreen());
    fake.openAnswers.push_back(file);
    action("Loadscreen1")->trigger();
    EXPECT_TRUE(fake.errorsSeen.isEmpty()) << fake.errorsSeen.join(' ').toStdString();
    EXPECT_EQ(status(0), file);
    fake.saveAnswers.push_back(file + QStringLiteral(".copy"));
    action("Savescreen1")->trigger();
    EXPECT_EQ(fake.presetsSeen, QStringList({file}));
    EXPECT_EQ(readFile(file + QStringLiteral(".copy")), PatternedScreen());
}

TEST_F(MainWindowTest, FailedLoadNamesFileAndReasonAndKeepsThePicture) {
    const struct {
        const char* name;
        QByteArray bytes;  // empty: no file at all
    } cases[] = {{"short.scr", QByteArray(100, '\x55')}, {"missing.scr", QByteArray()}};
    for (const auto& c : cases) {
        const QString file = path(c.name);
        if (!c.bytes.isEmpty()) writeFile(file, c.bytes);
        const qm::ScreenImage before = editor->NormalScreen;
        const QImage shownBefore = shown(control("Image1"));
        fake.errorsSeen.clear();
        fake.openAnswers.push_back(file);
        action("Loadscreen1")->trigger();

        ASSERT_EQ(fake.errorsSeen.size(), 1) << c.name;
        EXPECT_TRUE(fake.errorsSeen[0].contains(file)) << fake.errorsSeen[0].toStdString();
        EXPECT_GT(fake.errorsSeen[0].size(), file.size() + 2) << "no reason given";
        EXPECT_EQ(std::memcmp(&editor->NormalScreen, &before, sizeof before), 0) << c.name;
        EXPECT_EQ(shown(control("Image1")), shownBefore) << c.name;
        EXPECT_EQ(status(0), QStringLiteral("ZX Spectrum screen file")) << c.name;
    }
}

TEST_F(MainWindowTest, CancelledLoadAndSaveChangeNothing) {
    editor->NormalScreen.Attributes.fill(0x2D);
    const qm::ScreenImage before = editor->NormalScreen;
    action("Loadscreen1")->trigger();
    action("Savescreen1")->trigger();
    EXPECT_EQ(fake.filtersSeen.size(), 2);
    EXPECT_TRUE(fake.errorsSeen.isEmpty());
    EXPECT_EQ(std::memcmp(&editor->NormalScreen, &before, sizeof before), 0);
    EXPECT_EQ(status(0), QStringLiteral("ZX Spectrum screen file"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

TEST_F(MainWindowTest, SaveOffersTheDocumentNameAndWritesTheScreen) {
    editor->NormalPen.Ink = 2;
    fake.okCancelAnswers.push_back(true);
    action("New1")->trigger();
    const QString file = path("out.scr");
    fake.saveAnswers.push_back(file);
    action("Savescreen1")->trigger();

    EXPECT_EQ(fake.presetsSeen, QStringList({"ZX Spectrum screen file"}));
    EXPECT_EQ(fake.filtersSeen, QStringList({"ZX Spectrum screen file (*.scr)|*.scr"}));
    const QByteArray written = readFile(file);
    ASSERT_EQ(written.size(), 6912);
    EXPECT_EQ(written[6144], '\x02');
    EXPECT_EQ(status(0), file);

    // A folder that is not there: the box names the file, the old document name stays shown.
    const QString bad = path("no-such-folder/out.scr");
    fake.saveAnswers.push_back(bad);
    action("Savescreen1")->trigger();
    ASSERT_EQ(fake.errorsSeen.size(), 1);
    EXPECT_TRUE(fake.errorsSeen[0].contains(bad));
    EXPECT_EQ(fake.presetsSeen.last(), file);
}

TEST_F(MainWindowTest, NewAndClearAskFirstAndFollowTheAnswer) {
    struct Case {
        const char* item;
        const char* caption;
        bool ok;
    };
    const Case cases[] = {{"New1", "New file", false},
                          {"New1", "New file", true},
                          {"Clearscreen1", "Clear screen", false},
                          {"Clearscreen1", "Clear screen", true}};
    editor->NormalPen.Ink = 2;
    editor->NormalPen.Paper = 5;
    editor->NormalPen.Bright = 1;
    for (const Case& c : cases) {
        editor->NormalScreen.Attributes.fill(0x11);
        fake.captionsSeen.clear();
        fake.okCancelAnswers.push_back(c.ok);
        action(c.item)->trigger();
        EXPECT_EQ(fake.captionsSeen, QStringList({QString::fromLatin1(c.caption)})) << c.item;
        EXPECT_EQ(editor->NormalScreen.Attributes[100], c.ok ? 0x6A : 0x11) << c.item << c.ok;
        if (c.ok) {  // the views show the new paper at once
            EXPECT_EQ(shown(control("Image1")).pixel(3, 3),
                      rgbOf(editor->Palette.PaletteColour(8 + 5)));
        }
    }
}

TEST_F(MainWindowTest, ClosingAsksAndCancelKeepsTheWindow) {
    fake.okCancelAnswers.push_back(false);
    EXPECT_FALSE(main->close());
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(fake.captionsSeen, QStringList({"Exit..."}));
    fake.okCancelAnswers.push_back(true);
    action("Exit1")->trigger();
    EXPECT_FALSE(main->isVisible());
}

TEST_F(MainWindowTest, AutosaveItemSwitchesTheEditorsAutosave) {
    action("Autosave1")->trigger();
    EXPECT_EQ(editor->Autosave, 0);
    EXPECT_FALSE(action("Autosave1")->isChecked());
    action("Autosave1")->trigger();
    EXPECT_EQ(editor->Autosave, 1);
    EXPECT_TRUE(action("Autosave1")->isChecked());
}

TEST_F(MainWindowTest, PreviewOptionsFlipTheirSettingAndTick) {
    const struct {
        const char* item;
        bool WindowOptions::*setting;
    } options[] = {{"Previewfiltering1", &WindowOptions::PreviewFiltering},
                   {"Previewfullscreen1", &WindowOptions::PreviewFullscreen}};
    for (const auto& o : options) {
        for (bool expected : {false, true}) {
            action(o.item)->trigger();
            EXPECT_EQ(main->windowOptions().*o.setting, expected) << o.item;
            EXPECT_EQ(action(o.item)->isChecked(), expected) << o.item;
        }
        // The ticks follow the setting whenever the window ticks its menus anew.
        action(o.item)->trigger();
        action("Grid1")->trigger();
        EXPECT_FALSE(action(o.item)->isChecked()) << o.item;
        EXPECT_FALSE(main->windowOptions().*o.setting) << o.item;
        action(o.item)->trigger();
    }
    // Choosing the current mode again keeps its tick: the ticks come from the mode.
    action("GigaScreen1")->trigger();
    action("GigaScreen1")->trigger();
    EXPECT_TRUE(action("GigaScreen1")->isChecked());
    EXPECT_FALSE(action("Normalscreen1")->isChecked());
    action("Fullscreenedit1")->trigger();
    action("Grid1")->trigger();
    action("Grid1")->trigger();
    EXPECT_TRUE(action("Fullscreenedit1")->isChecked());
    EXPECT_EQ(action("Grid1")->isChecked(), editor->GridOn == 1);
}

// ---- Undo and redo keys ----

TEST_F(MainWindowTest, UndoAndRedoKeysWorkWhicheverControlHasTheFocus) {
    // Two snapshots: attributes 2, then 4.
    for (int ink : {2, 4}) {
        editor->NormalPen.Ink = ink;
        editor->New1Click(true);
        editor->TakeSnapshot();
    }
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    auto* focus = control<QPushButton>("Button10");
    focus->setFocus();

    struct Step {
        QKeyCombination keys;
        int attribute;
    };
    const Step steps[] = {{Qt::CTRL | Qt::Key_Z, 2}, {Qt::CTRL | Qt::Key_A, 4},
                          {Qt::CTRL | Qt::Key_Z, 2}, {Qt::CTRL | Qt::Key_Y, 4},
                          {Qt::CTRL | Qt::Key_Z, 2}, {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, 4}};
    for (const Step& s : steps) {
        QTest::keyClick(focus, s.keys.key(), s.keys.keyboardModifiers());
        EXPECT_EQ(editor->NormalScreen.Attributes[0], s.attribute)
            << QKeySequence(s.keys).toString().toStdString();
    }
    EXPECT_EQ(shown(control("Image1")).pixel(0, 0), rgbOf(editor->Palette.PaletteColour(0)));
}

// ---- Help and About ----

TEST_F(MainWindowTest, HelpOpensHelpFileOfTheCurrentFolder) {
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    action("Help2")->trigger();
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    ASSERT_EQ(catcher.seen.size(), 1);
    EXPECT_EQ(catcher.seen[0].toLocalFile(), QDir::current().absoluteFilePath("help.htm"));
    EXPECT_TRUE(main->isVisible());
}

TEST_F(MainWindowTest, AboutOpensOneModelessWindow) {
    action("About1")->trigger();
    action("About1")->trigger();
    EXPECT_TRUE(forms.Form3->isVisible());
    EXPECT_FALSE(forms.Form3->isModal());
    EXPECT_EQ(main->findChildren<TForm3*>().size(), 1);
    EXPECT_EQ(forms.Form3->windowTitle(), QStringLiteral("About..."));
    QStringList texts;
    for (QLabel* l : forms.Form3->findChildren<QLabel*>()) texts << l->text();
    EXPECT_TRUE(texts.contains("The Quillmark developers"));
    EXPECT_TRUE(texts.contains("Quillmark"));

    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &catcher, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    for (const char* link : {"Label2", "Label4"})
        QTest::mouseClick(forms.Form3->findChild<QLabel*>(link), Qt::LeftButton);
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    ASSERT_EQ(catcher.seen.size(), 2);
    EXPECT_EQ(catcher.seen[0].scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(catcher.seen[1].scheme(), QStringLiteral("https"));
}

}  // namespace
