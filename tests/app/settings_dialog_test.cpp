/*
 * Drives the palette dialog through simulated clicks and checks the editor's palette, the painted
 * pixels and palette.dat. A click on a swatch asks the fake prompts for a colour, so the answer
 * has to be queued before the click; the choice goes into the editor's palette at once and shows
 * in the dialog and the main window. OK then saves the palette to the work folder, while the ways
 * of cancelling put back the one from the opening. The two start tests build their own editor and
 * window instead of using the fixture, because palette.dat must be in the folder before the editor
 * is made.
 */
#include "app/settings/settings_dialog.h"

#include <QPushButton>
#include <QTest>
#include <functional>

#include "picture_io/qt_colour.h"

#include "main_window_fixture.h"
#include "editor_access.h"

using namespace qm::app;

namespace {

// The main window also has controls called Image1 and Image3, so a name alone is ambiguous:
// dialogControl() searches under the dialog, control() serves for the main window's own.
class SettingsTest : public MainWindowTest {
protected:
    // A missing name is recorded as a failure but null is still returned, since the ASSERT macros
    // cannot be used in a function that returns a value.
    QWidget* dialogControl(const char* name) {
        QWidget* w = windows.Settings->findChild<QWidget*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
};

TEST_F(SettingsTest, PickedColourChangesThePaletteSwatchesAndBothViews) {
    action("Colorsettings1")->trigger();
    EXPECT_TRUE(windows.Settings->isVisible());
    EXPECT_FALSE(windows.Settings->isModal());
    EXPECT_TRUE(windows.Settings->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(windows.Settings->size(), QSize(322, 150));

    // The whole start picture is paper 0, so palette entry 0 is every pixel's colour.
    fake.colourAnswers.push_back(QColor(10, 20, 30));
    QTest::mouseClick(dialogControl("Image1"), Qt::LeftButton, {}, QPoint(5, 5));
    // Palette entries hold red in the low byte and blue in the third: 10, 20, 30 are 0x0A, 0x14,
    // 0x1E, which gives 0x1E140A. The pixels below are compared as qRgb, which has red and blue
    // the other way round.
    EXPECT_EQ(SpaceOf(editor).Palette.Entries[0], 0x1E140Au);
    const QRgb picked = qRgb(10, 20, 30);
    EXPECT_EQ(shown(dialogControl("Image1")).pixel(5, 5), picked);
    EXPECT_EQ(shown(control("Image2")).pixel(100, 100), picked);
    EXPECT_EQ(shown(control("Image1")).pixel(100, 100), picked);
    EXPECT_EQ(shown(control("Image3")).pixel(5, 5), picked);

    // Cancelling the colour dialog changes nothing.
    QTest::mouseClick(dialogControl("Image9"), Qt::LeftButton, {}, QPoint(5, 5));
    // Swatch ImageN edits entry N - 1, so Image9 stands for entry 8. No answer is queued for this
    // click, which the fake takes as a cancel.
    EXPECT_EQ(SpaceOf(editor).Palette.Entries[8], qm::DefaultPalette().Entries[8]);

    QTest::mouseClick(dialogControl("Button2"), Qt::LeftButton);  // "Default"
    EXPECT_EQ(SpaceOf(editor).Palette.Entries, qm::DefaultPalette().Entries);
    EXPECT_EQ(shown(control("Image2")).pixel(100, 100), qRgb(0, 0, 0));
    EXPECT_TRUE(windows.Settings->isVisible());
}

TEST_F(SettingsTest, OkWritesPaletteFileAndCloses) {
    action("Colorsettings1")->trigger();
    fake.colourAnswers.push_back(QColor(0x12, 0x34, 0x56));
    QTest::mouseClick(dialogControl("Image4"), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(dialogControl("Button1"), Qt::LeftButton);
    EXPECT_FALSE(windows.Settings->isVisible());
    const QByteArray file = readFile(path("palette.dat"));
    // Sixteen entries of four bytes each.
    ASSERT_EQ(file.size(), 64);
    // Entry 3 starts at byte 3 * 4 = 12 and is stored as red, green, blue, zero. The explicit
    // length keeps the zero byte, at which a plain literal would end.
    EXPECT_EQ(file.mid(12, 4), QByteArray("\x12\x34\x56\x00", 4));
    // Byte 40 starts entry 10, which was not picked: the file holds the untouched entries too.
    EXPECT_EQ(file.mid(40, 4), QByteArray("\xBB\x00\x00\x00", 4));
    EXPECT_TRUE(fake.errorsSeen.isEmpty());
}

// The colour dialog opens at the colour of the swatch clicked, so that OK without a change keeps
// it: white for Bright white, what was picked for an entry picked before.
TEST_F(SettingsTest, ColourDialogOpensAtTheSwatchsColour) {
    action("Colorsettings1")->trigger();
    // Reads the palette when called, so it gives the entry's colour at that moment.
    const auto colourOf = [this](int entry) {
        return qm::picture_io::ToQColor(SpaceOf(editor).Palette.Entries[entry]);
    };
    const qm::TColor white = SpaceOf(editor).Palette.Entries[15];
    // One answer for each of the four clicks below, in order: the same white again, a cancel, a
    // new colour, a cancel.
    fake.colourAnswers = {colourOf(15), std::nullopt, QColor(0x12, 0x34, 0x56), std::nullopt};
    QTest::mouseClick(dialogControl("Image16"), Qt::LeftButton, {}, QPoint(5, 5));
    // White went out to a QColor and came back as an answer; the entry must survive that round
    // trip unchanged.
    EXPECT_EQ(SpaceOf(editor).Palette.Entries[15], white);
    QTest::mouseClick(dialogControl("Image3"), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(dialogControl("Image4"), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(dialogControl("Image4"), Qt::LeftButton, {}, QPoint(5, 5));
    // The two clicks on Image4 tell the cases apart: the first is offered the default entry 3, the
    // second the colour picked in between.
    const QList<QColor> offered = {QColor(Qt::white), qm::picture_io::ToQColor(
                                                          qm::DefaultPalette().Entries[2]),
                                   qm::picture_io::ToQColor(qm::DefaultPalette().Entries[3]),
                                   QColor(0x12, 0x34, 0x56)};
    EXPECT_EQ(fake.coloursOffered, offered);
}

// Cancel, Escape and the close box each close the dialog and put back the palette it opened
// with, in the views too; only OK writes palette.dat.
TEST_F(SettingsTest, CancelEscapeAndCloseRestoreThePaletteItOpenedWith) {
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"Cancel", [this] { QTest::mouseClick(dialogControl("Button3"), Qt::LeftButton); }},
        {"Escape", [this] { QTest::keyClick(windows.Settings, Qt::Key_Escape); }},
        {"close", [this] { EXPECT_TRUE(windows.Settings->close()); }},
    };
    // The rounds share one window, so each starts from whatever palette the round before put back.
    for (const auto& [name, cancel] : ways) {
        SCOPED_TRACE(name);
        const qm::PaletteTable before = SpaceOf(editor).Palette;
        const QImage viewBefore = shown(control("Image2"));
        action("Colorsettings1")->trigger();
        fake.colourAnswers.push_back(QColor(0x12, 0x34, 0x56));
        QTest::mouseClick(dialogControl("Image1"), Qt::LeftButton, {}, QPoint(5, 5));
        // Proves that the pick reached the view; without it, the comparison after the cancel could
        // pass although nothing had ever changed.
        ASSERT_NE(shown(control("Image2")), viewBefore);
        QTest::mouseClick(dialogControl("Button2"), Qt::LeftButton);  // "Default" too
        cancel();
        EXPECT_FALSE(windows.Settings->isVisible());
        EXPECT_EQ(SpaceOf(editor).Palette.Entries, before.Entries);
        EXPECT_EQ(shown(control("Image2")), viewBefore);
        // The dialog's own swatch goes back as well, although the dialog is hidden by now.
        EXPECT_EQ(shown(dialogControl("Image1")).pixel(5, 5), rgbOf(before.Entries[0]));
    }
    EXPECT_FALSE(QFile::exists(path("palette.dat")));
}

// Cancel goes back to the palette of this opening, the one OK kept last time.
TEST_F(SettingsTest, CancelKeepsWhatOkKept) {
    action("Colorsettings1")->trigger();
    fake.colourAnswers.push_back(QColor(0x12, 0x34, 0x56));
    QTest::mouseClick(dialogControl("Image4"), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(dialogControl("Button1"), Qt::LeftButton);
    ASSERT_FALSE(windows.Settings->isVisible());
    const qm::PaletteTable kept = SpaceOf(editor).Palette;

    action("Colorsettings1")->trigger();
    fake.colourAnswers.push_back(QColor(0x65, 0x43, 0x21));
    QTest::mouseClick(dialogControl("Image4"), Qt::LeftButton, {}, QPoint(5, 5));
    // If this second trigger took a new copy of the palette, Cancel would go back to the colour
    // just picked, 0x214365 in entry 3, and not to the 0x563412 that OK kept.
    action("Colorsettings1")->trigger();  // opened again while open: the same palette to go back to
    QTest::mouseClick(dialogControl("Button3"), Qt::LeftButton);
    EXPECT_EQ(SpaceOf(editor).Palette.Entries, kept.Entries);
    EXPECT_EQ(SpaceOf(editor).Palette.Entries[3], 0x563412u);
}

// The work folder is pointed at a path that does not exist, so that OK fails to write. The dialog
// has to stay open, or the user would lose the chance to try again.
TEST_F(SettingsTest, PaletteThatCannotBeWrittenIsReportedAndTheDialogStays) {
    qm::EditorFolders folders = editor->Folders();
    folders.Work = path("no-such-folder").toStdString();
    editor->SetFolders(folders);
    action("Colorsettings1")->trigger();
    QTest::mouseClick(dialogControl("Button1"), Qt::LeftButton);
    ASSERT_EQ(fake.errorsSeen.size(), 1);
    EXPECT_TRUE(fake.errorsSeen[0].contains(QStringLiteral("palette.dat")));
    EXPECT_TRUE(windows.Settings->isVisible());
}

TEST(SettingsStartTest, PaletteFileOfTheWorkFolderColoursThePanels) {
    QTemporaryDir dir;
    QByteArray bytes(64, '\0');
    // Byte 4 * i is the red of entry i and the other bytes stay zero. Entry 5 gets 16 * 5 + 1 =
    // 81, and the last entry 241, which still fits in a byte.
    for (int i = 0; i < 16; ++i) bytes[4 * i] = static_cast<char>(16 * i + 1);  // red ramp
    {
        // The inner block closes the file, so its bytes are on disk before the editor is built.
        QFile f(dir.filePath(QStringLiteral("palette.dat")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    FakePrompts fake;
    ScopedPrompts scoped(fake);
    qm::Editor editor(dir.path().toStdString());
    AppWindows windows = CreateWindows(editor);
    // The test takes over the window. Being declared after the editor and the prompts, it is
    // destroyed before them.
    std::unique_ptr<MainWindow> main(windows.Window);
    main->start();
    QWidget* ink5 = main->centralWidget()->findChild<QWidget*>(QStringLiteral("Image8"));
    ASSERT_NE(ink5, nullptr);
    EXPECT_EQ(ink5->grab().toImage().pixel(3, 3), qRgb(16 * 5 + 1, 0, 0));
    EXPECT_TRUE(fake.errorsSeen.isEmpty());
}

// Forty bytes would fill ten entries, but a palette file needs 64. The error is reported once and
// does not keep the window from showing.
TEST(SettingsStartTest, ShortPaletteFileIsReportedAndTheWindowStillOpens) {
    QTemporaryDir dir;
    {
        QFile f(dir.filePath(QStringLiteral("palette.dat")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(40, '\x7F'));
    }
    FakePrompts fake;
    ScopedPrompts scoped(fake);
    qm::Editor editor(dir.path().toStdString());
    AppWindows windows = CreateWindows(editor);
    std::unique_ptr<MainWindow> main(windows.Window);
    main->start();
    EXPECT_TRUE(main->isVisible());
    ASSERT_EQ(fake.errorsSeen.size(), 1);
    EXPECT_TRUE(fake.errorsSeen[0].contains(QStringLiteral("palette.dat")));
}

}  // namespace
