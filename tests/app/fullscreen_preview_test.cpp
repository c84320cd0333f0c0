/*
 * Tests the fullscreen preview by driving the real window: options are set through the main
 * window's menu items, the preview is opened with showPreview, and its geometry, its picture or
 * its painted pixels are then compared with what the core functions give for the same source.
 * Mouse events go to the picture or to the black area around it, to tell closing from offering the
 * wallpaper menu. The wallpaper tests swap in a fake tool runner, a desktop kind and a target path
 * before the preview is shown, then look at the saved file, the recorded runs and the messages the
 * prompts collected.
 */
#include "app/preview/fullscreen_preview.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "bmp_reader.h"
#include "core/render/colour.h"
#include "core/render/enlargement.h"
#include "editor_access.h"
#include "fake_tool_runner.h"
#include "main_window_fixture.h"

using namespace qm::app;

namespace {

class FullscreenPreviewTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        preview = windows.Preview;
        image1 = preview->findChild<EnlargedView*>(QStringLiteral("Image1"));
        menu = preview->findChild<QMenu*>(QStringLiteral("PopupMenu3"));
        // findChild gives null when no child has that name and type, and a fatal failure in SetUp
        // keeps the test body from running on null pointers.
        ASSERT_TRUE(image1 && menu);
        // One white pixel in the top-left cell, all else black.
        NormalDoc(editor).Image.Screen1.Bitmap[0] = 0x80;
        NormalDoc(editor).Image.Screen1.Attributes[0] = 0x07;
        // The bytes above were written straight into the document, so the mode is unpacked and the
        // views refreshed before a test compares them with the preview.
        UnpackMode(editor, qm::EditMode::Normal);
        editor->RefreshViews();
        screen = main->screen()->geometry();
    }
    // The shift-click test ends with the popup still open, so it is hidden before the windows go.
    void TearDown() override { menu->hide(); }
    // Sets a preview option through its menu item.
    void setOption(const char* item, bool on) {
        QAction* action = main->findChild<QAction*>(QString::fromLatin1(item));
        // Triggering toggles a checkable action, so it is done only when the state differs;
        // otherwise asking for "on" twice would turn the option off.
        if (action->isChecked() != on) action->trigger();
    }

    FullscreenPreview* preview = nullptr;
    EnlargedView* image1 = nullptr;
    QMenu* menu = nullptr;
    QRect screen;
};

TEST_F(FullscreenPreviewTest, CentredOrEnlargedOverTheMainWindowsScreen) {
    setOption("Previewfullscreen1", false);
    preview->showPreview();
    EXPECT_TRUE(preview->isVisible());
    EXPECT_EQ(preview->geometry(), screen);
    const int W = screen.width(), H = screen.height();
    // Half of 512 x 384 is taken off the screen's middle: on a 1920 x 1080 screen the picture
    // starts at (704, 348).
    EXPECT_EQ(image1->geometry(), QRect(W / 2 - 256, H / 2 - 192, 512, 384));
    preview->close();

    setOption("Previewfullscreen1", true);
    preview->showPreview();
    EXPECT_EQ(image1->geometry(), FillingKeepingShape({512, 384}, screen.size()));
    EXPECT_EQ(preview->palette().color(QPalette::Window), QColor(Qt::black));
    EXPECT_TRUE(preview->windowFlags() & Qt::FramelessWindowHint);
}

TEST_F(FullscreenPreviewTest, ShowsTheEnlargedSourceAsTheCoreMadeIt) {
    for (int filtering : {0, 1}) {
        setOption("Previewfiltering1", filtering != 0);
        preview->showPreview();
        auto large = std::make_unique<qm::LargePicture>();
        qm::Enlarge(editor->FullscreenSource(), filtering != 0, *large);
        const QImage shown = image1->picture();
        ASSERT_EQ(shown.size(), QSize(512, 384));
        int wrong = 0;
        for (int y = 0; y < 384; ++y)
            for (int x = 0; x < 512; ++x)
                wrong += shown.pixel(x, y) != (0xFF000000u | large->At(x, y));
        EXPECT_EQ(wrong, 0) << "filtering " << filtering;
        // The masks drop the alpha byte, so only the colours of the preview and the edit view are
        // compared.
        EXPECT_EQ(shown.pixel(0, 0) & 0xFFFFFF, editor->PreviewView().At(0, 0) & 0xFFFFFF);
        preview->close();
    }
}

// In a border mode the preview shows the frame with its border, doubled like the picture, which
// sits in it where the edit view shows it; with View › Border off, the picture alone.
TEST_F(FullscreenPreviewTest, ABorderModeShowsTheFrameAroundThePicture) {
    setOption("Previewfullscreen1", false);
    setOption("Previewfiltering1", false);
    action("BorderScreen1")->trigger();
    static_cast<QPushButton*>(control("ToolBorder"))->click();
    editor->SetInk(qm::PenId::BorderScreen, 2);
    const int z = main->zoom();
    // The view is enlarged by the zoom, so frame pixel (3, 5) is clicked at (3z, 5z).
    QTest::mouseClick(control("Image2"), Qt::LeftButton, {}, QPoint(3 * z, 5 * z));
    ASSERT_EQ(editor->BorderColour(3, 5), 2);

    preview->showPreview();
    QImage shown = image1->picture();
    // Twice a frame of 384 x 304, which is the 256 x 192 picture with border around it.
    ASSERT_EQ(shown.size(), QSize(768, 608));
    EXPECT_EQ(image1->geometry().size(), QSize(768, 608));
    const auto colour = [&](int index) {
        return 0xFF000000u | qm::ToViewPixel(editor->Palette().PaletteColour(index));
    };
    // Doubling turns frame pixel (3, 5) into the block from (6, 10) to (7, 11); both its corners
    // must have the ink. Pixel (40, 10) comes from frame pixel (20, 5), which was not drawn on and
    // keeps colour 0.
    EXPECT_EQ(shown.pixel(6, 10), colour(2));
    EXPECT_EQ(shown.pixel(7, 11), colour(2));
    EXPECT_EQ(shown.pixel(40, 10), colour(0));
    auto large = std::make_unique<qm::LargePicture>();
    qm::Enlarge(editor->FullscreenSource(), false, *large);
    // The picture starts 64 frame pixels in from the left and the top, so 128 after doubling; (20,
    // 30) is a point in the enlarged picture itself.
    EXPECT_EQ(shown.pixel(128 + 20, 128 + 30), 0xFF000000u | large->At(20, 30));
    preview->close();

    action("Border1")->trigger();
    preview->showPreview();
    EXPECT_EQ(image1->picture().size(), QSize(512, 384));
    preview->close();
}

// "Preview fullscreen" enlarges the 4:3 picture as far as the screen takes it without changing its
// shape, in the middle: bars at the sides of a wide screen, above and below on a tall one.
TEST(FillingKeepingShapeTest, LargestEnlargementThatFitsCentred) {
    // At 1920 x 1080 the height is the limit: 1080 * 4 / 3 = 1440 wide, leaving (1920 - 1440) / 2
    // = 240 at each side. At 1080 x 1920 the width is: 810 high, with 555 above and below.
    const struct {
        QSize screen;
        QRect shown;
    } cases[] = {
        {{1920, 1080}, {240, 0, 1440, 1080}}, {{1366, 768}, {171, 0, 1024, 768}},
        {{800, 600}, {0, 0, 800, 600}},       {{1024, 768}, {0, 0, 1024, 768}},
        {{1080, 1920}, {0, 555, 1080, 810}},  {{512, 384}, {0, 0, 512, 384}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FillingKeepingShape({512, 384}, c.screen), c.shown)
            << c.screen.width() << 'x' << c.screen.height();
}

// Stretched over the screen by repeating pixels: no colour appears that the picture lacks.
TEST_F(FullscreenPreviewTest, StretchingRepeatsPixels) {
    setOption("Previewfiltering1", false);
    setOption("Previewfullscreen1", true);
    preview->showPreview();
    const QImage painted = image1->grab().toImage();
    ASSERT_EQ(painted.size(), FillingKeepingShape({512, 384}, screen.size()).size());
    const QImage source = image1->picture();
    int wrong = 0;
    for (int y = 0; y < painted.height(); y += 3)
        for (int x = 0; x < painted.width(); x += 3) {
            const QRgb c = painted.pixel(x, y);
            // The source has just the corner's colour and black, so a blend of the two, as smooth
            // scaling would make, counts as wrong.
            wrong += c != source.pixel(0, 0) && c != 0xFF000000u;
        }
    EXPECT_EQ(wrong, 0);
    // Width of one source pixel on the screen, rounded up: 1440 / 256 = 5.625 gives 6. The column
    // checked below, 7, is then past the white pixel even where blocks differ in width.
    const int blockWidth = (painted.width() + 255) / 256;
    EXPECT_EQ(painted.pixel(0, 0), source.pixel(0, 0));
    EXPECT_EQ(painted.pixel(blockWidth + 1, 0), 0xFF000000u);
}

TEST_F(FullscreenPreviewTest, ClickOnThePictureCloses) {
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        // Shown again for each button, since the click before closed it.
        preview->showPreview();
        QTest::mousePress(image1, button, {}, QPoint(10, 10));
        QTest::mouseRelease(image1, button, {}, QPoint(10, 10));
        EXPECT_FALSE(preview->isVisible()) << button;
        EXPECT_FALSE(menu->isVisible());
    }
}

TEST_F(FullscreenPreviewTest, ClickOnTheBlackAreaCloses) {
    // Unstretched, the picture leaves a margin around it, so (2, 2) falls on the black area on any
    // screen clearly larger than 512 x 384. Shift makes no difference there: the menu belongs to
    // the picture.
    setOption("Previewfullscreen1", false);
    for (Qt::KeyboardModifiers modifiers : {Qt::NoModifier, Qt::ShiftModifier}) {
        preview->showPreview();
        QTest::mouseClick(preview, Qt::LeftButton, modifiers, QPoint(2, 2));
        EXPECT_FALSE(preview->isVisible());
        EXPECT_FALSE(menu->isVisible());
    }
}

TEST_F(FullscreenPreviewTest, ShiftClickOffersTheWallpaperAtThePressPoint) {
    preview->showPreview();
    const QPoint at(40, 30);
    QTest::mousePress(image1, Qt::LeftButton, Qt::ShiftModifier, at);
    QTest::mouseRelease(image1, Qt::LeftButton, Qt::ShiftModifier, at);
    EXPECT_TRUE(preview->isVisible());
    ASSERT_TRUE(menu->isVisible());
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("Make wallpaper?"));
    EXPECT_EQ(menu->actions()[0]->objectName(), QStringLiteral("Makewall1"));
    // The menu is a window of its own, placed in global coordinates, so the press point is mapped
    // from the picture before comparing.
    EXPECT_EQ(menu->pos(), image1->mapToGlobal(at));
}

TEST_F(FullscreenPreviewTest, MakeWallpaperSavesTheScreenAndSetsIt) {
    FakeToolRunner runner;
    runner.installed = {QStringLiteral("plasma-apply-wallpaperimage")};
    const QString path = pathOf(QStringLiteral("walls/screen.bmp"));
    preview->useWallpaperTools(runner, qm::platform::Desktop::Kde, path);
    preview->showPreview();
    preview->findChild<QAction*>(QStringLiteral("Makewall1"))->trigger();
    EXPECT_TRUE(fake.errorsSeen.isEmpty()) << fake.errorsSeen.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(preview->isVisible());  // stays open
    const qm::test::BmpFile bmp = qm::test::ReadBmpFile(QFile::encodeName(path).toStdString());
    ASSERT_EQ(bmp.error, "");
    // The saved file has the size of the whole screen, not that of the 512 x 384 picture.
    EXPECT_EQ(bmp.width, screen.width());
    EXPECT_EQ(bmp.height, screen.height());
    // Checked fatally because the next line indexes the first run; the tool gets the file's path
    // as its last argument.
    ASSERT_EQ(runner.runs.size(), 1);
    EXPECT_EQ(runner.runs[0].last(), path);
}

TEST_F(FullscreenPreviewTest, WallpaperThatCannotBeSavedIsReportedAndNotSet) {
    FakeToolRunner runner;
    // The tool is there, so an empty list of runs shows that the failed save stopped the change,
    // not a missing tool.
    runner.installed = {QStringLiteral("gsettings")};
    const QString path = pathOf(QStringLiteral("walls"));
    ASSERT_TRUE(QDir().mkpath(path));  // a folder where the file should go
    preview->useWallpaperTools(runner, qm::platform::Desktop::Gnome, path);
    preview->showPreview();
    preview->onMakeWallpaper();
    ASSERT_EQ(fake.errorsSeen.size(), 1);
    EXPECT_TRUE(fake.errorsSeen[0].startsWith(path));
    EXPECT_TRUE(runner.runs.isEmpty());
    EXPECT_TRUE(preview->isVisible());
}

TEST_F(FullscreenPreviewTest, WithoutAToolTheUserIsToldWhereTheFileWent) {
    // Nothing is listed as installed. The outcome is an information message with the path, not an
    // error, since the picture itself was saved.
    FakeToolRunner runner;
    const QString path = pathOf(QStringLiteral("screen.bmp"));
    preview->useWallpaperTools(runner, qm::platform::Desktop::Unknown, path);
    preview->showPreview();
    preview->onMakeWallpaper();
    EXPECT_TRUE(fake.errorsSeen.isEmpty());
    ASSERT_EQ(fake.infosSeen.size(), 1);
    EXPECT_TRUE(fake.infosSeen[0].contains(path));
}

}  // namespace
