/*
 * Drives the real main window through its menu items, buttons and keys, and checks the result in
 * the editor's documents, the painted pixels, the status panels, the files on disk and the
 * questions the fake prompts recorded. A test queues its answers first, triggers the command, then
 * reads what was recorded. For commands that need only be shown to run, CommandTest pairs each
 * with a Mark and passes both to expectReached, which prepares, checks that the mark is absent,
 * runs, checks that it is there and tidies. The entries of a table share one window and editor, so
 * each starts from the state the one before left, and reordering them can change a result.
 */
#include <QDesktopServices>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <span>

#include "../core/spectrum_files.h"
#include "app/about/about_dialog.h"
#include "app/export/export_dialog.h"
#include "app/import/import_dialog.h"
#include "app/main_window/menu_table.h"
#include "app/preview/fullscreen_preview.h"
#include "app/settings/settings_dialog.h"
#include "app/text/text_dialog.h"
#include "main_window_fixture.h"
#include "url_catcher.h"
#include "editor_access.h"

using namespace qm::app;

namespace {

TEST_F(MainWindowTest, StartsInNormalModeWithItsPanelAndStatusTexts) {
    // The [*] is Qt's place for the unsaved-changes sign. windowTitle() gives the text as it was
    // set, so the marker appears here even though it is not shown literally on screen.
    EXPECT_EQ(main->windowTitle(), QStringLiteral("ZX Spectrum screen file[*] - Quillmark"));
    EXPECT_TRUE(main->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(status(0), QStringLiteral("ZX Spectrum screen file"));
    EXPECT_EQ(status(1), QStringLiteral("Coordinates:"));
    EXPECT_EQ(main->findChild<StatusPanel*>(QStringLiteral("StatusPanel2"))->text(),
              QStringLiteral("Zoom 8x"));
    EXPECT_TRUE(action("X81")->isChecked());
    // isHidden() tells whether the panel itself was hidden, whatever its parents do, so the check
    // does not depend on the window being on screen.
    EXPECT_FALSE(control("ScrollBox2")->isHidden());
    for (const char* hidden : {"ScrollBox3", "ScrollBox4", "ScrollBox5"})
        EXPECT_TRUE(control(hidden)->isHidden()) << hidden;
    // The Spectrum's 256 by 192 pixels at the 8x zoom named in the status panel: 256 * 8 = 2048
    // and 192 * 8 = 1536.
    EXPECT_EQ(control("Image2")->size(), QSize(2048, 1536));
    EXPECT_TRUE(action("Normalscreen1")->isChecked());
    EXPECT_TRUE(action("Autosave1")->isChecked());
    EXPECT_TRUE(action("Previewfiltering1")->isChecked());
    EXPECT_FALSE(action("Grid1")->isChecked());
    // The dialogs are made at start and stay hidden.
    for (QWidget* dialog : {static_cast<QWidget*>(windows.Settings),
                            static_cast<QWidget*>(windows.About), static_cast<QWidget*>(windows.Export),
                            static_cast<QWidget*>(windows.Import), static_cast<QWidget*>(windows.Text)})
        EXPECT_FALSE(dialog->isVisible()) << dialog->objectName().toStdString();
}

// The menu bar against its table, entry by entry in order: the menus and items on the bar, the
// items and separators of each menu, with their names, captions, keys and states at start.
TEST_F(MainWindowTest, MenuBarIsItsTableInOrder) {
    using Kind = MenuEntry::Kind;
    // Two cursors walk the window in step with the table: onBar counts the actions used on the
    // bar, item those used in the current menu. An entry that opens a new place on the bar closes
    // the menu before it.
    const QList<QAction*> bar = main->menuBar()->actions();
    qsizetype onBar = 0;
    QList<QAction*> inMenu;  // the items of the menu being walked
    qsizetype item = 0;
    for (const MenuEntry& e : MenuTable()) {
        SCOPED_TRACE(e.name);
        QAction* action = nullptr;
        if (e.kind == Kind::Menu || e.kind == Kind::BarItem) {
            // At the first entry both sides are 0, so the check passes before any menu has been
            // walked. The last menu has no entry after it to close it, so it gets the same check
            // after the loop.
            EXPECT_EQ(item, inMenu.size()) << "the menu before has more items than its entries";
            ASSERT_LT(onBar, bar.size());
            action = bar[onBar++];
            QMenu* menu = action->menu();
            // A Menu entry must have a submenu and a BarItem must not. A mismatch ends the test,
            // since the entries that follow could not be matched with anything.
            ASSERT_EQ(menu != nullptr, e.kind == Kind::Menu);
            if (menu) {
                EXPECT_EQ(menu->objectName(), QLatin1String(e.name));
            }
            // A plain item on the bar leaves an empty list, so a menu entry listed straight after
            // it fails the bounds check below instead of being read from the earlier menu.
            inMenu = menu ? menu->actions() : QList<QAction*>();
            item = 0;
        } else {
            ASSERT_LT(item, inMenu.size());
            action = inMenu[item++];
            EXPECT_EQ(action->isSeparator(), e.kind == Kind::Separator);
            EXPECT_EQ(action->menu(), nullptr);
        }
        EXPECT_EQ(action->objectName(), QLatin1String(e.name));
        EXPECT_EQ(action->text(), QString::fromUtf8(e.caption));
        // The shortcuts text is dereferenced to see whether it is empty, so an entry without keys
        // must hold an empty string and not a null pointer. One text may list several keys.
        const QList<QKeySequence> keys =
            *e.shortcuts ? QKeySequence::listFromString(QLatin1String(e.shortcuts))
                         : QList<QKeySequence>();
        EXPECT_EQ(action->shortcuts(), keys);
        EXPECT_EQ(action->isCheckable(), e.checkable);
        EXPECT_EQ(action->isChecked(), e.checked);
        EXPECT_EQ(action->isVisible(), e.visible);
        EXPECT_EQ(action->isEnabled(), e.enabled && e.visible);  // Qt disables what it hides
    }
    // Entries missing from the table show up here: items left over in the last menu, or actions
    // left over on the bar.
    EXPECT_EQ(item, inMenu.size());
    EXPECT_EQ(onBar, bar.size());
    // The table is UTF-8: a caption beyond ASCII shows as written.
    EXPECT_EQ(main->findChild<QAction*>(QStringLiteral("Rotate1"))->text(),
              QStringLiteral(u"Rotate 90\u00B0 clockwise"));
}

// What running one command leaves for a test to see.
struct Mark {
    std::function<void()> prepare;  // sets up what the command's mark shows against
    std::function<bool()> left;     // whether the command ran
    std::function<void()> tidy;     // closes what the command opened
};

// Marks of the window's commands, one per menu item with a handler; the toolbar shares some.
QByteArray PatternedScreen();

// Adds to the window fixture the means to tell that a command ran. Each helper below returns a
// Mark whose closures hold this fixture, so a Mark must not outlive the test that made it.
class CommandTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // Desktop URL handlers belong to the whole process, not to the window. With this one in
        // place, opening a file URL lands in the catcher, where a test can count it, and starts no
        // browser.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    }
    void TearDown() override {
        // The handler must go before the catcher, a member of this object, is destroyed; otherwise
        // Qt would keep pointing at it in later tests.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        MainWindowTest::TearDown();
    }
    // A question, answered Cancel.
    Mark asks(const char* caption) {
        // The Cancel answer is queued before the command runs, so that a command such as Exit
        // leaves the window open for the entries after it.
        return {[this] {
                    fake.okCancelAnswers.push_back(false);
                    count = fake.captionsSeen.size();
                },
                [this, caption] {
                    // Exactly one new question must have come, under this caption. A command that
                    // asks twice fails, as does one that asks something else.
                    return fake.captionsSeen.size() == count + 1 &&
                           fake.captionsSeen.last() == QLatin1String(caption);
                },
                {}};
    }
    // A file dialog, cancelled.
    Mark asksForAFile(std::function<bool(const QString& filter)> filterIs) {
        // No answer is queued, which the fake dialog takes as a cancel. The filter it was given
        // tells a load from a save or an import.
        return {[this] { count = fake.filtersSeen.size(); },
                [this, filterIs] {
                    return fake.filtersSeen.size() == count + 1 &&
                           filterIs(fake.filtersSeen.last());
                },
                {}};
    }
    // The window is hidden first, so that one already open cannot pass for one the command opened,
    // and hidden again afterwards so that it does not stay over the next command.
    Mark shows(QWidget* window) {
        return {[window] { window->hide(); }, [window] { return window->isVisible(); },
                [window] { window->hide(); }};
    }
    // Any difference from the value before counts, which suits both a switch read as 0 or 1 and a
    // growing counter. Nothing is put back: a switch flipped here, such as the grid, stays flipped
    // for the entries after it.
    Mark changes(std::function<qsizetype()> state) {
        return {[this, state] { count = state(); }, [this, state] { return state() != count; }, {}};
    }
    // The editor is first put into some other mode, or the mark would be there before the command
    // ran: Giga for every target but Giga itself, for which Ifli is used.
    Mark switchesTo(qm::EditMode mode) {
        return {[this, mode] {
                    editor->SetEditMode(mode == qm::EditMode::Giga ? qm::EditMode::Ifli
                                                                   : qm::EditMode::Giga);
                },
                [this, mode] { return SpaceOf(editor).Mode == mode; },
                {}};
    }
    // Three new documents with different inks and then one Undo leave a step to take in either
    // direction, so one preparation serves both Undo (by = -1) and Redo (by = +1).
    Mark stepsUndo(int by) {
        return {[this] {
                    for (int ink : {2, 4, 6}) {
                        NormalDoc(editor).Pens[0].Ink = ink;
                        editor->NewDocument(true);
                        editor->TakeSnapshot();
                    }
                    editor->Undo();
                    // The count is read after the Undo, so the steps made during preparation do
                    // not enter the comparison.
                    count = editor->UndoCount();
                },
                [this, by] { return editor->UndoCount() == count + by; },
                {}};
    }
    // The Normal screen's autosave file, made here, becomes the document; undone afterwards, so
    // that the commands after it find no unsaved work to ask about.
    Mark recovers() {
        return {[this] {
                    editor->SetEditMode(qm::EditMode::Normal);
                    writeFile(path("autosave.scr"), PatternedScreen());
                },
                [this] {
                    // The 6912 bytes are the whole screen, 6144 of bitmap and 768 of attributes,
                    // so a partly loaded picture does not count as recovered.
                    return std::memcmp(&NormalDoc(editor).Image.Screen1, PatternedScreen().constData(),
                                       6912) == 0;
                },
                [this] { editor->Undo(); }};
    }
    // The menu is looked up when the Mark is built, not when the command runs, so the window must
    // already exist by then.
    Mark popsUp(const char* popup) {
        QMenu* menu = main->findChild<QMenu*>(QLatin1String(popup));
        return {{}, [menu] { return menu->isVisible(); }, [menu] { menu->hide(); }};
    }

    // Runs the command and checks that it left its mark.
    void expectReached(const char* what, const std::function<void()>& run, const Mark& mark) {
        // The name goes into each failure message below, which would otherwise not tell which row
        // of a table failed.
        SCOPED_TRACE(what);
        if (mark.prepare) mark.prepare();
        // Without this check a mark left by an earlier command would pass for this one's work. The
        // assertion returns from this helper only, so the caller's loop goes on with the next
        // command, and the tidying is skipped.
        ASSERT_FALSE(mark.left()) << "marked before it ran";
        run();
        EXPECT_TRUE(mark.left());
        if (mark.tidy) mark.tidy();
    }

    // The one number shared by the marks above: prepare stores it and left compares with it. A
    // mark must therefore be checked before another is prepared, as expectReached does.
    qsizetype count = 0;
    UrlCatcher catcher;
};

// Each menu item's handler runs when the item is chosen. (Select's is a placeholder that does
// nothing to see.)
TEST_F(CommandTest, ChoosingAMenuItemRunsItsHandler) {
    const auto loadFilter = [this](const QString& f) { return f == editor->LoadFilter(); };
    // The marks are all built before the first command runs and read the state later, when called.
    // The order matters: Save1 asks for a file only while the document has none of its own, which
    // holds here because the load before it is cancelled.
    const std::pair<const char*, Mark> items[] = {
        {"New1", asks("New file")},
        {"Loadscreen1", asksForAFile(loadFilter)},
        {"Save1",
         asksForAFile([this](const QString& f) { return f == editor->SaveFilter(); })},
        {"Savescreen1",
         asksForAFile([this](const QString& f) { return f == editor->SaveFilter(); })},
        {"RecoverAutosave1", recovers()},
        {"Convert1",
         asksForAFile([](const QString& f) { return f == ImportDialog::OpenFilter(); })},
        {"Export1", shows(windows.Export)},
        {"Exit1", asks("Exit...")},
        {"Normalscreen1", switchesTo(qm::EditMode::Normal)},
        {"GigaScreen1", switchesTo(qm::EditMode::Giga)},
        {"FlashColor1", switchesTo(qm::EditMode::Flash)},
        {"IFLI1", switchesTo(qm::EditMode::Ifli)},
        {"Fullscreenedit1", changes([this] { return main->windowOptions().FullscreenEdit; })},
        {"Grid1", changes([this] { return SpaceOf(editor).Grid != 0; })},
        {"Clearscreen1", asks("Clear screen")},
        {"Colorsettings1", shows(windows.Settings)},
        {"Preview1", shows(windows.Preview)},
        {"Previewfiltering1", changes([this] { return main->windowOptions().PreviewFiltering; })},
        {"Previewfullscreen1", changes([this] { return main->windowOptions().PreviewFullscreen; })},
        {"Autosave1", changes([this] { return SpaceOf(editor).Autosave != 0; })},
        {"UC1", changes([this] { return NormalDoc(editor).UndoCount(); })},
        {"Chunking4x41", changes([this] { return NormalDoc(editor).UndoCount(); })},
        {"Magnify2", popsUp("PopupMenu1")},
        {"StatusBar2", changes([this] { return main->statusBar()->isHidden(); })},
        {"PreviewScreen1", changes([this] { return control("Panel1")->isHidden(); })},
        {"Undo1", stepsUndo(-1)},
        {"Redo1", stepsUndo(+1)},
        {"Help2", changes([this] { return catcher.seen.size(); })},
        {"About1", shows(windows.About)},
    };
    const std::span<const MenuEntry> table = MenuTable();
    for (const auto& [name, mark] : items) {
        // Names are compared by their text, since equal names in the two tables need not share an
        // address.
        const auto entry = std::find_if(
            table.begin(), table.end(),
            [name = name](const MenuEntry& e) { return std::strcmp(e.name, name) == 0; });
        ASSERT_NE(entry, table.end()) << name;
        // The table's own entry must carry a handler too. Triggering the action below shows that
        // it is connected.
        EXPECT_NE(entry->handler, nullptr) << name;
        expectReached(
            name, [this, name = name] { action(name)->trigger(); }, mark);
    }
}

// The toolbar's buttons, in their order, run the commands of their menu items.
TEST_F(CommandTest, ToolbarButtonsRunTheirCommands) {
    // The hint is the tool tip expected on the button. The rows run from left to right, which the
    // loop checks along with the commands.
    const struct {
        const char* name;
        const char* hint;
        Mark mark;
    } buttons[] = {
        {"BitBtn8", "New file", asks("New file")},
        {"SpeedButton1", "Load file",
         asksForAFile([this](const QString& f) { return f == editor->LoadFilter(); })},
        {"SpeedButton2", "Save file",
         asksForAFile([this](const QString& f) { return f == editor->SaveFilter(); })},
        {"SpeedButton3", "Undo", stepsUndo(-1)},
        {"SpeedButton4", "Redo", stepsUndo(+1)},
        {"SpeedButton5", "Fullscreen edit",
         changes([this] { return main->windowOptions().FullscreenEdit; })},
        {"SpeedButton6", "Grid", changes([this] { return SpaceOf(editor).Grid != 0; })},
        {"SpeedButton7", "Magnify", popsUp("PopupMenu1")},
    };
    // Starting at -1 lets the first button stand at x = 0. Each later one must lie strictly to the
    // right of the one before.
    int lastX = -1;
    for (const auto& b : buttons) {
        auto* button = control<QToolButton>(b.name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->toolTip(), QString::fromLatin1(b.hint)) << b.name;
        EXPECT_GT(button->x(), lastX) << b.name;
        lastX = button->x();
        expectReached(
            b.name, [button] { button->click(); }, b.mark);
    }
    // These two buttons are not in the table: their look and state at start are checked, but no
    // command is run through them.
    EXPECT_EQ(control<QPushButton>("BitBtn1")->text(), QStringLiteral("A"));
    EXPECT_TRUE(control<QPushButton>("BitBtn1")->font().bold());
    EXPECT_TRUE(control<QPushButton>("BitBtn1")->font().underline());
    EXPECT_FALSE(control<QPushButton>("BitBtn2")->isEnabled());
}

// The File and Help keys every desktop program has, pressed while a control of the panels has
// the focus.
TEST_F(CommandTest, FileAndHelpKeysRunTheirCommands) {
    // One filter check serves both save keys. With no file behind the document yet, Ctrl+S has to
    // ask just as Ctrl+Shift+S does.
    const auto saveFilter = [this](const QString& f) { return f == editor->SaveFilter(); };
    const struct {
        QKeyCombination keys;
        Mark mark;
    } cases[] = {
        {Qt::CTRL | Qt::Key_N, asks("New file")},
        {Qt::CTRL | Qt::Key_O,
         asksForAFile([this](const QString& f) { return f == editor->LoadFilter(); })},
        {Qt::CTRL | Qt::Key_S, asksForAFile(saveFilter)},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_S, asksForAFile(saveFilter)},
        {Qt::CTRL | Qt::Key_I,
         asksForAFile([](const QString& f) { return f == ImportDialog::OpenFilter(); })},
        {Qt::CTRL | Qt::Key_E, shows(windows.Export)},
        {Qt::Key_F1, changes([this] { return catcher.seen.size(); })},
    };
    // Shortcuts are delivered to the active window, so key presses sent before activation could be
    // lost and the test would fail by timing alone.
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    auto* focus = control<QPushButton>("Button10");
    for (const auto& c : cases) {
        // The focus is set anew for each key, because a window opened by the key before, such as
        // the export dialog, may have taken it.
        focus->setFocus();
        expectReached(
            qPrintable(QKeySequence(c.keys).toString()),
            [&] { QTest::keyClick(focus, c.keys.key(), c.keys.keyboardModifiers()); }, c.mark);
    }
}

// No key is given to two commands: the menu's keys and the drawing tools' letters together.
TEST_F(MainWindowTest, NoKeyRunsTwoCommands) {
    // Keys are collected as text, so that those of actions and those of QShortcut objects can be
    // compared in one list.
    QStringList keys;
    for (const QAction* a : main->findChildren<QAction*>())
        for (const QKeySequence& k : a->shortcuts()) keys << k.toString();
    for (const QShortcut* s : main->findChildren<QShortcut*>()) keys << s->key().toString();
    // Guards against an empty success: if the search found no keys at all, the comparison below
    // would hold for two empty lists. The names cover both menu keys and tool letters.
    for (const char* expected : {"Ctrl+N", "Ctrl+O", "Ctrl+S", "Ctrl+Shift+S", "Ctrl+I", "Ctrl+E",
                                 "F1", "Ctrl+Z", "Ctrl+A", "B", "Shift+R"})
        EXPECT_TRUE(keys.contains(QLatin1String(expected))) << expected;
    // A repeated key makes the two lists differ: B, F1, B becomes B, B, F1 against B, F1. The
    // sorting does not alter the verdict; it puts repeats side by side in the failure message.
    QStringList once = keys;
    once.removeDuplicates();
    std::sort(keys.begin(), keys.end());
    std::sort(once.begin(), once.end());
    EXPECT_EQ(keys, once);
}

TEST_F(MainWindowTest, ModeMenuShowsTheModesPanelAndKeepsEachModesPen) {
    // Set while Normal is the current mode and read again at the end, after the trip through the
    // two other modes.
    NormalDoc(editor).Pens[0].Ink = 3;
    struct Step {
        const char* item;
        const char* panel;
        qm::EditMode mode;
        const char* document;
    };
    // The last step returns to Normal, so that the pen is checked after switching back and not
    // merely while another mode is shown.
    const Step steps[] = {
        {"GigaScreen1", "ScrollBox3", qm::EditMode::Giga, "ZX Spectrum GigaScreen file"},
        {"IFLI1", "ScrollBox5", qm::EditMode::Ifli, "ZX Spectrum IFLI screen file"},
        {"Normalscreen1", "ScrollBox2", qm::EditMode::Normal, "ZX Spectrum screen file"}};
    for (const Step& s : steps) {
        action(s.item)->trigger();
        EXPECT_EQ(SpaceOf(editor).Mode, s.mode);
        EXPECT_TRUE(action(s.item)->isChecked());
        // Checks the four panels each time, so a panel left open from the mode before is caught as
        // well as one that fails to appear.
        for (const char* panel : {"ScrollBox2", "ScrollBox3", "ScrollBox4", "ScrollBox5"})
            EXPECT_EQ(control(panel)->isHidden(), std::strcmp(panel, s.panel) != 0) << panel;
        EXPECT_EQ(status(0), QString::fromLatin1(s.document));
    }
    EXPECT_EQ(NormalDoc(editor).Pens[0].Ink, 3);
}

// A work folder that is not there holds no palette.dat: the window opens with the default one.
TEST(MainWindowStartTest, OpensOverAWorkFolderThatIsNotThere) {
    // The fixture insists on a valid folder, so this test builds the same parts by hand. Locals
    // are destroyed in reverse order, which makes the window go first, then the editor it works
    // on, then the prompts.
    FakePrompts fake;
    ScopedPrompts scoped(fake);
    qm::Editor editor("/nonexistent-dir");
    AppWindows windows = CreateWindows(editor);
    std::unique_ptr<MainWindow> main(windows.Window);
    main->start();
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(main->windowTitle(), QStringLiteral("ZX Spectrum screen file[*] - Quillmark"));
    EXPECT_EQ(SpaceOf(editor).Palette.Entries, qm::DefaultPalette().Entries);
    // Falling back to the default palette must be silent: an absent file is no reason for an error
    // box.
    EXPECT_TRUE(fake.errorsSeen.isEmpty());
}

// ---- File commands ----

// A screen whose cell (c, r) has the attribute (c + r) & 0x7F and whose rows are half ink.
QByteArray PatternedScreen() {
    // The size of a screen file: 256 * 192 / 8 = 6144 bitmap bytes, then 32 * 24 = 768 attribute
    // bytes, one for each cell of 8 by 8 pixels.
    QByteArray bytes(6912, '\0');
    // 0xF0 is 11110000 in binary: the left four pixels of each byte are ink and the right four
    // paper.
    for (int i = 0; i < 6144; ++i) bytes[i] = static_cast<char>(0xF0);
    // Cell 69, for example, lies in column 69 % 32 = 5 and row 69 / 32 = 2, so its attribute is 7.
    // The largest sum is 31 + 23 = 54, below 0x40, so no cell is bright or flashing.
    for (int cell = 0; cell < 768; ++cell)
        bytes[6144 + cell] = static_cast<char>(((cell % 32) + (cell / 32)) & 0x7F);
    return bytes;
}

TEST_F(MainWindowTest, LoadScreenShowsTheFileInBothViewsAndItsNameInTheStatusBar) {
    const QString file = path("picture.scr");
    writeFile(file, PatternedScreen());
    fake.openAnswers.push_back(file);
    action("Loadscreen1")->trigger();

    EXPECT_EQ(fake.filtersSeen, QStringList({editor->LoadFilter()}));
    EXPECT_TRUE(fake.filtersSeen[0].contains(QLatin1String("*.tap;")));
    EXPECT_TRUE(fake.errorsSeen.isEmpty());
    // The document holds the screen in the same byte order as the file, so the two can be compared
    // directly.
    EXPECT_EQ(std::memcmp(&NormalDoc(editor).Image.Screen1, PatternedScreen().constData(), 6912), 0);
    EXPECT_EQ(status(0), file);
    // Cell (5, 2) has attribute 7: ink 7 (left half of each byte), paper 0, no bright.
    const QImage edit = shown(control("Image2"));
    const QImage preview = shown(control("Image1"));
    const QRgb ink = rgbOf(SpaceOf(editor).Palette.PaletteColour(7));
    const QRgb paper = rgbOf(SpaceOf(editor).Palette.PaletteColour(0));
    // The edit view is enlarged eight times. Pixel 1 of the cell is in the ink half: x = (40 + 1)
    // * 8 + 3 = 331 and y = 16 * 8 + 3 = 131, where the 3 puts the sample inside the enlarged
    // pixel and off its edge.
    EXPECT_EQ(edit.pixel((5 * 8 + 1) * 8 + 3, (2 * 8) * 8 + 3), ink);
    EXPECT_EQ(edit.pixel((5 * 8 + 5) * 8 + 3, (2 * 8) * 8 + 3), paper);
    // The preview is drawn one to one, so the same two pixels are at (41, 16) and (45, 16).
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
    const QString copy = dir.filePath(QString::fromUtf8("картинка ü копия.scr"));
    fake.saveAnswers.push_back(copy);
    action("Savescreen1")->trigger();
    // Save as proposes the name of the loaded file, which shows that the name also survives the
    // way back out to the dialog.
    EXPECT_EQ(fake.presetsSeen, QStringList({file}));
    EXPECT_EQ(readFile(copy), PatternedScreen());
}

// A picture read from a tape is offered for saving as the screen file beside it, so that
// Enter does not put it into the tape; the status bar still names the tape.
TEST_F(MainWindowTest, SaveOffersTheScreenFileBesideATape) {
    const qm::test::Bytes tape = qm::test::Tap({qm::test::ScreenBlock(qm::test::RandomScreen(5))});
    const QString file = dir.filePath(QStringLiteral("game.tap"));
    writeFile(file, QByteArray(reinterpret_cast<const char*>(tape.data()),
                               static_cast<qsizetype>(tape.size())));
    fake.openAnswers.push_back(file);
    action("Loadscreen1")->trigger();
    ASSERT_TRUE(fake.errorsSeen.isEmpty()) << fake.errorsSeen.join(' ').toStdString();
    action("Save1")->trigger();  // cancelled: no answer
    // Save asks here although a file was loaded, because the tape does not count as the document's
    // own file. Only the extension of the proposed name differs from it.
    EXPECT_EQ(fake.presetsSeen, QStringList({dir.filePath(QStringLiteral("game.scr"))}));
    EXPECT_EQ(status(0), file);
}

TEST_F(MainWindowTest, FailedLoadNamesFileAndReasonAndKeepsThePicture) {
    const struct {
        const char* name;
        QByteArray bytes;  // empty: no file at all
    } cases[] = {{"short.scr", QByteArray(100, '\x55')}, {"missing.scr", QByteArray()}};
    for (const auto& c : cases) {
        const QString file = path(c.name);
        // The missing.scr case skips this, so its path names a file that does not exist. The other
        // case has 100 bytes where a screen needs 6912.
        if (!c.bytes.isEmpty()) writeFile(file, c.bytes);
        const qm::ScreenImage before = NormalDoc(editor).Image.Screen1;
        const QImage shownBefore = shown(control("Image1"));
        // Cleared for each case, so that the count below covers this load alone.
        fake.errorsSeen.clear();
        fake.openAnswers.push_back(file);
        action("Loadscreen1")->trigger();

        ASSERT_EQ(fake.errorsSeen.size(), 1) << c.name;
        EXPECT_TRUE(fake.errorsSeen[0].contains(file)) << fake.errorsSeen[0].toStdString();
        // The message must be more than two characters longer than the path, so the path with a
        // little punctuation around it does not pass as a reason.
        EXPECT_GT(fake.errorsSeen[0].size(), file.size() + 2) << "no reason given";
        EXPECT_EQ(std::memcmp(&NormalDoc(editor).Image.Screen1, &before, sizeof before), 0) << c.name;
        EXPECT_EQ(shown(control("Image1")), shownBefore) << c.name;
        EXPECT_EQ(status(0), QStringLiteral("ZX Spectrum screen file")) << c.name;
    }
}

TEST_F(MainWindowTest, CancelledLoadAndSaveChangeNothing) {
    // A picture unlike a fresh document, so that a cancelled command which cleared the screen
    // would be noticed.
    NormalDoc(editor).Image.Screen1.Attributes.fill(0x2D);
    const qm::ScreenImage before = NormalDoc(editor).Image.Screen1;
    action("Loadscreen1")->trigger();
    action("Save1")->trigger();
    // Two recorded filters show that both commands got as far as their dialogs. Without this the
    // test would also pass if neither had done anything.
    EXPECT_EQ(fake.filtersSeen.size(), 2);
    EXPECT_TRUE(fake.errorsSeen.isEmpty());
    EXPECT_EQ(std::memcmp(&NormalDoc(editor).Image.Screen1, &before, sizeof before), 0);
    EXPECT_EQ(status(0), QStringLiteral("ZX Spectrum screen file"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

TEST_F(MainWindowTest, SaveOffersTheDocumentNameAndWritesTheScreen) {
    // A confirmed New fills the screen with the pen's colours, so the ink chosen here becomes an
    // attribute that can be found in the saved file.
    NormalDoc(editor).Pens[0].Ink = 2;
    fake.okCancelAnswers.push_back(true);
    action("New1")->trigger();
    const QString file = path("out.scr");
    fake.saveAnswers.push_back(file);
    action("Save1")->trigger();

    EXPECT_EQ(fake.presetsSeen, QStringList({"ZX Spectrum screen file"}));
    EXPECT_EQ(fake.filtersSeen,
              QStringList({"ZX Spectrum screen file (*.scr)|*.scr|ZX Spectrum tape (*.tap)|*.tap|"
                           "TR-DOS disk image (*.trd)|*.trd|SCL file (*.scl)|*.scl|"
                           "Hobeta file (*.$c)|*.$c"}));
    const QByteArray written = readFile(file);
    ASSERT_EQ(written.size(), 6912);
    // Offset 6144 is the first attribute byte, just past the bitmap. Ink 2 on paper 0 without
    // bright gives 0 * 8 + 2 = 2.
    EXPECT_EQ(written[6144], '\x02');
    EXPECT_EQ(status(0), file);

    // A folder that is not there: the box names the file, the old document name stays shown.
    const QString bad = path("no-such-folder/out.scr");
    fake.saveAnswers.push_back(bad);
    // Save as is used because Save would now write to the document's own file without asking, and
    // the bad path would not be reached.
    action("Savescreen1")->trigger();
    ASSERT_EQ(fake.errorsSeen.size(), 1);
    EXPECT_TRUE(fake.errorsSeen[0].contains(bad));
    EXPECT_EQ(fake.presetsSeen.last(), file);
}

// Save writes to the document's own file without asking once it has one; Save as always asks.
TEST_F(MainWindowTest, SaveWritesToTheDocumentsFileAndSaveAsAsks) {
    const QString file = path("own.scr");
    fake.saveAnswers.push_back(file);
    action("Save1")->trigger();
    ASSERT_EQ(fake.presetsSeen.size(), 1);
    NormalDoc(editor).Image.Screen1.Bitmap.fill(0xAA);
    NormalDoc(editor).Image.Screen1.Attributes.fill(0x15);
    UnpackMode(editor, qm::EditMode::Normal);
    action("Save1")->trigger();
    // The number of proposals is still 1, so this save opened no dialog, and the new attribute in
    // the file shows that it did write.
    EXPECT_EQ(fake.presetsSeen.size(), 1);
    EXPECT_EQ(readFile(file)[6144], '\x15');
    action("Savescreen1")->trigger();  // cancelled
    EXPECT_EQ(fake.presetsSeen, QStringList({"ZX Spectrum screen file", file}));
    EXPECT_TRUE(fake.errorsSeen.isEmpty());
}

// A name typed without an extension gets the one of the kind chosen in the dialog; the dialog
// asked about the name as typed, so the completed name is asked about when it is there.
TEST_F(MainWindowTest, SaveAddsTheChosenKindsExtensionToANameWithout) {
    // The rows build on one another: the first creates saved.scr, which the third declines to
    // replace and the fourth replaces. The last has a dot in its folder name, which must not be
    // taken for an extension of the file.
    const struct {
        const char* typed;
        int filter;
        std::deque<bool> replace;  // the answers to "... already exists"
        const char* written;       // nothing when kept
    } cases[] = {
        {"saved", 0, {}, "saved.scr"},
        {"saved", 1, {}, "saved.tap"},
        {"saved", 0, {false}, nullptr},
        {"saved", 0, {true}, "saved.scr"},
        {"saved.scr", 0, {}, "saved.scr"},  // typed whole: the dialog asked
        {"v1.0/pic", 0, {}, "v1.0/pic.scr"},
    };
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("v1.0")));
    // Raised before each use, giving 0x41, 0x42 and so on up to 0x46, so the file written by one
    // case cannot be mistaken for that of another.
    char attribute = 0x40;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " " + std::to_string(c.filter));
        const qsizetype asked = fake.questionsSeen.size();
        // When the answer is to keep the file, the target is the existing saved.scr, whose bytes
        // must then be the same before and after.
        const QString target = path(c.written ? c.written : "saved.scr");
        const QByteArray before = readFile(target);
        NormalDoc(editor).Image.Screen1.Bitmap.fill(0xAA);  // ink and paper in every cell
        NormalDoc(editor).Image.Screen1.Attributes.fill(static_cast<std::uint8_t>(++attribute));
        UnpackMode(editor, qm::EditMode::Normal);
        fake.saveAnswers.push_back(path(c.typed));
        fake.filterAnswers.push_back(c.filter);
        // Assigned and not appended, so no answer left from the case before can be used in this
        // one.
        fake.yesNoAnswers = c.replace;
        action("Savescreen1")->trigger();
        EXPECT_EQ(fake.questionsSeen.size(), asked + static_cast<qsizetype>(c.replace.size()));
        if (!c.replace.empty()) {
            EXPECT_EQ(fake.questionsSeen.last(),
                      QStringLiteral("saved.scr already exists. Replace it?"));
        }
        // The name as typed must not be created beside the completed one.
        EXPECT_FALSE(QFile::exists(path("saved")));
        if (c.written) {
            EXPECT_EQ(status(0), target);
            // Searched for anywhere in the file, because a tape does not hold the attributes at
            // the same offset as a plain screen file.
            EXPECT_TRUE(readFile(target).contains(attribute));
        } else {
            EXPECT_EQ(readFile(target), before);
        }
    }
    EXPECT_TRUE(fake.errorsSeen.isEmpty()) << fake.errorsSeen.join(' ').toStdString();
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
    NormalDoc(editor).Pens[0].Ink = 2;
    NormalDoc(editor).Pens[0].Paper = 5;
    NormalDoc(editor).Pens[0].Bright = 1;
    // Read from a file, so that no unsaved work turns New's question into another.
    QByteArray picture(6144, '\0');
    picture.append(QByteArray(768, '\x11'));
    const QString file = path("cells.scr");
    writeFile(file, picture);
    // The file is loaded again for each case, since an accepted command has replaced the picture
    // and the next case needs the 0x11 cells back.
    for (const Case& c : cases) {
        fake.openAnswers.push_back(file);
        action("Loadscreen1")->trigger();
        // Cleared after the load, so that only the question of the item under test is compared.
        fake.captionsSeen.clear();
        fake.okCancelAnswers.push_back(c.ok);
        action(c.item)->trigger();
        EXPECT_EQ(fake.captionsSeen, QStringList({QString::fromLatin1(c.caption)})) << c.item;
        // The pen set above gives bright 0x40 + paper 5 * 8 + ink 2 = 0x6A. After a Cancel the
        // cell keeps the 0x11 from the file.
        EXPECT_EQ(NormalDoc(editor).Image.Screen1.Attributes[100], c.ok ? 0x6A : 0x11) << c.item << c.ok;
        if (c.ok) {  // the views show the new paper at once
            // The cleared bitmap shows paper alone, and bright colours follow the eight normal
            // ones in the palette, so bright paper 5 is entry 13.
            EXPECT_EQ(shown(control("Image1")).pixel(3, 3),
                      rgbOf(SpaceOf(editor).Palette.PaletteColour(8 + 5)));
        }
    }
}

TEST_F(MainWindowTest, ClosingAsksAndCancelKeepsTheWindow) {
    fake.okCancelAnswers.push_back(false);
    // close() returns false when the window refuses. The menu's Exit below goes through with an
    // OK, so both ways out are covered.
    EXPECT_FALSE(main->close());
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(fake.captionsSeen, QStringList({"Exit..."}));
    fake.okCancelAnswers.push_back(true);
    action("Exit1")->trigger();
    EXPECT_FALSE(main->isVisible());
}

TEST_F(MainWindowTest, AutosaveItemSwitchesTheEditorsAutosave) {
    // Autosave is on at start, so the first trigger turns it off and the second brings it back.
    action("Autosave1")->trigger();
    EXPECT_EQ(SpaceOf(editor).Autosave, 0);
    EXPECT_FALSE(action("Autosave1")->isChecked());
    action("Autosave1")->trigger();
    EXPECT_EQ(SpaceOf(editor).Autosave, 1);
    EXPECT_TRUE(action("Autosave1")->isChecked());
}

TEST_F(MainWindowTest, PreviewOptionsFlipTheirSettingAndTick) {
    const struct {
        const char* item;
        // A pointer to the member lets one loop check both settings against their menu items.
        bool WindowOptions::*setting;
    } options[] = {{"Previewfiltering1", &WindowOptions::PreviewFiltering},
                   {"Previewfullscreen1", &WindowOptions::PreviewFullscreen}};
    for (const auto& o : options) {
        // Both options start switched on, so the first trigger must give false and the second
        // true.
        for (bool expected : {false, true}) {
            action(o.item)->trigger();
            EXPECT_EQ(main->windowOptions().*o.setting, expected) << o.item;
            EXPECT_EQ(action(o.item)->isChecked(), expected) << o.item;
        }
        // The ticks follow the setting whenever the window ticks its menus anew.
        action(o.item)->trigger();
        // Any command that makes the window tick its menus again would do; the grid is used for
        // that. The option is off at this moment, so a tick that came from a fixed default would
        // reappear.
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
    // Compared with the editor's own setting and not with a fixed value, so the check does not
    // depend on how often the grid was flipped above.
    EXPECT_EQ(action("Grid1")->isChecked(), SpaceOf(editor).Grid == 1);
}

// ---- Undo and redo keys ----

TEST_F(MainWindowTest, UndoAndRedoKeysWorkWhicheverControlHasTheFocus) {
    // Two undo steps, New being one: attributes 2, then 4.
    for (int ink : {2, 4}) {
        // With paper 0 and no bright, the ink number is the whole attribute, so each document can
        // be recognised by its first attribute.
        NormalDoc(editor).Pens[0].Ink = ink;
        editor->NewDocument(true);
    }
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    auto* focus = control<QPushButton>("Button10");
    focus->setFocus();

    struct Step {
        QKeyCombination keys;
        int attribute;
    };
    // Undo comes before each of the three redo keys, so there is a step to redo every time, and
    // the attribute changes with each press. A key that does nothing is caught at once.
    const Step steps[] = {{Qt::CTRL | Qt::Key_Z, 2}, {Qt::CTRL | Qt::Key_A, 4},
                          {Qt::CTRL | Qt::Key_Z, 2}, {Qt::CTRL | Qt::Key_Y, 4},
                          {Qt::CTRL | Qt::Key_Z, 2}, {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, 4}};
    for (const Step& s : steps) {
        QTest::keyClick(focus, s.keys.key(), s.keys.keyboardModifiers());
        EXPECT_EQ(NormalDoc(editor).Image.Screen1.Attributes[0], s.attribute)
            << QKeySequence(s.keys).toString().toStdString();
    }
    // The bitmap of a new document is blank, so the preview shows paper colour 0 and not ink 4.
    EXPECT_EQ(shown(control("Image1")).pixel(0, 0), rgbOf(SpaceOf(editor).Palette.PaletteColour(0)));
}

// ---- Help and About ----

// The build puts help.htm beside the programs, so Help finds it when they run from the build
// folder.
TEST_F(MainWindowTest, HelpOpensThePageBesideTheProgram) {
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    action("Help2")->trigger();
    // Removed before the assertion, which may leave the test early: the catcher is a local, and
    // the handler must not outlive it.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    ASSERT_EQ(catcher.seen.size(), 1);
    const QFileInfo opened(catcher.seen[0].toLocalFile());
    EXPECT_TRUE(opened.isFile());
    EXPECT_EQ(opened.absoluteFilePath(),
              QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("help.htm"));
    EXPECT_TRUE(fake.errorsSeen.isEmpty());
    EXPECT_TRUE(main->isVisible());
}

TEST_F(MainWindowTest, AboutOpensOneModelessWindow) {
    action("About1")->trigger();
    // Chosen twice on purpose: the second time must show the same window again and not make
    // another, as the count of AboutDialog children confirms.
    action("About1")->trigger();
    EXPECT_TRUE(windows.About->isVisible());
    EXPECT_FALSE(windows.About->isModal());
    EXPECT_EQ(main->findChildren<AboutDialog*>().size(), 1);
    EXPECT_EQ(windows.About->windowTitle(), QStringLiteral("About..."));
    QStringList texts;
    for (QLabel* l : windows.About->findChildren<QLabel*>()) texts << l->text();
    EXPECT_TRUE(texts.contains("The Quillmark developers"));
    EXPECT_TRUE(texts.contains("Quillmark"));

    UrlCatcher catcher;
    // Each scheme needs its own handler. The catcher keeps the order of the clicks, so Label2 must
    // give the mail link and Label4 the web link.
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &catcher, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    for (const char* link : {"Label2", "Label4"})
        QTest::mouseClick(windows.About->findChild<QLabel*>(link), Qt::LeftButton);
    // Both are removed before the assertion on the count, so that an early return does not leave
    // Qt with a pointer to the destroyed catcher.
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    ASSERT_EQ(catcher.seen.size(), 2);
    EXPECT_EQ(catcher.seen[0].scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(catcher.seen[1].scheme(), QStringLiteral("https"));
}

}  // namespace
