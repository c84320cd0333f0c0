#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <cstring>

#include "app/settings/settings_dialog.h"
#include "main_window_fixture.h"
#include "editor_access.h"

using namespace qm::app;

namespace {

class LayoutTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        main->setWindowState(Qt::WindowNoState);
        main->resize(1000, 700);
        QApplication::processEvents();
    }
    QScrollArea* editView() { return control<QScrollArea>("ScrollBox1"); }
};

// The figures are for the window's outer size, its frame included: exactly these without a
// frame, and as much larger as the frame is (the offscreen platform gives windows one too).
TEST_F(LayoutTest, OrdinaryLayoutFollowsTheWindowSize) {
    ASSERT_EQ(main->size(), QSize(1000, 700));
    const QSize frame = main->frameGeometry().size() - main->size();
    EXPECT_EQ(editView()->geometry(), QRect(290, 2, 705 + frame.width(), 628 + frame.height()));
    for (const char* panel : {"ScrollBox2", "ScrollBox3", "ScrollBox4", "ScrollBox5"}) {
        EXPECT_EQ(control(panel)->y(), 230) << panel;
        EXPECT_EQ(control(panel)->height(), 400 + frame.height()) << panel;
        EXPECT_EQ(control(panel)->x(), 2) << panel;
    }
    EXPECT_EQ(control("ScrollBox4")->width(), 297);
    EXPECT_EQ(control("Panel1")->geometry(), QRect(2, 32, 262, 198));
    EXPECT_EQ(control("Image1")->size(), QSize(256, 192));
    EXPECT_EQ(control("Image1")->geometry().bottom(), 198 - 3 - 1);
    const std::pair<const char*, int> buttons[] = {
        {"BitBtn4", 32}, {"BitBtn5", 56}, {"BitBtn1", 80}, {"BitBtn2", 112}};
    for (const auto& [name, y] : buttons)
        EXPECT_EQ(control(name)->geometry(), QRect(264, y, 25, 25)) << name;
    EXPECT_EQ(control("ToolBar1")->height(), 30);
    EXPECT_EQ(main->statusBar()->height(), 19);

    main->resize(900, 650);
    QApplication::processEvents();
    EXPECT_EQ(editView()->geometry(), QRect(290, 2, 605 + frame.width(), 578 + frame.height()));
    EXPECT_EQ(control("ScrollBox2")->height(), 350 + frame.height());
}

// The drawing tools hide no control of any mode panel, beside the preview's buttons or under
// the panels, at any window height the panels fit in, and stay inside the window.
TEST_F(LayoutTest, DrawingToolsHideNoPanelControl) {
    QWidget* tools = control("DrawingTools");
    for (const int height : {700, 560}) {
        main->resize(1000, height);
        QApplication::processEvents();
        const QRect row(tools->mapTo(main.get(), QPoint()), tools->size());
        const QRect client = main->centralWidget()->geometry();
        EXPECT_TRUE(client.contains(row)) << height;
        for (const char* name : {"ScrollBox2", "ScrollBox3", "ScrollBox4", "ScrollBox5"}) {
            const auto* panel = control<QScrollArea>(name);
            const QRect visible(panel->mapTo(main.get(), QPoint()), panel->size());
            for (const QWidget* w : panel->widget()->findChildren<QWidget*>()) {
                // Plain holders, such as a tab page not yet shown, have no size of their own.
                if (std::strcmp(w->metaObject()->className(), "QWidget") == 0) continue;
                const QRect shown =
                    QRect(w->mapTo(main.get(), QPoint()), w->size()).intersected(visible);
                EXPECT_FALSE(row.intersects(shown))
                    << height << " " << name << " " << w->objectName().toStdString();
            }
        }
    }
}

// Every one-line label of the mode panels and of Settings shows its whole text in the font in
// use, inside its parent.
TEST_F(LayoutTest, LabelsFitTheirText) {
    main->onGigaMode();
    main->onIfliMode();
    windows.Settings->showSettings();
    QApplication::processEvents();
    QList<QLabel*> labels = windows.Settings->findChildren<QLabel*>();
    for (const char* panel : {"ScrollBox2", "ScrollBox3", "ScrollBox5"})
        labels += control(panel)->findChildren<QLabel*>();
    int checked = 0;
    for (const QLabel* label : labels) {
        if (label->wordWrap()) continue;
        const std::string name =
            label->objectName().toStdString() + " " + label->text().toStdString();
        EXPECT_GE(label->width(), label->sizeHint().width()) << name;
        // Hidden notebook pages are not sized yet.
        if (label->isVisible()) {
            EXPECT_TRUE(label->parentWidget()->rect().contains(label->geometry())) << name;
        }
        ++checked;
    }
    EXPECT_GE(checked, 10);
}

TEST_F(LayoutTest, MagnifySizesTheEditViewWithoutRendering) {
    const struct {
        const char* item;
        int zoom;
    } items[] = {{"X41", 4}, {"X161", 16}, {"X11", 1}, {"none1", 1}};
    for (const auto& item : items) {
        action(item.item)->trigger();
        EXPECT_EQ(main->zoom(), item.zoom) << item.item;
        EXPECT_EQ(control("Image2")->size(), QSize(256 * item.zoom, 192 * item.zoom)) << item.item;
        EXPECT_FALSE(editor->TakeChanges().FullRender) << item.item;
    }
    // The popup opens at its fixed offset from the window's corner.
    auto* popup = main->findChild<QMenu*>(QStringLiteral("PopupMenu1"));
    action("Magnify2")->trigger();
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->pos(), main->frameGeometry().topLeft() + QPoint(160, 40));
    popup->hide();
}

// The preview panel shows every column of the picture: the last ones are painted as the picture
// has them, inside the panel's border (the panel is grabbed, so what its border covers would show).
TEST_F(LayoutTest, PreviewShowsEveryColumn) {
    NormalDoc(editor).Image.Screen1.Bitmap.fill(0);
    NormalDoc(editor).Image.Screen1.Attributes.fill(0x00);
    NormalDoc(editor).Image.Screen1.Bitmap[31] = 0x0F;      // row 0: pixels 252..255 ink
    NormalDoc(editor).Image.Screen1.Attributes[31] = 0x02;  // red ink on black
    UnpackMode(editor, qm::EditMode::Normal);
    editor->RefreshViews();
    main->showChanges();
    QWidget* panel = control("Panel1");
    QWidget* preview = control("Image1");
    EXPECT_TRUE(static_cast<QFrame*>(panel)->contentsRect().contains(preview->geometry()));
    const QImage seen = shown(panel);
    const QPoint origin = preview->pos();
    const QRgb ink = rgbOf(SpaceOf(editor).Palette.PaletteColour(2));
    const QRgb paper = rgbOf(SpaceOf(editor).Palette.PaletteColour(0));
    for (int x = 248; x < 256; ++x)
        EXPECT_EQ(seen.pixel(origin + QPoint(x, 0)), x >= 252 ? ink : paper) << x;
    EXPECT_EQ(seen.pixel(origin + QPoint(255, 1)), paper);
}

// Fit takes the largest zoom at which the whole picture shows without scrolling, ticks its
// Magnify item alone and shows it in the status bar.
TEST_F(LayoutTest, FitShowsTheWholePictureAsLargeAsItGoes) {
    auto* zoomPanel = main->findChild<StatusPanel*>(QStringLiteral("StatusPanel2"));
    ASSERT_NE(zoomPanel, nullptr);
    for (const QSize window :
         {QSize(1000, 700), QSize(1366, 768), QSize(700, 420), QSize(2400, 1800)}) {
        main->resize(window);
        QApplication::processEvents();
        action("X161")->trigger();
        action("Fit1")->trigger();
        QApplication::processEvents();
        const int zoom = main->zoom();
        const QSize room = editView()->maximumViewportSize();
        const std::string size =
            std::to_string(window.width()) + "x" + std::to_string(window.height());
        EXPECT_LE(256 * zoom, room.width()) << size;
        EXPECT_LE(192 * zoom, room.height()) << size;
        if (zoom < 16) {
            EXPECT_TRUE(256 * (zoom + 1) > room.width() || 192 * (zoom + 1) > room.height())
                << size;
        }
        EXPECT_EQ(editView()->horizontalScrollBar()->maximum(), 0) << size;
        EXPECT_EQ(editView()->verticalScrollBar()->maximum(), 0) << size;
        EXPECT_EQ(zoomPanel->text(), QStringLiteral("Zoom %1x").arg(zoom)) << size;
        for (int n = 1; n <= 16; ++n)
            EXPECT_EQ(action(("X" + std::to_string(n) + "1").c_str())->isChecked(), n == zoom)
                << size << " item " << n;
    }
    // The Magnify popup offers Fit too, and its key is Ctrl+0.
    auto* popup = main->findChild<QMenu*>(QStringLiteral("PopupMenu1"));
    EXPECT_TRUE(popup->actions().contains(action("Fit1")));
    EXPECT_EQ(action("Fit1")->shortcut(), QKeySequence(QStringLiteral("Ctrl+0")));
}

// At zoom 1 a grey line runs round the picture just outside its pixels, on all four sides, so a
// black picture shows its edge against the black surround; the picture's own pixels stay.
TEST_F(LayoutTest, AThinFrameSurroundsThePicture) {
    NormalDoc(editor).Image.Screen1.Bitmap.fill(0);
    NormalDoc(editor).Image.Screen1.Attributes.fill(0x00);
    UnpackMode(editor, qm::EditMode::Normal);
    editor->RefreshViews();
    main->showChanges();
    action("X11")->trigger();
    QApplication::processEvents();
    QWidget* view = control("Image2");
    const QImage box = shown(editView());
    const QPoint p = view->mapTo(editView(), QPoint());
    const QRgb grey = qRgb(128, 128, 128), black = qRgb(0, 0, 0);
    for (const QPoint corner : {QPoint(-1, -1), QPoint(256, -1), QPoint(-1, 192), QPoint(256, 192)})
        EXPECT_EQ(box.pixel(p + corner), grey) << corner.x() << ',' << corner.y();
    for (const QPoint side : {QPoint(100, -1), QPoint(-1, 100), QPoint(256, 100), QPoint(100, 192)})
        EXPECT_EQ(box.pixel(p + side), grey) << side.x() << ',' << side.y();
    for (const QPoint inside : {QPoint(0, 0), QPoint(255, 191), QPoint(255, 0), QPoint(0, 191)})
        EXPECT_EQ(box.pixel(p + inside), black) << inside.x() << ',' << inside.y();
    // Beyond the frame the surround is black again.
    EXPECT_EQ(box.pixel(p + QPoint(258, 100)), black);
    EXPECT_EQ(box.pixel(p + QPoint(100, 194)), black);
}

// Every status panel shows its whole text at 1366 x 768, the length of a line being dragged
// included.
TEST_F(LayoutTest, StatusPanelsFitTheirText) {
    main->resize(1366, 768);
    QApplication::processEvents();
    editor->SetTool(qm::Tool::Line);
    main->showChanges();
    QWidget* view = control("Image2");
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(10 * 8 + 4, 20 * 8 + 4));
    QTest::mouseMove(view, QPoint(39 * 8 + 4, 59 * 8 + 4));
    QApplication::processEvents();
    EXPECT_TRUE(status(1).contains(QStringLiteral("length"))) << status(1).toStdString();
    const QRect bar(QPoint(), main->statusBar()->size());
    for (const char* name : {"StatusPanel0", "StatusPanel1", "StatusPanel2"}) {
        auto* panel = main->findChild<StatusPanel*>(QString::fromLatin1(name));
        ASSERT_NE(panel, nullptr) << name;
        EXPECT_GE(panel->width(), panel->widthFor(panel->text()))
            << name << " " << panel->text().toStdString();
        EXPECT_EQ(panel->shownText(), panel->text()) << name;
        EXPECT_FALSE(panel->text().isEmpty()) << name;
        EXPECT_TRUE(bar.contains(panel->geometry())) << name;
    }
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(39 * 8 + 4, 59 * 8 + 4));
    // The widest texts the coordinates panel is meant for fit too, and it keeps its place.
    auto* coordinates = main->findChild<StatusPanel*>(QStringLiteral("StatusPanel1"));
    const int width = coordinates->width();
    for (const QString& text : {QStringLiteral("start 10,20  30x40  length 123.4"),
                                QStringLiteral("255(31),191(23)  Interlace")}) {
        coordinates->setText(text);
        EXPECT_EQ(coordinates->shownText(), text);
    }
    EXPECT_EQ(coordinates->width(), width);
}

TEST_F(LayoutTest, MagnifiedPicturePixelsAreRepeatedSquares) {
    NormalDoc(editor).Pens[0].Ink = 2;
    NormalDoc(editor).Image.Screen1.Attributes.fill(0x02);
    NormalDoc(editor).Image.Screen1.Bitmap.fill(0);
    NormalDoc(editor).Image.Screen1.Bitmap[0] = 0x80;  // pixel (0, 0) ink
    UnpackMode(editor, qm::EditMode::Normal);
    editor->RefreshViews();
    main->showChanges();
    const QRgb ink = rgbOf(SpaceOf(editor).Palette.PaletteColour(2));
    const QRgb paper = rgbOf(SpaceOf(editor).Palette.PaletteColour(0));
    for (int zoom : {1, 3, 8}) {
        action(std::string("X").append(std::to_string(zoom)).append("1").c_str())->trigger();
        const QImage edit = shown(control("Image2"));
        EXPECT_EQ(edit.pixel(zoom - 1, zoom - 1), ink) << zoom;
        EXPECT_EQ(edit.pixel(zoom, 0), paper) << zoom;
        EXPECT_EQ(edit.pixel(0, zoom), paper) << zoom;
    }
}

TEST_F(LayoutTest, FullscreenEditFillsTheWindowAndLeavingRestoresTheLayout) {
    action("PreviewScreen1")->trigger();  // unticks; takes effect on entering
    action("Fullscreenedit1")->trigger();
    EXPECT_TRUE(main->windowOptions().FullscreenEdit);
    EXPECT_TRUE(action("Fullscreenedit1")->isChecked());
    EXPECT_TRUE(action("View1")->isVisible());
    for (const char* hidden :
         {"ToolBar1", "ScrollBox2", "BitBtn1", "BitBtn2", "BitBtn4", "BitBtn5"})
        EXPECT_TRUE(control(hidden)->isHidden()) << hidden;
    EXPECT_EQ(editView()->geometry(), main->centralWidget()->rect());
    // With "Preview Screen" unticked the preview panel stays away; ticking it brings it back at
    // the top-left corner, 210 high.
    EXPECT_TRUE(control("Panel1")->isHidden());
    action("PreviewScreen1")->trigger();
    EXPECT_FALSE(control("Panel1")->isHidden());
    EXPECT_EQ(control("Panel1")->geometry(), QRect(0, 0, 262, 210));
    action("PreviewScreen1")->trigger();
    EXPECT_TRUE(control("Panel1")->isHidden());
    action("StatusBar2")->trigger();
    EXPECT_TRUE(main->statusBar()->isHidden());
    EXPECT_FALSE(action("StatusBar2")->isChecked());

    // A scrolled view comes back to its top-left corner when fullscreen edit ends.
    editView()->horizontalScrollBar()->setValue(300);
    action("Fullscreenedit1")->trigger();
    EXPECT_FALSE(main->windowOptions().FullscreenEdit);
    EXPECT_FALSE(action("View1")->isVisible());
    EXPECT_FALSE(control("Panel1")->isHidden());
    EXPECT_FALSE(action("PreviewScreen1")->isChecked());
    EXPECT_EQ(control("Panel1")->geometry(), QRect(2, 32, 262, 198));
    for (const char* shownAgain : {"ToolBar1", "ScrollBox2", "BitBtn1", "BitBtn4"})
        EXPECT_FALSE(control(shownAgain)->isHidden()) << shownAgain;
    const QSize frame = main->frameGeometry().size() - main->size();
    EXPECT_EQ(editView()->geometry(), QRect(290, 2, 705 + frame.width(), 628 + frame.height()));
    EXPECT_EQ(editView()->horizontalScrollBar()->value(), 0);
    EXPECT_TRUE(main->statusBar()->isHidden());  // keeps what fullscreen edit chose
}

TEST_F(LayoutTest, PreviewNavigatesTheEditViewAndAFullRenderScrollsBack) {
    QScrollBar* h = editView()->horizontalScrollBar();
    QScrollBar* v = editView()->verticalScrollBar();
    ASSERT_GT(h->maximum(), 0);
    QWidget* preview = control("Image1");
    QTest::mousePress(preview, Qt::LeftButton, {}, QPoint(253, 191));
    EXPECT_EQ(h->value(), h->maximum());
    EXPECT_EQ(v->value(), v->maximum());
    // A drag follows the pointer: the clicked point comes to the middle of the view.
    const int w = editView()->width() / 8;
    QTest::mouseMove(preview, QPoint(100, 50));
    EXPECT_EQ(h->value(), std::clamp((100 - w / 2) * 8, 0, h->maximum()));
    QTest::mouseRelease(preview, Qt::LeftButton, {}, QPoint(100, 50));
    QTest::mouseMove(preview, QPoint(1, 1));  // no button: no navigation
    EXPECT_EQ(h->value(), std::clamp((100 - w / 2) * 8, 0, h->maximum()));
    // (QTest takes a null point for the widget's centre, so the corner is pressed at (1, 1).)
    QTest::mousePress(preview, Qt::LeftButton, {}, QPoint(1, 1));
    QTest::mouseRelease(preview, Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_EQ(h->value(), 0);
    EXPECT_EQ(v->value(), 0);

    h->setValue(h->maximum());
    action("Grid1")->trigger();
    EXPECT_EQ(h->value(), 0);
    EXPECT_TRUE(action("Grid1")->isChecked());
    // The grid dot of cell (1, 0) is a white Zoom x Zoom square; the preview has none.
    const QImage edit = shown(control("Image2"));
    EXPECT_EQ(edit.pixel(64 + 7, 7), qRgb(255, 255, 255));
    EXPECT_EQ(edit.pixel(64 + 8, 7), rgbOf(SpaceOf(editor).Palette.PaletteColour(0)));
    EXPECT_EQ(shown(preview).pixel(8, 0), rgbOf(SpaceOf(editor).Palette.PaletteColour(0)));
    QTest::mouseClick(control("SpeedButton6"), Qt::LeftButton);
    EXPECT_FALSE(action("Grid1")->isChecked());
    EXPECT_EQ(SpaceOf(editor).Grid, 0);
}

TEST_F(LayoutTest, PreviewPanelDragsByItsBorderAndAResizePutsItBack) {
    QWidget* panel = control("Panel1");
    QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(1, 1));
    QTest::mouseMove(panel, QPoint(11, 21));
    QTest::mouseRelease(panel, Qt::LeftButton, {}, QPoint(11, 21));
    EXPECT_EQ(panel->pos(), QPoint(12, 52));
    main->resize(1000, 720);
    QApplication::processEvents();
    EXPECT_EQ(panel->geometry(), QRect(2, 32, 262, 198));
}

}  // namespace
