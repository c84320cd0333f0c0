/*
 * Works the text dialog through its fields, buttons and preview, and compares its rendering with
 * the Normal document pixel by pixel. Changes to text, size, style or position are drawn at once,
 * so the tests read Rendering() right after each change. Nothing reaches the picture until OK,
 * which merges the black pixels with the current pen as one undo step. Since exec() blocks, a test
 * that needs the dialog running queues its clicks on a timer first, and those clicks must end with
 * one that closes it.
 */
#include "app/text/text_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "app/common/view_image.h"
#include "main_window_fixture.h"
#include "editor_access.h"

using namespace qm::app;

namespace {

class TextDialogTest : public MainWindowTest {
protected:
    // The base class has to run first, because it creates the windows the dialog is taken from. A
    // failed ASSERT here keeps the test body from running, so the tests use these four pointers
    // unchecked.
    void SetUp() override {
        MainWindowTest::SetUp();
        dialog = windows.Text;
        edit1 = child<QLineEdit>("Edit1");
        edit2 = child<QLineEdit>("Edit2");
        spinX = child<QSpinBox>("SpinEdit1");
        spinY = child<QSpinBox>("SpinEdit2");
        ASSERT_TRUE(edit1 && edit2 && spinX && spinY);
    }
    // Gives null when either the name or the type does not match; most callers use the result
    // directly, so a renamed control crashes the test.
    template <typename T>
    T* child(const char* name) {
        return dialog->findChild<T*>(QLatin1String(name));
    }
    // The box around the black pixels of the rendering, empty when there are none.
    QRect inkBox() const {
        const QImage& image = dialog->Rendering();
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == 0xFF000000u) box |= QRect(x, y, 1, 1);
        // QRect's right and bottom are inclusive, so right() is the last column with ink and
        // right() + 1 the first one past it. Black pixels of a backdrop would count too, which
        // matters once "Screen" is on.
        return box;
    }
    int count(QRgb colour) const {
        const QImage& image = dialog->Rendering();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == colour;
        return n;
    }
    // Runs the modal dialog and presses a button once it is up.
    int execAndPress(const char* button) {
        // The zero timer fires only inside exec()'s event loop, so it must be set before the call.
        // A button that leaves the dialog open would make exec() wait for ever.
        QTimer::singleShot(0, dialog, [this, button] { child<QPushButton>(button)->click(); });
        return dialog->exec();
    }

    // Borrowed pointers, filled in by SetUp; the fixture never deletes them.
    TextDialog* dialog = nullptr;
    QLineEdit* edit1 = nullptr;
    QLineEdit* edit2 = nullptr;
    QSpinBox* spinX = nullptr;
    QSpinBox* spinY = nullptr;
};

TEST_F(TextDialogTest, StartsWithTheInstalledFontsSortedAndNoneChosen) {
    EXPECT_TRUE(dialog->isModal());
    auto* fontName = child<QComboBox>("FontName");
    EXPECT_EQ(fontName->currentIndex(), -1);
    QStringList names;
    for (int i = 0; i < fontName->count(); ++i) names << fontName->itemText(i);
    EXPECT_TRUE(names.contains(QStringLiteral("Default")));
    for (const QString& family : QFontDatabase::families()) EXPECT_TRUE(names.contains(family));
    // Comparing neighbours is enough to prove the order; equal names are allowed.
    for (int i = 1; i < names.size(); ++i)
        EXPECT_LE(QString::compare(names[i - 1], names[i], Qt::CaseInsensitive), 0);
    EXPECT_EQ(edit2->text(), QStringLiteral("10"));
    for (const char* box : {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4"})
        EXPECT_FALSE(child<QCheckBox>(box)->isChecked()) << box;
    EXPECT_EQ(count(0xFFFFFFFFu), 256 * 192);  // empty text: all white
}

// Letters are drawn without smoothing: only pure black and white, at the place set.
TEST_F(TextDialogTest, LettersArePureBlackInAWhiteBoxAtThePosition) {
    edit1->setText(QStringLiteral("Quill"));
    const QRect atOrigin = inkBox();
    // An empty box would let the comparisons below pass without a letter drawn.
    ASSERT_FALSE(atOrigin.isEmpty());
    // Black and white together make up the full 49152 pixels, so no grey is left over.
    EXPECT_EQ(count(0xFF000000u) + count(0xFFFFFFFFu), 256 * 192);
    // A copy, since Rendering() returns the dialog's own image, which the move changes.
    const QImage origin = dialog->Rendering();

    QTest::mousePress(child<QLabel>("Image1"), Qt::LeftButton, {}, QPoint(100, 50));
    QTest::mouseRelease(child<QLabel>("Image1"), Qt::LeftButton, {}, QPoint(100, 50));
    EXPECT_EQ(dialog->TextX, 100);
    EXPECT_EQ(dialog->TextY, 50);
    EXPECT_EQ(spinX->value(), 100);
    EXPECT_EQ(spinY->value(), 50);
    EXPECT_EQ(inkBox(), atOrigin.translated(100, 50));
    const QImage moved = dialog->Rendering();
    int differ = 0;
    // Only the part that both images share is compared: 156 columns by 142 rows after a shift of
    // 100 and 50.
    for (int y = 0; y + 50 < 192; ++y)
        for (int x = 0; x + 100 < 256; ++x)
            differ += origin.pixel(x, y) != moved.pixel(x + 100, y + 50);
    EXPECT_EQ(differ, 0);
}

TEST_F(TextDialogTest, SizeStyleAndFaceChangeTheLetters) {
    edit1->setText(QStringLiteral("Mw"));
    const QRect small = inkBox();
    edit2->setText(QStringLiteral("30"));
    const QRect large = inkBox();
    // From size 10 to 30 the height should about triple; asking for more than double leaves room
    // for the font's rounding.
    EXPECT_GT(large.height(), small.height() * 2);
    const int plain = count(0xFF000000u);
    child<QCheckBox>("CheckBox1")->click();  // Bold
    EXPECT_GT(count(0xFF000000u), plain);
    // Bold goes off again first, so that the underline is measured against the same plain count.
    child<QCheckBox>("CheckBox1")->click();
    child<QCheckBox>("CheckBox3")->click();  // Underline: a line below the letters
    EXPECT_GT(count(0xFF000000u), plain);
    EXPECT_GE(inkBox().bottom(), large.bottom());
    // Typing an empty size keeps the last size.
    edit2->clear();
    // The underline may only push the bottom down, so the height must grow by just that much: 3
    // rows lower means 3 rows taller. Had the empty field changed the size from 30, the heights
    // would not agree.
    EXPECT_EQ(inkBox().height(), large.height() + (inkBox().bottom() - large.bottom()));
    EXPECT_TRUE(fake.errorsSeen.isEmpty());
}

TEST_F(TextDialogTest, ArrowsStepTheSizeWithinOneTo200) {
    auto* up = child<QToolButton>("UpDown1Up");
    auto* down = child<QToolButton>("UpDown1Down");
    // The size starts at 10, so one step gives 11. At 200 and at 1 the arrow leaves the text as it
    // is.
    up->click();
    EXPECT_EQ(edit2->text(), QStringLiteral("11"));
    edit2->setText(QStringLiteral("200"));
    up->click();
    EXPECT_EQ(edit2->text(), QStringLiteral("200"));
    edit2->setText(QStringLiteral("1"));
    down->click();
    EXPECT_EQ(edit2->text(), QStringLiteral("1"));
}

TEST_F(TextDialogTest, CoordinateFieldsClampAndReadEmptyAsMinus255) {
    // Both ends of the range in one click: 300 is cut to 255 and -400 to -255.
    dialog->onPreviewClick(QPoint(300, -400));
    EXPECT_EQ(dialog->TextX, 255);
    EXPECT_EQ(dialog->TextY, -255);
    spinX->selectAll();
    // Emptying the field takes effect without leaving it, and the field then shows the value it
    // stands for.
    QTest::keyClick(spinX, Qt::Key_Backspace);
    EXPECT_EQ(dialog->TextX, -255);
    EXPECT_EQ(spinX->text(), QStringLiteral("-255"));
    spinY->selectAll();
    // A lone minus sign is not yet a number and leaves -255.
    QTest::keyClicks(spinY, QStringLiteral("-"));
    EXPECT_EQ(dialog->TextY, -255);
    spinY->selectAll();
    QTest::keyClicks(spinY, QStringLiteral("42"));
    EXPECT_EQ(dialog->TextY, 42);
}

TEST_F(TextDialogTest, ScreenShowsThePreviewBehindTheBox) {
    // Paper 5 with ink 0 (5 << 3 = 0x28) in the 32 * 24 cells. The start picture is black, and
    // inkBox() would take such a backdrop for letters.
    for (int i = 0; i < 768; ++i) NormalDoc(editor).Image.Screen1.Attributes[i] = 0x28;  // cyan paper
    // The planes are rebuilt from the changed screen bytes and the views redrawn from them; the
    // dialog would otherwise show the old preview.
    UnpackMode(editor, qm::EditMode::Normal);
    editor->RefreshViews();
    edit1->setText(QStringLiteral("Hi"));
    const QRect letters = inkBox();
    child<QCheckBox>("CheckBox4")->click();
    const QImage rendering = dialog->Rendering();
    const QImage preview = ViewImage(editor->PreviewView());
    // The text is at the origin, so this point lies well outside its box and must show the
    // backdrop. The next check makes sure the backdrop is not white itself.
    EXPECT_EQ(rendering.pixel(200, 150), preview.pixel(200, 150));
    EXPECT_NE(preview.pixel(200, 150), 0xFFFFFFFFu);
    EXPECT_EQ(inkBox(), letters);
    EXPECT_EQ(rendering.pixel(letters.right() + 1, letters.top()), 0xFFFFFFFFu);  // the white box
}

TEST_F(TextDialogTest, InvalidSizeIsReportedAndOkDoesNothing) {
    edit1->setText(QStringLiteral("Hi"));
    edit2->setText(QStringLiteral("1a"));
    ASSERT_EQ(fake.errorsSeen.size(), 1);
    EXPECT_TRUE(fake.errorsSeen[0].contains(QLatin1String("invalid number")))
        << fake.errorsSeen[0].toStdString();
    EXPECT_TRUE(fake.errorsSeen[0].contains(QLatin1String("1a")));
    // While the size is invalid no letters are drawn, not even at the last good size.
    EXPECT_EQ(count(0xFF000000u), 0);  // only the backdrop

    const qm::ScreenImage before = NormalDoc(editor).Image.Screen1;
    const int undoBefore = editor->UndoCount();
    // execAndPress() will not do here: the refused OK leaves the dialog open, so the same callback
    // has to press Cancel for exec() to return.
    QTimer::singleShot(0, dialog, [this] {
        child<QPushButton>("Button1")->click();
        EXPECT_TRUE(dialog->isVisible());  // OK refused: still open
        child<QPushButton>("Button2")->click();
    });
    EXPECT_EQ(dialog->exec(), QDialog::Rejected);
    // One error from typing the size and a second from pressing OK.
    EXPECT_EQ(fake.errorsSeen.size(), 2);
    EXPECT_TRUE(SameScreen(NormalDoc(editor).Image.Screen1, before));
    EXPECT_EQ(editor->UndoCount(), undoBefore);
}

TEST_F(TextDialogTest, OkMergesTheLettersWithTheNormalPenAndOneUndoStep) {
    edit1->setText(QStringLiteral("Quill"));
    dialog->onPreviewClick(QPoint(20, 30));
    // With the backdrop still in the rendering, the black start picture would be merged as if it
    // were letters.
    child<QCheckBox>("CheckBox4")->click();  // "Screen" on: OK must take it off first
    const int undoBefore = editor->UndoCount();
    EXPECT_EQ(execAndPress("Button1"), QDialog::Accepted);
    EXPECT_FALSE(child<QCheckBox>("CheckBox4")->isChecked());
    const QImage rendering = dialog->Rendering();
    int wrong = 0, letters = 0;
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 256; ++x) {
            const bool black = rendering.pixel(x, y) == 0xFF000000u;
            letters += black;
            // The plane holds one value per pixel, row by row, and 1 means ink. Pixels outside the
            // letters are checked as well and must still be 0.
            wrong += NormalDoc(editor).Planes[0].PixelPlane[y * 256 + x] != (black ? 1 : 0);
        }
    EXPECT_GT(letters, 0);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(editor->UndoCount(), undoBefore + 1);
}

TEST_F(TextDialogTest, DelPenCutsTheLettersOut) {
    // Every pixel is set before the planes are rebuilt, so any 0 found afterwards was cut out by
    // the pen.
    std::fill(NormalDoc(editor).Image.Screen1.Bitmap.begin(), NormalDoc(editor).Image.Screen1.Bitmap.end(), 0xFF);
    UnpackMode(editor, qm::EditMode::Normal);
    NormalDoc(editor).Pens[0].PenMode = 1;  // DEL
    edit1->setText(QStringLiteral("Hi"));
    execAndPress("Button1");
    const QRect letters = inkBox();
    ASSERT_FALSE(letters.isEmpty());
    int cleared = 0;
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 256; ++x) cleared += NormalDoc(editor).Planes[0].PixelPlane[y * 256 + x] == 0;
    // Compares the number of pixels, not their places: as many cleared as the rendering has black.
    EXPECT_EQ(cleared, count(0xFF000000u));
}

TEST_F(TextDialogTest, CancelChangesNothingAndSettingsStay) {
    edit1->setText(QStringLiteral("Hi"));
    child<QCheckBox>("CheckBox2")->click();
    dialog->onPreviewClick(QPoint(10, 12));
    const qm::ScreenImage before = NormalDoc(editor).Image.Screen1;
    const int undoBefore = editor->UndoCount();
    EXPECT_EQ(execAndPress("Button2"), QDialog::Rejected);
    EXPECT_TRUE(SameScreen(NormalDoc(editor).Image.Screen1, before));
    EXPECT_EQ(editor->UndoCount(), undoBefore);
    // The dialog object outlives exec(), and its text, style and position are there for the next
    // opening.
    EXPECT_EQ(edit1->text(), QStringLiteral("Hi"));
    EXPECT_TRUE(child<QCheckBox>("CheckBox2")->isChecked());
    EXPECT_EQ(dialog->TextX, 10);
    EXPECT_EQ(dialog->TextY, 12);
}

TEST_F(TextDialogTest, TypingGoesToTheTextAtOnce) {
    QWidget* focused = nullptr;
    // The focus is read while the dialog is running; reject() then ends exec(), so the captured
    // local is still alive when it is written.
    QTimer::singleShot(0, dialog, [&] {
        focused = dialog->focusWidget();
        dialog->reject();
    });
    dialog->exec();
    EXPECT_EQ(focused, edit1);
}

// The undo step comes from the accepted OK, not from a difference in the picture, so the count
// rises although the screen stays the same.
TEST_F(TextDialogTest, EmptyTextStillRecordsOneUndoStep) {
    const qm::ScreenImage before = NormalDoc(editor).Image.Screen1;
    const int undoBefore = editor->UndoCount();
    EXPECT_EQ(execAndPress("Button1"), QDialog::Accepted);
    EXPECT_TRUE(SameScreen(NormalDoc(editor).Image.Screen1, before));
    EXPECT_EQ(editor->UndoCount(), undoBefore + 1);
}

}  // namespace
