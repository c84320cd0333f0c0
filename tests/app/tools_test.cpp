#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "main_window_fixture.h"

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
    EXPECT_EQ(editor->CurrentTool, qm::Tool::Fill);
    EXPECT_FALSE(toolButton(QStringLiteral("Brush"))->isChecked());
    EXPECT_TRUE(toolButton(QStringLiteral("Line"))->toolTip().contains(QStringLiteral("(L)")));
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
        EXPECT_EQ(editor->CurrentTool, c.tool) << c.key;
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
    EXPECT_EQ(editor->CurrentTool, qm::Tool::Line);
    QTest::keyClick(focus, Qt::Key_B);
    EXPECT_EQ(editor->CurrentTool, qm::Tool::Brush);

    control("Button10")->setFocus();
    QTest::keyClick(control("Button10"), Qt::Key_R, Qt::ShiftModifier);
    EXPECT_EQ(editor->CurrentTool, qm::Tool::FilledRectangle);

    action("Fullscreenedit1")->trigger();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_E);
    EXPECT_EQ(editor->CurrentTool, qm::Tool::Ellipse);
    action("Fullscreenedit1")->trigger();

    auto* field = new QLineEdit(main->centralWidget());
    field->show();
    field->setFocus();
    QTest::keyClick(field, Qt::Key_F);
    EXPECT_EQ(editor->CurrentTool, qm::Tool::Ellipse);
    EXPECT_EQ(field->text(), QStringLiteral("f"));
}

// Copy puts the selection's picture on the system clipboard and keeps the block; Paste floats
// it, Enter draws it as one undo step; Escape then drops the selection.
TEST_F(ToolsTest, CopyPasteThroughTheEditMenuIsOneStep) {
    editor->NormalPlanes.PixelPlane[0] = 1;
    editor->CommitNormal();
    action("SelectAll1")->trigger();
    action("Copy1")->trigger();
    const QImage copied = QGuiApplication::clipboard()->image();
    EXPECT_EQ(copied.size(), QSize(256, 192));
    EXPECT_EQ(copied.pixel(0, 0), rgbOf(editor->EditViewColour(0, 0)));
    action("Delete1")->trigger();
    EXPECT_EQ(editor->NormalPlanes.PixelPlane[0], 0);

    const int steps = editor->UndoCount();
    action("Paste1")->trigger();
    EXPECT_TRUE(editor->BlockFloating());
    focusView();
    QTest::keyClick(image2(), Qt::Key_Return);
    EXPECT_FALSE(editor->BlockFloating());
    EXPECT_EQ(editor->NormalPlanes.PixelPlane[0], 1);
    EXPECT_EQ(editor->UndoCount(), steps + 1);

    QTest::keyClick(image2(), Qt::Key_Escape);
    EXPECT_TRUE(editor->Selection().Empty());
}

// A picture from another program floats as a block of its dark pixels, converted by the Import
// dialog's settings.
TEST_F(ToolsTest, PastingAnOutsidePictureFloatsItsDarkPixels) {
    QImage outside(16, 8, QImage::Format_RGB32);
    outside.fill(Qt::white);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) outside.setPixel(x, y, qRgb(0, 0, 0));
    QGuiApplication::clipboard()->setImage(outside);
    action("Paste1")->trigger();
    ASSERT_TRUE(editor->BlockFloating());
    EXPECT_EQ(editor->FloatingRect(), (qm::ScreenRect{0, 0, 16, 8}));
    editor->CommitFloating();
    EXPECT_EQ(editor->NormalPlanes.PixelPlane[3 * 256 + 3], 1);
    EXPECT_EQ(editor->NormalPlanes.PixelPlane[3 * 256 + 12], 0);
}

}  // namespace
