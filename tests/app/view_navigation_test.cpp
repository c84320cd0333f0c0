#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <cstring>
#include <vector>

#include "app/views/edit_image.h"
#include "app/views/view_zoom.h"
#include "main_window_fixture.h"
#include "editor_access.h"

using namespace qm::app;

namespace {

TEST(ScrollKeepingPointTest, ThePicturePixelUnderThePointerStaysThere) {
    for (const int from : {1, 3, 8, 16}) {
        for (const int to : {1, 2, 7, 9, 16}) {
            for (const int scroll : {0, 5, 400, 1999}) {
                for (const int pointer : {0, 1, 150, 333}) {
                    const int after = ScrollKeepingPoint(scroll, pointer, from, to);
                    const int at = scroll + pointer;
                    EXPECT_EQ((after + pointer) / to, at / from)
                        << from << "->" << to << " scroll " << scroll << " pointer " << pointer;
                    // The same part of the pixel: its left edge stays its left edge.
                    if (at % from == 0) {
                        EXPECT_EQ((after + pointer) % to, 0);
                    }
                }
            }
        }
    }
}

class ViewNavigationTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // A button some other test left down would keep the pointer's moves from the view.
        for (const Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton,
                                        Qt::BackButton, Qt::ForwardButton, Qt::ExtraButton3})
            if (QGuiApplication::mouseButtons() & b) QTest::mouseRelease(main->centralWidget(), b);
        SpaceOf(editor).Autosave = 0;
        view = control<EditImage>("Image2");
        box = control<QScrollArea>("ScrollBox1");
        action("X81")->trigger();
        QApplication::processEvents();
    }

    QPoint scroll() const {
        return {box->horizontalScrollBar()->value(), box->verticalScrollBar()->value()};
    }
    void scrollTo(QPoint p) {
        box->horizontalScrollBar()->setValue(p.x());
        box->verticalScrollBar()->setValue(p.y());
    }
    // The picture pixel under a point of the scroll box.
    QPoint pixelUnder(QPoint inBox) const {
        const QPoint at = scroll() + inBox;
        return {at.x() / main->zoom(), at.y() / main->zoom()};
    }
    // The point of the edit view under a point of the scroll box.
    QPoint inView(QPoint inBox) const { return view->mapFrom(box->viewport(), inBox); }
    void wheel(QPoint inBox, int angle, Qt::KeyboardModifiers keys) {
        const QPoint at = inView(inBox);
        QWheelEvent event(at, view->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, keys,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &event);
    }
    QByteArray screenBytes() const {
        QByteArray bytes(sizeof NormalDoc(editor).Image.Screen1, '\0');
        std::memcpy(bytes.data(), &NormalDoc(editor).Image.Screen1, bytes.size());
        return bytes;
    }
    // Puts the pointer over a point of a widget as the system does, with the enter and leave
    // events that go with it; it comes from the next pixel so that a pointer already there
    // moves too.
    static void hover(QWidget* w, QPoint at) {
        QCursor::setPos(w->mapToGlobal(at) + QPoint(1, 1));
        QCursor::setPos(w->mapToGlobal(at));
        QApplication::processEvents();
    }
    // Holds Space with the keyboard focus on `focused` and presses the left button over the
    // view, 200 x 150 into the scroll box; returns that point on the screen.
    QPoint grabWithSpace(QWidget* focused) {
        const QPoint grab = inView({200, 150});
        hover(view, grab);
        QTest::keyPress(focused, Qt::Key_Space);
        EXPECT_EQ(view->cursor().shape(), Qt::OpenHandCursor);
        QTest::mousePress(view, Qt::LeftButton, {}, grab);
        return view->mapToGlobal(grab);
    }
    // Moves the held pointer to a point of the screen; the view may move under it as it pans.
    void dragTo(QPoint screen) { QTest::mouseMove(view, view->mapFromGlobal(screen)); }
    // Lets go of Space and waits until the view has taken it so: the pointer is no hand.
    void letGoOfSpace(QWidget* focused) {
        QTest::keyRelease(focused, Qt::Key_Space);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !view->testAttribute(Qt::WA_SetCursor); }));
    }
    void focusView() {
        main->activateWindow();
        view->setFocus();
        QApplication::processEvents();
    }

    EditImage* view = nullptr;
    QScrollArea* box = nullptr;
};

// Each Ctrl+wheel notch is one zoom step, as if the Magnify item had been chosen; the scroll
// bars move so the picture pixel under the pointer stays under it, and nothing else scrolls.
TEST_F(ViewNavigationTest, CtrlWheelZoomsAboutThePointer) {
    const QPoint pointer(150, 100);
    scrollTo({400, 300});
    const struct {
        std::vector<int> turns;
        int zoom;
    } cases[] = {
        {{120}, 9},  {{-120}, 8},      {{60, 60}, 9}, {{-40, -40, -40}, 8},
        {{360}, 11}, {{30, -120}, 10}, {{-480}, 6},   {{1200}, 16},
        {{120}, 16}, {{-2400}, 1},     {{-120}, 1},   {{240}, 3},
    };
    for (const auto& c : cases) {
        const QPoint before = scroll();
        const QPoint pixel = pixelUnder(pointer);
        const int zoomBefore = main->zoom();
        for (const int turn : c.turns) wheel(pointer, turn, Qt::ControlModifier);
        ASSERT_EQ(main->zoom(), c.zoom) << c.turns.front();
        EXPECT_EQ(view->size(), QSize(256 * c.zoom, 192 * c.zoom));
        if (c.zoom == zoomBefore) {
            EXPECT_EQ(scroll(), before) << "no step, no scroll";
            continue;
        }
        // Near the picture's edges the scroll bars stop before the point can stay.
        const QPoint largest(box->horizontalScrollBar()->maximum(),
                             box->verticalScrollBar()->maximum());
        if (scroll().x() > 0 && scroll().x() < largest.x()) {
            EXPECT_EQ(pixelUnder(pointer).x(), pixel.x()) << c.zoom;
        }
        if (scroll().y() > 0 && scroll().y() < largest.y()) {
            EXPECT_EQ(pixelUnder(pointer).y(), pixel.y()) << c.zoom;
        }
    }
}

TEST_F(ViewNavigationTest, CtrlWheelKeepsAPixelInTheMiddleOfTheBoxInPlace) {
    const QPoint pointer(box->viewport()->width() / 2 + 3, box->viewport()->height() / 2 + 5);
    scrollTo({600, 500});
    const QPoint pixel = pixelUnder(pointer);
    for (const int zoom : {9, 12, 16, 10}) {
        wheel(pointer, (zoom - main->zoom()) * 120, Qt::ControlModifier);
        ASSERT_EQ(main->zoom(), zoom);
        EXPECT_EQ(pixelUnder(pointer), pixel) << zoom;
    }
}

// A wheel zoom ticks its Magnify item and shows in the status bar. Where the scroll bars stop
// short of keeping the pixel under the pointer, the brush outline and the coordinates go to the
// pixel now under it at once, without waiting for the pointer to move; so they do at any zoom.
TEST_F(ViewNavigationTest, CtrlWheelZoomTicksItsItemAndMovesTheOutlineAtOnce) {
    scrollTo({0, 0});
    editor->SetBrushSize(1);
    const QPoint pointer(300, 100);
    hover(view, inView(pointer));
    ASSERT_EQ(view->outlineRect(), QRect(296, 96, 8, 8));
    wheel(pointer, -4 * 120, Qt::ControlModifier);  // 8 -> 4, held at the left and top
    ASSERT_EQ(main->zoom(), 4);
    ASSERT_EQ(scroll(), QPoint(0, 0));
    EXPECT_EQ(view->outlineRect(), QRect(300, 100, 4, 4));
    EXPECT_EQ(status(1), QStringLiteral("75(9),25(3)"));
    EXPECT_TRUE(action("X41")->isChecked());
    EXPECT_FALSE(action("X81")->isChecked());
    EXPECT_EQ(main->findChild<StatusPanel*>(QStringLiteral("StatusPanel2"))->text(),
              QStringLiteral("Zoom 4x"));
    // Zoomed out so far that the picture ends left of the pointer: no outline.
    wheel(pointer, -3 * 120, Qt::ControlModifier);
    ASSERT_EQ(main->zoom(), 1);
    EXPECT_TRUE(view->outlineRect().isEmpty());
    EXPECT_TRUE(action("X11")->isChecked());
    // A zoom chosen otherwise, by key or menu, brings the outline back under the resting pointer.
    action("X81")->trigger();
    EXPECT_EQ(view->outlineRect(), QRect(296, 96, 8, 8));
    EXPECT_EQ(status(1), QStringLiteral("37(4),12(1)"));
}

TEST_F(ViewNavigationTest, WheelScrollsDownAndShiftWheelSideways) {
    scrollTo({0, 0});
    wheel({100, 100}, -120, Qt::NoModifier);
    const int step = scroll().y();
    EXPECT_GT(step, 0);
    EXPECT_EQ(scroll().x(), 0);

    wheel({100, 100}, -120, Qt::ShiftModifier);
    EXPECT_EQ(scroll(), QPoint(step, step)) << "one notch sideways, not a page";
    wheel({100, 100}, -240, Qt::ShiftModifier);
    EXPECT_EQ(scroll(), QPoint(3 * step, step));
    wheel({100, 100}, 120, Qt::ShiftModifier);
    EXPECT_EQ(scroll(), QPoint(2 * step, step));
    wheel({100, 100}, 120, Qt::NoModifier);
    EXPECT_EQ(scroll(), QPoint(2 * step, 0));
}

// Space held over the view makes a left drag pan: the scroll bars follow the pointer, nothing is
// drawn, no undo step is taken, and the focused button is not pressed by the key.
TEST_F(ViewNavigationTest, SpaceDragPansWithoutTouchingThePicture) {
    auto* button = control<QPushButton>("BitBtn4");
    main->activateWindow();
    button->setFocus();
    QSignalSpy clicked(button, &QPushButton::clicked);
    scrollTo({500, 400});
    const QByteArray bytes = screenBytes();
    const int steps = editor->UndoCount();

    const QPoint screen = grabWithSpace(button);
    EXPECT_EQ(view->cursor().shape(), Qt::ClosedHandCursor);
    dragTo(screen + QPoint(-60, 25));
    EXPECT_EQ(scroll(), QPoint(560, 375));
    dragTo(screen + QPoint(30, 40));
    EXPECT_EQ(scroll(), QPoint(470, 360));
    QTest::mouseRelease(view, Qt::LeftButton, {}, view->mapFromGlobal(screen));
    EXPECT_EQ(view->cursor().shape(), Qt::OpenHandCursor);
    letGoOfSpace(button);

    EXPECT_EQ(screenBytes(), bytes);
    EXPECT_EQ(editor->UndoCount(), steps);
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_FALSE(QApplication::activePopupWidget());

    // Away from the view, Space is the focused button's again.
    hover(main->centralWidget(), {100, 100});
    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_EQ(clicked.count(), 1);
    if (QWidget* popup = QApplication::activePopupWidget()) popup->hide();
}

// Letting Space go ends the pan at once; the rest of that drag neither pans nor draws.
TEST_F(ViewNavigationTest, ReleasingSpaceEndsThePan) {
    focusView();
    scrollTo({500, 400});
    const QByteArray bytes = screenBytes();
    const int steps = editor->UndoCount();
    const QPoint screen = grabWithSpace(view);
    dragTo(screen + QPoint(-16, 0));
    letGoOfSpace(view);
    EXPECT_EQ(scroll(), QPoint(516, 400));
    dragTo(screen + QPoint(-80, -80));
    QTest::mouseRelease(view, Qt::LeftButton, {}, view->mapFromGlobal(screen));
    EXPECT_EQ(scroll(), QPoint(516, 400));
    EXPECT_EQ(screenBytes(), bytes);
    EXPECT_EQ(editor->UndoCount(), steps);

    // The next drag draws again.
    const QPoint grab = view->mapFromGlobal(screen);
    QTest::mousePress(view, Qt::LeftButton, {}, grab);
    QTest::mouseRelease(view, Qt::LeftButton, {}, grab);
    EXPECT_NE(screenBytes(), bytes);
    EXPECT_EQ(editor->UndoCount(), steps + 1);
}

// A held key may repeat as releases and presses that do not say they repeat; the pan goes on.
TEST_F(ViewNavigationTest, SpaceRepeatingAsReleaseAndPressKeepsPanning) {
    focusView();
    scrollTo({500, 400});
    const QPoint screen = grabWithSpace(view);
    for (int i = 1; i <= 3; ++i) {
        QTest::keyRelease(view, Qt::Key_Space);
        QTest::keyPress(view, Qt::Key_Space);
        QTest::qWait(100);
        dragTo(screen + QPoint(-10 * i, 0));
        EXPECT_EQ(scroll(), QPoint(500 + 10 * i, 400)) << i;
    }
    QTest::mouseRelease(view, Qt::LeftButton, {}, view->mapFromGlobal(screen));
    EXPECT_EQ(view->cursor().shape(), Qt::OpenHandCursor);
    letGoOfSpace(view);
}

TEST_F(ViewNavigationTest, SpaceInTheMiddleOfAStrokeDoesNotInterruptIt) {
    focusView();
    scrollTo({0, 0});
    const int steps = editor->UndoCount();
    hover(view, {8 * 10 + 2, 8 * 10 + 2});
    QTest::mousePress(view, Qt::LeftButton, {}, {8 * 10 + 2, 8 * 10 + 2});
    QTest::keyPress(view, Qt::Key_Space);
    QTest::mouseMove(view, {8 * 30 + 2, 8 * 10 + 2});
    QTest::mouseRelease(view, Qt::LeftButton, {}, {8 * 30 + 2, 8 * 10 + 2});
    QTest::keyRelease(view, Qt::Key_Space);
    EXPECT_EQ(NormalDoc(editor).Planes[0].PixelPlane[10 * 256 + 10], 1);
    EXPECT_EQ(NormalDoc(editor).Planes[0].PixelPlane[10 * 256 + 30], 1);
    EXPECT_EQ(scroll(), QPoint(0, 0));
    EXPECT_EQ(editor->UndoCount(), steps + 1);
}

// The outline covers the brush's square from the pixel under the pointer, is drawn as black and
// white dashes over the picture, and goes with the pointer and with the tools that do not stamp.
TEST_F(ViewNavigationTest, TheBrushOutlineFollowsThePointer) {
    NormalDoc(editor).Image.Screen1.Attributes.fill(0x10);  // red paper
    UnpackMode(editor, qm::EditMode::Normal);
    editor->RefreshViews();
    main->showChanges();
    scrollTo({0, 0});
    editor->SetBrushSize(3);
    const struct {
        QPoint at;
        QRect outline;
    } moves[] = {
        {{8 * 10 + 3, 8 * 20 + 7}, {80, 160, 24, 24}},
        {{8 * 11, 8 * 20}, {88, 160, 24, 24}},
        {{8 * 40 + 7, 8 * 2 + 1}, {320, 16, 24, 24}},
    };
    for (const auto& m : moves) {
        hover(view, m.at);
        EXPECT_EQ(view->outlineRect(), m.outline) << m.at.x() << ',' << m.at.y();
    }
    const QImage shown = view->grab().toImage();
    const QRect last = moves[2].outline;
    int black = 0, white = 0;
    for (int x = last.left(); x <= last.right(); ++x) {
        const QRgb c = shown.pixel(x, last.top());
        black += c == qRgb(0, 0, 0);
        white += c == qRgb(255, 255, 255);
    }
    EXPECT_GT(black, 4);
    EXPECT_GT(white, 4);
    EXPECT_EQ(black + white, last.width());
    EXPECT_EQ(shown.pixel(last.center()), shown.pixel(last.right() + 5, last.bottom() + 5))
        << "the inside keeps the picture";

    editor->SetBrushSize(1);
    hover(view, {8 * 12, 8 * 21});
    EXPECT_EQ(view->outlineRect(), QRect(96, 168, 8, 8));
    focusView();
    QTest::keyClick(view, Qt::Key_L);  // Line
    EXPECT_TRUE(view->outlineRect().isEmpty());
    QTest::keyClick(view, Qt::Key_B);
    EXPECT_EQ(view->outlineRect(), QRect(96, 168, 8, 8));
    hover(main->centralWidget(), {100, 100});
    EXPECT_TRUE(view->outlineRect().isEmpty()) << "the pointer left the view";
}

// A pasted block dragged with the mouse to a new place and drawn with Enter: it moves by whole
// cells (40, 20 pixels on lands 40, 24 on) and its pixels land there, as one undo step that Undo
// takes back.
TEST_F(ViewNavigationTest, DraggingAPastedBlockDrawsItWhereItIsDropped) {
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            NormalDoc(editor).Planes[0].PixelPlane[y * 256 + x] = (x + 2 * y) % 3 == 0;
    editor->TakeSnapshot();
    editor->RefreshViews();
    main->showChanges();
    scrollTo({0, 0});
    focusView();
    const auto at = [](int x, int y) { return QPoint(8 * x + 4, 8 * y + 4); };

    QTest::keyClick(view, Qt::Key_S);
    QTest::mousePress(view, Qt::LeftButton, {}, at(0, 0));
    QTest::mouseMove(view, at(15, 15));
    QTest::mouseRelease(view, Qt::LeftButton, {}, at(15, 15));
    ASSERT_EQ(editor->Selection(), (qm::ScreenRect{0, 0, 16, 16}));
    action("Copy1")->trigger();
    const QByteArray before = screenBytes();
    const int steps = editor->UndoCount();
    action("Paste1")->trigger();
    ASSERT_TRUE(editor->BlockFloating());

    QTest::mousePress(view, Qt::LeftButton, {}, at(5, 3));
    QTest::mouseMove(view, at(20, 10));
    QTest::mouseMove(view, at(45, 23));
    QTest::mouseRelease(view, Qt::LeftButton, {}, at(45, 23));
    EXPECT_EQ(editor->FloatingRect(), (qm::ScreenRect{40, 24, 56, 40}));
    EXPECT_EQ(screenBytes(), before) << "floating, not yet drawn";
    focusView();
    QTest::keyClick(view, Qt::Key_Return);
    ASSERT_FALSE(editor->BlockFloating());

    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(NormalDoc(editor).Planes[0].PixelPlane[(24 + y) * 256 + 40 + x],
                      (x + 2 * y) % 3 == 0)
                << x << ',' << y;
    EXPECT_EQ(editor->UndoCount(), steps + 1);
    EXPECT_NE(screenBytes(), before);
    action("Undo1")->trigger();
    EXPECT_EQ(screenBytes(), before);
}

}  // namespace
