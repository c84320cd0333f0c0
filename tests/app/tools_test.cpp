#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "app/import/import_dialog.h"
#include "core/tools/tool_table.h"
#include "main_window_fixture.h"
#include "editor_access.h"

using namespace qm::app;

namespace {

class ToolsTest : public MainWindowTest {
protected:
    QWidget* image2() { return control("Image2"); }
    QPushButton* toolButton(const QString& caption) {
        for (QPushButton* b : main->centralWidget()->findChildren<QPushButton*>())
            if (b->accessibleName() == caption) return b;
        ADD_FAILURE() << caption.toStdString();
        return nullptr;
    }
    void focusView() {
        main->activateWindow();
        image2()->setFocus();
        QApplication::processEvents();
    }
};

const char* const ToolCaptions[] = {
    "Brush",          "Line", "Rectangle", "Filled rectangle", "Ellipse",
    "Filled ellipse", "Fill", "Select",    "Colour cells",     "Pick colour"};

TEST_F(ToolsTest, OneCheckableButtonPerToolBrushFirst) {
    for (const char* caption : ToolCaptions) {
        QPushButton* b = toolButton(QString::fromUtf8(caption));
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->isCheckable()) << caption;
        EXPECT_EQ(b->isChecked(), QString::fromUtf8(caption) == QStringLiteral("Brush"));
    }
    toolButton(QStringLiteral("Fill"))->click();
    EXPECT_EQ(editor->CurrentTool(), qm::Tool::Fill);
    EXPECT_FALSE(toolButton(QStringLiteral("Brush"))->isChecked());
    EXPECT_TRUE(toolButton(QStringLiteral("Line"))->toolTip().contains(QStringLiteral("(L)")));
}

// Every tool the window offers has its row in the core's tool table, which the press goes
// through, and the table has no row the window leaves out.
TEST_F(ToolsTest, EveryToolButtonHasARowOfTheToolTable) {
    const QList<QPushButton*> buttons = control("DrawingTools")->findChildren<QPushButton*>();
    EXPECT_EQ(static_cast<std::size_t>(buttons.size()), qm::ToolRows().size());
    for (QPushButton* b : buttons) {
        b->click();
        const qm::ToolRow* row = qm::FindRow(editor->CurrentTool());
        ASSERT_NE(row, nullptr) << b->accessibleName().toStdString();
        EXPECT_EQ(row->Id, editor->CurrentTool());
    }
}

TEST_F(ToolsTest, LettersOnTheEditViewChooseTools) {
    const struct {
        int key;
        Qt::KeyboardModifiers mods;
        qm::Tool tool;
    } cases[] = {
        {Qt::Key_L, Qt::NoModifier, qm::Tool::Line},
        {Qt::Key_R, Qt::ShiftModifier, qm::Tool::FilledRectangle},
        {Qt::Key_E, Qt::NoModifier, qm::Tool::Ellipse},
        {Qt::Key_I, Qt::NoModifier, qm::Tool::PickColour},
        {Qt::Key_B, Qt::NoModifier, qm::Tool::Brush},
    };
    focusView();
    for (const auto& c : cases) {
        QTest::keyClick(image2(), static_cast<Qt::Key>(c.key), c.mods);
        EXPECT_EQ(editor->CurrentTool(), c.tool) << c.key;
    }
}

// The letters work wherever the focus is in the window: after a click on a swatch, on a panel's
// button, in fullscreen edit; a text field keeps them for its text.
TEST_F(ToolsTest, LettersChooseToolsWhereverTheFocusIsButInATextField) {
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    QTest::mouseClick(control("Image20"), Qt::LeftButton, {}, QPoint(5, 5));  // the ink swatch
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    ASSERT_NE(focus, image2());
    QTest::keyClick(focus, Qt::Key_L);
    EXPECT_EQ(editor->CurrentTool(), qm::Tool::Line);
    QTest::keyClick(focus, Qt::Key_B);
    EXPECT_EQ(editor->CurrentTool(), qm::Tool::Brush);

    control("Button10")->setFocus();
    QTest::keyClick(control("Button10"), Qt::Key_R, Qt::ShiftModifier);
    EXPECT_EQ(editor->CurrentTool(), qm::Tool::FilledRectangle);

    action("Fullscreenedit1")->trigger();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_E);
    EXPECT_EQ(editor->CurrentTool(), qm::Tool::Ellipse);
    action("Fullscreenedit1")->trigger();

    auto* field = new QLineEdit(main->centralWidget());
    field->show();
    field->setFocus();
    QTest::keyClick(field, Qt::Key_F);
    EXPECT_EQ(editor->CurrentTool(), qm::Tool::Ellipse);
    EXPECT_EQ(field->text(), QStringLiteral("f"));
}

// Copy puts the selection's picture on the system clipboard and keeps the block; Paste floats
// it, Enter draws it as one undo step; Escape then drops the selection.
TEST_F(ToolsTest, CopyPasteThroughTheEditMenuIsOneStep) {
    NormalDoc(editor).Planes[0].PixelPlane[0] = 1;
    CommitMode(editor, qm::EditMode::Normal);
    action("SelectAll1")->trigger();
    action("Copy1")->trigger();
    const QImage copied = QGuiApplication::clipboard()->image();
    EXPECT_EQ(copied.size(), QSize(256, 192));
    EXPECT_EQ(copied.pixel(0, 0), rgbOf(editor->EditViewColour(0, 0)));
    action("Delete1")->trigger();
    EXPECT_EQ(NormalDoc(editor).Planes[0].PixelPlane[0], 0);

    const int steps = editor->UndoCount();
    action("Paste1")->trigger();
    EXPECT_TRUE(editor->BlockFloating());
    focusView();
    QTest::keyClick(image2(), Qt::Key_Return);
    EXPECT_FALSE(editor->BlockFloating());
    EXPECT_EQ(NormalDoc(editor).Planes[0].PixelPlane[0], 1);
    EXPECT_EQ(editor->UndoCount(), steps + 1);

    QTest::keyClick(image2(), Qt::Key_Escape);
    EXPECT_TRUE(editor->Selection().Empty());
}

// A picture from another program goes through the Import dialog's ink-on-paper method as a file
// would: white is ink, and the cells it covers take the pen's colours.
TEST_F(ToolsTest, PastingAnOutsidePictureByAnInkOnPaperMethodUsesThePensColours) {
    QImage outside(16, 8, QImage::Format_RGB32);
    outside.fill(Qt::white);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) outside.setPixel(x, y, qRgb(0, 0, 0));
    QGuiApplication::clipboard()->setImage(outside);
    NormalDoc(editor).Pens[0].Ink = 2, NormalDoc(editor).Pens[0].Paper = 6;
    action("Paste1")->trigger();
    ASSERT_TRUE(editor->BlockFloating());
    EXPECT_EQ(editor->FloatingRect(), (qm::ScreenRect{0, 0, 16, 8}));
    editor->CommitFloating();
    EXPECT_EQ(NormalDoc(editor).Planes[0].PixelPlane[3 * 256 + 3], 0);
    EXPECT_EQ(NormalDoc(editor).Planes[0].PixelPlane[3 * 256 + 12], 1);
    EXPECT_EQ(NormalDoc(editor).Planes[0].AttrPlane[1], 6 * 8 + 2);
}

// With a colour method the pasted picture becomes a block of cells with their own colours, laid
// and scaled as the dialog's Scale says; in GigaScreen it is the two-screen conversion.
TEST_F(ToolsTest, APastedColourPictureFloatsWithItsCellColours) {
    QImage outside(32, 16, QImage::Format_RGB32);
    outside.fill(qRgb(0, 0, 255));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) outside.setPixel(x, y, qRgb(255, 0, 0));
    QGuiApplication::clipboard()->setImage(outside);
    const auto dialogControl = [this](const char* name) {
        return windows.Import->findChild<QWidget*>(QString::fromLatin1(name));
    };
    qobject_cast<QRadioButton*>(dialogControl("RadioButton6"))->click();  // "Colour"
    const struct {
        int scale;  // of the dialog's Scale box
        qm::EditMode mode;
        qm::ScreenRect place;
        int cellColumns;  // of each colour
    } cases[] = {
        {0, qm::EditMode::Normal, {0, 0, 32, 16}, 2},
        {1, qm::EditMode::Normal, {0, 0, 256, 128}, 16},  // Fit: eight times as large
        {0, qm::EditMode::Giga, {0, 0, 32, 16}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "scale " << c.scale << " mode " << int(c.mode));
        qobject_cast<QComboBox*>(dialogControl("ScaleBox"))->setCurrentIndex(c.scale);
        editor->SetEditMode(c.mode);
        qm::ModeDocument& b = SpaceOf(editor).Current();
        for (int s = 0; s < 2; ++s) {
            b.PlanesOf(s + 1).AttrPlane.fill(7 * 8);
            b.PlanesOf(s + 1).PixelPlane.fill(0);
        }
        action("Paste1")->trigger();
        ASSERT_TRUE(editor->BlockFloating());
        EXPECT_EQ(editor->FloatingRect(), c.place);
        editor->CommitFloating();
        // Every pixel of the picture shows its colour, whatever its pixel says: the cells bring it.
        for (int s = 0; s < b.Traits().ScreenCount; ++s) {
            for (int col = 0; col < 2 * c.cellColumns; ++col) {
                const int i = 4 * 256 + col * 8 + 3;
                const qm::TColor colour = b.PlanesOf(s + 1).ColourPlane[i];
                const bool red = col < c.cellColumns;
                EXPECT_GT(red ? qm::Red(colour) : qm::Blue(colour), 150) << s << " " << col;
                EXPECT_EQ(red ? qm::Blue(colour) : qm::Red(colour), 0) << s << " " << col;
            }
            EXPECT_EQ(b.PlanesOf(s + 1).AttrPlane[c.place.Bottom / 8 * 32], 7 * 8) << "below the block";
        }
    }
}

}  // namespace
