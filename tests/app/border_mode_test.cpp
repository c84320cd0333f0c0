#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "app/views/edit_image.h"
#include "app/views/preview_image.h"
#include "editor_access.h"
#include "main_window_fixture.h"

namespace {

using BorderModeTest = MainWindowTest;

// The colour the edit view shows at frame pixel (x, y), zoom being z.
QRgb FrameColourShown(QWidget* view, int z, int x, int y) {
    return view->grab(QRect(x * z, y * z, z, z)).toImage().pixel(z / 2, z / 2);
}

// Each mode's item opens it with its own panel; a click draws in the picture.
TEST_F(BorderModeTest, TheModesItemsOpenTheirPanelsAndAClickDraws) {
    const std::tuple<const char*, const char*, qm::EditMode> modes[] = {
        {"BorderScreen1", "BorderScreenPanel", qm::EditMode::BorderScreen},
        {"BorderMulticolour1", "BorderMulticolourPanel", qm::EditMode::BorderMulticolour4},
        {"AttributesOnly1", "AttributesOnlyPanel", qm::EditMode::AttributesOnly}};
    for (const auto& [item, panel, mode] : modes) {
        action(item)->trigger();
        EXPECT_EQ(editor->Mode(), mode) << item;
        EXPECT_TRUE(action(item)->isChecked()) << item;
        EXPECT_FALSE(control(panel)->isHidden()) << panel;
        EXPECT_TRUE(control("ScrollBox2")->isHidden()) << item;
        const int before = editor->UndoCount();
        const QPoint origin = main->findChild<qm::app::EditImage*>()->pictureOrigin();
        QTest::mouseClick(control("Image2"), Qt::LeftButton, {}, origin + QPoint(100, 50));
        EXPECT_EQ(editor->UndoCount(), before + 1) << item;
    }
}

// The border tool is offered only in the modes with a border: leaving one with it in hand gives
// the brush back, so that the next drag draws.
TEST_F(BorderModeTest, LeavingABorderModeWithTheBorderToolGivesTheBrushBack) {
    action("BorderScreen1")->trigger();
    auto* borderTool = static_cast<QPushButton*>(control("ToolBorder"));
    EXPECT_TRUE(borderTool->isEnabled());
    borderTool->click();
    ASSERT_EQ(editor->CurrentTool(), qm::Tool::Border);

    action("Multicolour1")->trigger();
    EXPECT_EQ(editor->CurrentTool(), qm::Tool::Brush);
    EXPECT_FALSE(borderTool->isEnabled());
    EXPECT_TRUE(static_cast<QPushButton*>(control("ToolBrush"))->isChecked());
    const int before = editor->UndoCount();
    const QPoint origin = main->findChild<qm::app::EditImage*>()->pictureOrigin();
    QTest::mouseClick(control("Image2"), Qt::LeftButton, {}, origin + QPoint(100, 50));
    EXPECT_EQ(editor->UndoCount(), before + 1);

    action("BorderMulticolour1")->trigger();
    EXPECT_TRUE(borderTool->isEnabled());
    EXPECT_EQ(editor->CurrentTool(), qm::Tool::Brush);
}

// The edit view shows the border around the picture; View › Border hides it, the view then the
// picture's size, and a click at the same place lands on another picture pixel. The border tool
// paints the border and the view shows its colour.
TEST_F(BorderModeTest, TheViewShowsTheBorderTheSwitchHidesItAndTheToolPaintsIt) {
    action("BorderScreen1")->trigger();
    auto* view = control("Image2");
    const int z = main->zoom();
    EXPECT_EQ(view->size(), QSize(384 * z, 304 * z));
    EXPECT_TRUE(action("View1")->isVisible());
    EXPECT_TRUE(action("Border1")->isChecked());

    static_cast<QPushButton*>(control("ToolBorder"))->click();
    editor->SetInk(qm::PenId::BorderScreen, 2);
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(3 * z, 5 * z));
    EXPECT_EQ(SpaceOf(editor).Current().BorderColour(3, 5), 2);
    const QRgb red = rgbOf(SpaceOf(editor).Palette.PaletteColour(2));
    EXPECT_EQ(FrameColourShown(view, z, 3, 5), red);
    EXPECT_EQ(FrameColourShown(view, z, 9, 5), rgbOf(SpaceOf(editor).Palette.PaletteColour(0)));

    action("Border1")->trigger();
    EXPECT_FALSE(editor->BorderShown());
    EXPECT_EQ(view->size(), QSize(256 * z, 192 * z));
    action("Border1")->trigger();
    EXPECT_EQ(view->size(), QSize(384 * z, 304 * z));

    // Normal mode has no border: its view is the picture's size, its View menu hidden.
    action("Normalscreen1")->trigger();
    EXPECT_EQ(view->size(), QSize(256 * z, 192 * z));
    EXPECT_FALSE(action("View1")->isVisible());
}

// The preview shows the whole frame, made smaller to fit its room, while the edit view shows the
// border, and the picture alone at true size once View › Border hides it; a press on the frame
// asks for the picture point under it, the border's too.
TEST_F(BorderModeTest, ThePreviewShowsTheFrameWhileTheBorderIsShown) {
    QByteArray bytes(11136, '\0');
    for (int i = 6144; i < 6912; ++i) bytes[i] = 0x38;          // white paper, no ink
    for (int i = 6912; i < bytes.size(); ++i) bytes[i] = 0x12;  // a red border
    const QString file = path("framed.bsc");
    writeFile(file, bytes);
    fake.openAnswers.push_back(file);
    action("Loadscreen1")->trigger();
    ASSERT_EQ(editor->Mode(), qm::EditMode::BorderScreen);
    const QRgb white = rgbOf(SpaceOf(editor).Palette.PaletteColour(7));
    const QRgb red = rgbOf(SpaceOf(editor).Palette.PaletteColour(2));

    auto* preview = control<PreviewImage>("Image1");
    QImage image = shown(preview);
    ASSERT_EQ(image.size(), QSize(256, 192));
    // 384 x 304 into 256 x 192: 242 x 192 in the middle, the picture from frame x 64.
    EXPECT_EQ(image.pixel(128, 100), white);
    EXPECT_EQ(image.pixel(10, 100), red);
    EXPECT_EQ(image.pixel(128, 10), red);
    EXPECT_EQ(image.pixel(128, 188), red);
    EXPECT_NE(image.pixel(2, 100), red);  // beside the frame: the panel
    EXPECT_NE(image.pixel(2, 100), white);

    QSignalSpy navigated(preview, &PreviewImage::navigate);
    QTest::mousePress(preview, Qt::LeftButton, {}, QPoint(7 + 20, 96));
    QTest::mouseRelease(preview, Qt::LeftButton, {}, QPoint(7 + 20, 96));
    ASSERT_EQ(navigated.count(), 1);
    const QPoint at = navigated[0][0].toPoint();
    EXPECT_NEAR(at.x(), 20 * 304 / 192 - 64, 2);
    EXPECT_NEAR(at.y(), 96 * 304 / 192 - 64, 2);

    action("Border1")->trigger();
    image = shown(preview);
    EXPECT_EQ(image.pixel(0, 0), white);
    EXPECT_EQ(image.pixel(255, 191), white);
    QTest::mousePress(preview, Qt::LeftButton, {}, QPoint(27, 96));
    EXPECT_EQ(navigated.last()[0].toPoint(), QPoint(27, 96));
}

}  // namespace
