#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <functional>

#include "main_window_fixture.h"
#include "editor_access.h"

using namespace qm::app;

namespace {

// After each command the two views must show exactly the core's pictures: the preview at true
// size (cut at the panel's edge), the edit view each pixel as a Zoom x Zoom square.
class ShownPicturesTest : public MainWindowTest {
protected:
    void expectViewsShowTheCore(const std::string& step) {
        QApplication::processEvents();
        // The preview as the window last painted it: a missed repaint shows here.
        QWidget* image1 = control("Image1");
        const QPoint at = image1->mapTo(main.get(), QPoint(0, 0));
        const QImage preview = main->screen()
                                   ->grabWindow(main->winId(), at.x(), at.y(), image1->width(), 192)
                                   .toImage();
        ASSERT_EQ(preview.height(), 192) << step;
        int wrong = 0;
        for (int y = 0; y < 192; ++y)
            for (int x = 0; x < preview.width(); ++x)
                wrong += preview.pixel(x, y) != editor->PreviewView().At(x, y);
        EXPECT_EQ(wrong, 0) << step << ": preview";
        // Off the edit view the pointer leaves no brush outline over the picture.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(control("Image2"), &leave);
        const int z = main->zoom();
        const QImage edit = shown(control("Image2"));
        ASSERT_EQ(edit.size(), QSize(256 * z, 192 * z)) << step;
        wrong = 0;
        for (int y = 0; y < 192; ++y)
            for (int x = 0; x < 256; ++x) {
                const QRgb want = editor->EditView().At(x, y);
                wrong += edit.pixel(x * z, y * z) != want;
                wrong += edit.pixel(x * z + z - 1, y * z + z - 1) != want;
            }
        EXPECT_EQ(wrong, 0) << step << ": edit view";
    }
};

// qRgb has the same layout as the core's view pixels: 0xFFRRGGBB.
static_assert(qm::ToViewPixel(0x0000FF) == 0xFFFF0000u);

TEST_F(ShownPicturesTest, EveryCommandLeavesTheCoresPicturesOnScreen) {
    for (int i = 0; i < 6912; ++i)
        reinterpret_cast<unsigned char*>(&NormalDoc(editor).Image.Screen1)[i] =
            static_cast<unsigned char>(i * 37 + 11);
    for (int i = 0; i < 13824; ++i) {
        reinterpret_cast<unsigned char*>(&GigaDoc(editor).Image)[i] =
            static_cast<unsigned char>(i * 13 + 5);
        reinterpret_cast<unsigned char*>(&IfliDoc(editor).Image)[i] =
            static_cast<unsigned char>(i * 29 + 3);
    }
    UnpackMode(editor, qm::EditMode::Normal);
    UnpackMode(editor, qm::EditMode::Giga);
    UnpackMode(editor, qm::EditMode::Ifli);
    action("X21")->trigger();  // a small zoom keeps the grabs quick

    const std::pair<const char*, std::function<void()>> steps[] = {
        {"refresh", [&] { action("Normalscreen1")->trigger(); }},
        {"grid", [&] { action("Grid1")->trigger(); }},
        {"chunking 2x2", [&] { action("UC1")->trigger(); }},
        {"chunking 4x4", [&] { action("Chunking4x41")->trigger(); }},
        {"undo", [&] { action("Undo1")->trigger(); }},
        {"stroke",
         [&] { QTest::mouseClick(control("Image2"), Qt::LeftButton, {}, QPoint(41, 77)); }},
        {"gigascreen", [&] { action("GigaScreen1")->trigger(); }},
        {"hide screen 2", [&] { QTest::mouseClick(control("Button14"), Qt::LeftButton); }},
        {"ifli", [&] { action("IFLI1")->trigger(); }},
        {"mask2", [&] { QTest::mouseClick(control("Button50"), Qt::LeftButton); }},
        {"magnify 3", [&] { action("X31")->trigger(); }},
        {"ifli stroke",
         [&] { QTest::mouseClick(control("Image2"), Qt::LeftButton, {}, QPoint(300, 100)); }},
    };
    for (const auto& [name, run] : steps) {
        run();
        expectViewsShowTheCore(name);
    }
}

}  // namespace
