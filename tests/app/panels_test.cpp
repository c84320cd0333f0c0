#include <QPushButton>
#include <QTest>
#include <cstring>

#include "main_window_fixture.h"

using namespace qm::app;

namespace {

QString captionOf(QWidget* w) {
    return static_cast<QPushButton*>(w)->text();
}

TEST_F(MainWindowTest, NormalSwatchesSetInkAndPaperAndTheChoiceIsShown) {
    QTest::mouseClick(control("Image5"), Qt::LeftButton, {}, QPoint(5, 5));   // ink 2
    QTest::mouseClick(control("Image17"), Qt::LeftButton, {}, QPoint(5, 5));  // paper 6
    EXPECT_EQ(editor->NormalPen.Ink, 2);
    EXPECT_EQ(editor->NormalPen.Paper, 6);
    EXPECT_EQ(shown(control("Image20")).pixel(10, 10), rgbOf(editor->Palette.PaletteColour(2)));
    EXPECT_EQ(shown(control("Image21")).pixel(10, 10), rgbOf(editor->Palette.PaletteColour(6)));

    // Bright repaints every swatch from the bright half of the palette.
    QTest::mouseClick(control("Button5"), Qt::LeftButton);
    EXPECT_EQ(editor->NormalPen.Bright, 1);
    EXPECT_EQ(captionOf(control("Button5")), QStringLiteral("Bright ON"));
    EXPECT_EQ(shown(control("Image9")).pixel(3, 3), rgbOf(editor->Palette.PaletteColour(14)));
    EXPECT_EQ(shown(control("Image20")).pixel(3, 3), rgbOf(editor->Palette.PaletteColour(10)));

    // The chosen pair, "Pap:" and the pair's swatches all swap ink and paper.
    for (const char* swapper : {"Image20", "Label6", "Image21"}) {
        const int ink = editor->NormalPen.Ink;
        QTest::mouseClick(control(swapper), Qt::LeftButton, {}, QPoint(3, 3));
        EXPECT_EQ(editor->NormalPen.Paper, ink) << swapper;
    }
}

TEST_F(MainWindowTest, NormalPenModeAndTranspButtonsStepAndCaption) {
    const char* expected[] = {"DEL", "Merge", "Transp", "SET"};
    for (const char* caption : expected) {
        QTest::mouseClick(control("Button10"), Qt::LeftButton);
        EXPECT_EQ(captionOf(control("Button10")), QString::fromLatin1(caption));
    }
    EXPECT_EQ(editor->NormalPen.PenMode, 0);

    const struct {
        const char* button;
        int qm::Pen::*flag;
    } switches[] = {{"Button6", &qm::Pen::InkTransp},
                    {"Button7", &qm::Pen::PaperTransp},
                    {"Button8", &qm::Pen::BrightTransp}};
    for (const auto& s : switches) {
        EXPECT_EQ(captionOf(control(s.button)), QStringLiteral(" "));
        QTest::mouseClick(control(s.button), Qt::LeftButton);
        EXPECT_EQ(editor->NormalPen.*s.flag, 1) << s.button;
        EXPECT_EQ(captionOf(control(s.button)), QStringLiteral("T")) << s.button;
    }
}

TEST_F(MainWindowTest, ModeMenuShowsTheModesPanelAndKeepsEachModesPen) {
    editor->NormalPen.Ink = 3;
    struct Step {
        const char* item;
        const char* panel;
        qm::EditMode mode;
        const char* document;
    };
    const Step steps[] = {
        {"GigaScreen1", "ScrollBox3", qm::EditMode::Giga, "ZX Spectrum GigaScreen file"},
        {"IFLI1", "ScrollBox5", qm::EditMode::Ifli, "ZX Spectrum IFLI screen file"},
        {"Normalscreen1", "ScrollBox2", qm::EditMode::Normal, "ZX Spectrum screen file"}};
    for (const Step& s : steps) {
        action(s.item)->trigger();
        EXPECT_EQ(editor->EditMode, s.mode);
        EXPECT_TRUE(action(s.item)->isChecked());
        for (const char* panel : {"ScrollBox2", "ScrollBox3", "ScrollBox4", "ScrollBox5"})
            EXPECT_EQ(control(panel)->isHidden(), std::strcmp(panel, s.panel) != 0) << panel;
        EXPECT_EQ(status(0), QString::fromLatin1(s.document));
    }
    EXPECT_EQ(editor->NormalPen.Ink, 3);
}

TEST_F(MainWindowTest, TwoScreenStripsChooseColoursAndMarkTheChoice) {
    action("GigaScreen1")->trigger();
    struct Press {
        const char* strip;
        int x;
        qm::PenId pen;
        bool paper;
        int colour;
    };
    const Press presses[] = {{"Image19", 0, qm::PenId::Giga1, false, 0},
                             {"Image19", 183, qm::PenId::Giga1, false, 7},
                             {"Image22", 50, qm::PenId::Giga1, true, 2},
                             {"Image24", 100, qm::PenId::Giga2, true, 4}};
    for (const Press& p : presses) {
        QTest::mousePress(control(p.strip), Qt::LeftButton, {}, QPoint(p.x, 12));
        const qm::Pen& pen = editor->PenOf(p.pen);
        EXPECT_EQ(p.paper ? pen.Paper : pen.Ink, p.colour) << p.strip << p.x;
    }
    // Giga1: ink 7 on paper 2. The ink strip's cell 7 carries the marker: the cell's top-left
    // corner keeps the ink colour, and the letter is drawn in the paper colour inside it.
    const QImage strip = shown(control("Image19"));
    const QRgb ink = rgbOf(editor->Palette.PaletteColour(7));
    const QRgb paper = rgbOf(editor->Palette.PaletteColour(2));
    EXPECT_EQ(strip.pixel(23 * 7 + 1, 1), ink);
    bool letter = false;
    for (int y = 5; y < 25; ++y)
        for (int x = 23 * 7 + 5; x < 23 * 8; ++x) letter |= strip.pixel(x, y) == paper;
    EXPECT_TRUE(letter);
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(strip.pixel(23 * k + 11, 12), rgbOf(editor->Palette.PaletteColour(k))) << k;
}

TEST_F(MainWindowTest, TwoScreenButtonsToggleTheirScreensPenOnly) {
    action("IFLI1")->trigger();
    const char* penModes[] = {"DEL", "Transp", "Merge", "SET"};
    for (const char* caption : penModes) {
        QTest::mouseClick(control("Button41"), Qt::LeftButton);
        EXPECT_EQ(captionOf(control("Button41")), QString::fromLatin1(caption));
    }
    EXPECT_EQ(captionOf(control("Button32")), QStringLiteral("SET"));

    QTest::mouseClick(control("Button27"), Qt::LeftButton);  // Hide of Screen1
    EXPECT_EQ(editor->IfliPen1.Hide, 1);
    EXPECT_EQ(editor->IfliPen2.Hide, 0);
    EXPECT_EQ(captionOf(control("Button27")), QStringLiteral("Hide ON"));
    EXPECT_EQ(captionOf(control("Button36")), QStringLiteral("Hide OFF"));

    QTest::mouseClick(control("Button37"), Qt::LeftButton);  // bright of Screen2
    EXPECT_EQ(editor->IfliPen2.Bright, 1);
    EXPECT_EQ(captionOf(control("Button37")), QStringLiteral("Bright ON"));
    EXPECT_EQ(shown(control("Image27")).pixel(23 * 2 + 11, 12),
              rgbOf(editor->Palette.PaletteColour(8 + 2)));
    EXPECT_EQ(shown(control("Image25")).pixel(23 * 2 + 11, 12),
              rgbOf(editor->Palette.PaletteColour(2)));

    QTest::mouseClick(control("Button38"), Qt::LeftButton);  // bright "T" of Screen2
    EXPECT_EQ(editor->IfliPen2.BrightTransp, 1);
    EXPECT_EQ(captionOf(control("Button38")), QStringLiteral("T"));
    EXPECT_EQ(captionOf(control("Button30")), QStringLiteral(" "));
}

TEST_F(MainWindowTest, HalfScreenClsLoadAndSaveActOnTheirOwnScreen) {
    action("GigaScreen1")->trigger();
    editor->GigaPen2.Ink = 2;
    editor->GigaPen2.Paper = 5;
    editor->GigaPen2.Bright = 1;
    editor->GigaScreens.Screen1.Attributes.fill(0x07);
    editor->UnpackGiga();
    QTest::mouseClick(control("Button48"), Qt::LeftButton);  // CLS of Screen2
    EXPECT_EQ(editor->GigaScreens.Screen2.Attributes[400], 0x6A);
    EXPECT_EQ(editor->GigaScreens.Screen1.Attributes[400], 0x07);

    // A short file: the box names it and Screen1 stays as it was.
    const QString shortFile = path("half.scr");
    writeFile(shortFile, QByteArray(6000, '\x01'));
    fake.openAnswers.push_back(shortFile);
    QTest::mouseClick(control("Button43"), Qt::LeftButton);  // Load... into Screen1
    EXPECT_EQ(fake.filtersSeen.last(),
              QStringLiteral("ZX Specrum screen files (*.scr)|*.scr;*.SCR|All files|*.*"));
    ASSERT_EQ(fake.errorsSeen.size(), 1);
    EXPECT_TRUE(fake.errorsSeen[0].contains(shortFile));
    EXPECT_EQ(editor->GigaScreens.Screen1.Attributes[400], 0x07);

    // Save... of Screen2 offers the Normal document name and writes that screen alone.
    const QString out = path("screen2.scr");
    fake.saveAnswers.push_back(out);
    QTest::mouseClick(control("Button47"), Qt::LeftButton);
    EXPECT_EQ(fake.presetsSeen.last(), QStringLiteral("ZX Spectrum screen file"));
    const QByteArray written = readFile(out);
    ASSERT_EQ(written.size(), 6912);
    EXPECT_EQ(written[6144], '\x6A');
}

TEST_F(MainWindowTest, MaskPageShowsPresetsAndTheirRussianNotes) {
    action("IFLI1")->trigger();
    EXPECT_EQ(control<QPushButton>("Button42")->toolTip(), QStringLiteral("All screen interlace"));
    EXPECT_EQ(control<QLabel>("Memo3")->text(), QString::fromUtf8("полное наложение :)"));
    EXPECT_EQ(control<QLabel>("Memo2")->text(),
              QString::fromUtf8("4 строки - 1 экран\n4 строки - 2 экран"));
}

}  // namespace
