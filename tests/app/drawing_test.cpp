#include <QMenu>
#include <QPaintEvent>
#include <QPushButton>
#include <QTest>

#include "core/edit/brush_patterns.h"
#include "main_window_fixture.h"
#include "editor_access.h"

using namespace qm::app;

namespace {

// Records the rectangles a widget is asked to paint.
class PaintRecorder : public QObject {
public:
    QRegion painted;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->rect();
        return false;
    }
};

class DrawingTest : public MainWindowTest {
protected:
    QWidget* image2() { return control("Image2"); }
    int pixel(int x, int y) { return NormalDoc(editor).Planes[0].PixelPlane[y * 256 + x]; }
    // The colour shown for picture pixel (x, y) at the current zoom.
    QRgb shownAt(int x, int y) {
        const int z = main->zoom();
        return image2()->grab(QRect(x * z, y * z, z, z)).toImage().pixel(z / 2, z / 2);
    }
    // Mouse events with keys held, as the window system delivers them to the view.
    void send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
              Qt::KeyboardModifiers keys) {
        QMouseEvent event(type, at, image2()->mapToGlobal(at), button, held, keys);
        QApplication::sendEvent(image2(), &event);
    }
};

TEST_F(DrawingTest, ClickPlotsThePixelUnderThePointerAndShowsIt) {
    QTest::mousePress(image2(), Qt::LeftButton, {}, QPoint(100, 50));
    EXPECT_EQ(pixel(12, 6), 1);
    EXPECT_EQ(pixel(13, 6), 0);
    const QRgb ink = rgbOf(SpaceOf(editor).Palette.PaletteColour(7));
    EXPECT_EQ(shownAt(12, 6), ink);
    EXPECT_EQ(shown(control("Image1")).pixel(12, 6), ink);
    EXPECT_EQ(editor->UndoCount(), 0);
    QTest::mouseRelease(image2(), Qt::LeftButton, {}, QPoint(100, 50));
    EXPECT_EQ(editor->UndoCount(), 1);
    QTest::mouseMove(image2(), QPoint(100, 50));
    EXPECT_EQ(status(1), QStringLiteral("12(1),6(0)"));

    // The right button clears the pixel again.
    QTest::mouseClick(image2(), Qt::RightButton, {}, QPoint(100, 50));
    EXPECT_EQ(pixel(12, 6), 0);
    EXPECT_EQ(shownAt(12, 6), rgbOf(SpaceOf(editor).Palette.PaletteColour(0)));
}

TEST_F(DrawingTest, AutosaveThatCannotBeWrittenIsReportedOnceAndDrawingGoesOn) {
    qm::EditorFolders folders = editor->Folders();
    folders.Work = path("no-such-folder").toStdString();
    editor->SetFolders(folders);
    QTest::mouseClick(image2(), Qt::LeftButton, {}, QPoint(100, 50));
    QTest::mouseClick(image2(), Qt::LeftButton, {}, QPoint(300, 50));
    // The writer's failure is shown by the window's poll, without another command.
    editor->FlushAutosave();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !fake.errorsSeen.empty(); }, 2000));
    QTest::qWait(100);
    ASSERT_EQ(fake.errorsSeen.size(), 1);
    EXPECT_TRUE(fake.errorsSeen[0].contains(QStringLiteral("no-such-folder")))
        << fake.errorsSeen[0].toStdString();
    EXPECT_EQ(pixel(12, 6), 1);
    EXPECT_EQ(pixel(37, 6), 1);
    EXPECT_EQ(editor->UndoCount(), 2);
}

TEST_F(DrawingTest, StrokeRepaintsOnlyTheCellItChanged) {
    PaintRecorder recorder;
    QApplication::processEvents();
    image2()->installEventFilter(&recorder);
    QTest::mousePress(image2(), Qt::LeftButton, {}, QPoint(100, 50));  // cell (1, 0)
    QApplication::processEvents();
    image2()->removeEventFilter(&recorder);
    QTest::mouseRelease(image2(), Qt::LeftButton, {}, QPoint(100, 50));
    ASSERT_FALSE(recorder.painted.isEmpty());
    EXPECT_TRUE(QRegion(64, 0, 64, 64).contains(recorder.painted.boundingRect()))
        << recorder.painted.boundingRect().x() << ',' << recorder.painted.boundingRect().y() << ' '
        << recorder.painted.boundingRect().width() << 'x'
        << recorder.painted.boundingRect().height();
}

TEST_F(DrawingTest, DragOutsideTheViewKeepsReachingTheEditor) {
    QTest::mousePress(image2(), Qt::LeftButton, {}, QPoint(20, 20));
    send(QEvent::MouseMove, QPoint(-20, -9), Qt::NoButton, Qt::LeftButton, {});
    EXPECT_EQ(status(1), QStringLiteral("-2(0),-1(0)"));  // picture pixels
    // Truncation toward zero brings a point just outside onto column and row 0.
    EXPECT_EQ(pixel(0, 0), 0);
    send(QEvent::MouseMove, QPoint(-3, -3), Qt::NoButton, Qt::LeftButton, {});
    EXPECT_EQ(pixel(0, 0), 1);
    send(QEvent::MouseButtonRelease, QPoint(-3, -3), Qt::LeftButton, Qt::NoButton, {});
    EXPECT_EQ(editor->Drawing(), 0);
}

TEST_F(DrawingTest, BrushPopupsSetSizeAndPattern) {
    action("N8x81")->trigger();
    action("N51")->trigger();
    EXPECT_EQ(editor->BrushSize(), 8);
    EXPECT_EQ(editor->BrushShape(), 4);
    QTest::mouseClick(image2(), Qt::LeftButton, {}, QPoint(8 * 40, 8 * 40));
    int set = 0;
    for (int y = 40; y < 48; ++y)
        for (int x = 40; x < 48; ++x) {
            set += pixel(x, y);
            if (pixel(x, y)) {
                EXPECT_TRUE(y % 2 == 0 && x % 2 == 1) << x << ',' << y;
            }
        }
    EXPECT_EQ(set, 16);
    action("N6")->trigger();
    EXPECT_EQ(editor->BrushShape(), 0);

    // Each pattern item pictures its pattern four times enlarged.
    const std::pair<const char*, int> items[] = {{"N21", 1}, {"N61", 5}, {"N01", 9}, {"N6", 0}};
    for (const auto& [name, shape] : items) {
        const QImage icon = action(name)->icon().pixmap(16, 16).toImage();
        for (int i = 0; i < 16; ++i) {
            const bool black = qAlpha(icon.pixel((i % 4) * 4 + 1, (i / 4) * 4 + 1)) != 0;
            EXPECT_EQ(black, qm::BrushPatterns[shape][i] != 0) << name << ' ' << i;
        }
    }
    // The popups open at their offsets from the window's corner.
    control("BitBtn4");
    QTest::mouseClick(control("BitBtn4"), Qt::LeftButton);
    auto* sizes = main->findChild<QMenu*>(QStringLiteral("PopupMenu2"));
    EXPECT_TRUE(sizes->isVisible());
    EXPECT_EQ(sizes->pos(), main->frameGeometry().topLeft() + QPoint(290, 95));
    sizes->hide();
}

TEST_F(DrawingTest, IfliMaskDragsAndPresetsSetRowsAndTheReadOut) {
    action("IFLI1")->trigger();
    const QPoint row5(30, 5 * 8 + 3);
    send(QEvent::MouseButtonPress, row5, Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(IfliDoc(editor).Mask[5], qm::MaskInterlace);  // a press alone changes no row
    send(QEvent::MouseMove, row5, Qt::NoButton, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(IfliDoc(editor).Mask[5], qm::MaskScreen1);
    send(QEvent::MouseMove, row5 + QPoint(0, 8), Qt::NoButton, Qt::LeftButton, Qt::AltModifier);
    EXPECT_EQ(IfliDoc(editor).Mask[6], qm::MaskScreen2);
    send(QEvent::MouseButtonRelease, row5, Qt::LeftButton, Qt::NoButton, {});
    EXPECT_EQ(IfliDoc(editor).Planes[0].PixelPlane[5 * 256 + 3], 0);  // nothing was drawn
    EXPECT_EQ(editor->UndoCount(), 1);
    send(QEvent::MouseMove, row5, Qt::NoButton, Qt::NoButton, {});
    EXPECT_EQ(status(1), QStringLiteral("3(0),5(0)  Screen1"));

    QTest::mouseClick(control("Button49"), Qt::LeftButton);  // "mask1"
    EXPECT_EQ(IfliDoc(editor).Mask[0], qm::MaskScreen1);
    EXPECT_EQ(IfliDoc(editor).Mask[1], qm::MaskScreen2);
    QTest::mouseClick(control("Button42"), Qt::LeftButton);  // "All interlaced"
    EXPECT_EQ(IfliDoc(editor).Mask[1], qm::MaskInterlace);
}

TEST_F(DrawingTest, UndoKeyTakesBackAStrokeInTheCoreAndOnScreen) {
    QTest::mouseClick(image2(), Qt::LeftButton, {}, QPoint(100, 50));
    ASSERT_EQ(pixel(12, 6), 1);
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    QTest::keyClick(image2(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(pixel(12, 6), 0);
    EXPECT_EQ(shownAt(12, 6), rgbOf(SpaceOf(editor).Palette.PaletteColour(0)));
    QTest::keyClick(image2(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(pixel(12, 6), 1);
    EXPECT_EQ(shownAt(12, 6), rgbOf(SpaceOf(editor).Palette.PaletteColour(7)));
}

}  // namespace

// Side buttons belong to the system: they neither draw nor store an undo step.
TEST_F(DrawingTest, SideButtonsDoNothingOnTheEditView) {
    for (const Qt::MouseButton button : {Qt::BackButton, Qt::ForwardButton, Qt::ExtraButton3}) {
        QTest::mouseClick(image2(), button, {}, QPoint(100, 50));
        QTest::mouseDClick(image2(), button, {}, QPoint(100, 50));
        EXPECT_EQ(pixel(12, 6), 0) << button;
        EXPECT_EQ(editor->UndoCount(), 0) << button;
    }
    QTest::mouseClick(image2(), Qt::MiddleButton, {}, QPoint(100, 50));
    EXPECT_EQ(editor->UndoCount(), 1);
}
