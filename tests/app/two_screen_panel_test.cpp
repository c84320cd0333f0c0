#include <QPushButton>
#include <QTest>

#include "main_window_fixture.h"
#include "editor_access.h"

using namespace qm::app;

namespace {

using TwoScreenPanelTest = MainWindowTest;

QString captionOf(QWidget* w) {
    return static_cast<QPushButton*>(w)->text();
}

TEST_F(TwoScreenPanelTest, StripsChooseColoursAndMarkTheChoice) {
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
        const qm::Pen& pen = PenOf(editor, p.pen);
        EXPECT_EQ(p.paper ? pen.Paper : pen.Ink, p.colour) << p.strip << p.x;
    }
    // Giga1: ink 7 on paper 2. The ink strip's cell 7 carries the marker: the cell's top-left
    // corner keeps the ink colour, and the letter is drawn in the paper colour inside it.
    const QImage strip = shown(control("Image19"));
    const QRgb ink = rgbOf(SpaceOf(editor).Palette.PaletteColour(7));
    const QRgb paper = rgbOf(SpaceOf(editor).Palette.PaletteColour(2));
    EXPECT_EQ(strip.pixel(23 * 7 + 1, 1), ink);
    bool letter = false;
    for (int y = 5; y < 25; ++y)
        for (int x = 23 * 7 + 5; x < 23 * 8; ++x) letter |= strip.pixel(x, y) == paper;
    EXPECT_TRUE(letter);
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(strip.pixel(23 * k + 11, 12), rgbOf(SpaceOf(editor).Palette.PaletteColour(k))) << k;
}

// Eight cells of 23 pixels; the strip's last pixel column is still the last cell's.
TEST_F(TwoScreenPanelTest, StripPressPicksTheCellUnderThePointer) {
    action("GigaScreen1")->trigger();
    struct {
        int x, colour;
    } cases[] = {{0, 0}, {22, 0}, {23, 1}, {45, 1}, {46, 2}, {160, 6}, {161, 7}, {183, 7}};
    for (const auto& c : cases) {
        QTest::mousePress(control("Image19"), Qt::LeftButton, {}, QPoint(c.x, 12));
        QTest::mousePress(control("Image22"), Qt::LeftButton, {}, QPoint(c.x, 12));
        EXPECT_EQ(PenOf(editor, qm::PenId::Giga1).Ink, c.colour) << c.x;
        EXPECT_EQ(PenOf(editor, qm::PenId::Giga1).Paper, c.colour) << c.x;
    }
    EXPECT_EQ(PenOf(editor, qm::PenId::Giga2).Ink, 7);  // the other screen's pen is untouched
}

TEST_F(TwoScreenPanelTest, ButtonsToggleTheirScreensPenOnly) {
    action("IFLI1")->trigger();
    const char* penModes[] = {"DEL", "Transp", "Merge", "SET"};
    for (const char* caption : penModes) {
        QTest::mouseClick(control("Button41"), Qt::LeftButton);
        EXPECT_EQ(captionOf(control("Button41")), QString::fromLatin1(caption));
    }
    EXPECT_EQ(captionOf(control("Button32")), QStringLiteral("SET"));

    QTest::mouseClick(control("Button27"), Qt::LeftButton);  // Hide of Screen1
    EXPECT_EQ(IfliDoc(editor).Pens[0].Hide, 1);
    EXPECT_EQ(IfliDoc(editor).Pens[1].Hide, 0);
    EXPECT_EQ(captionOf(control("Button27")), QStringLiteral("Hide ON"));
    EXPECT_EQ(captionOf(control("Button36")), QStringLiteral("Hide OFF"));

    QTest::mouseClick(control("Button37"), Qt::LeftButton);  // bright of Screen2
    EXPECT_EQ(IfliDoc(editor).Pens[1].Bright, 1);
    EXPECT_EQ(captionOf(control("Button37")), QStringLiteral("Bright ON"));
    EXPECT_EQ(shown(control("Image27")).pixel(23 * 2 + 11, 12),
              rgbOf(SpaceOf(editor).Palette.PaletteColour(8 + 2)));
    EXPECT_EQ(shown(control("Image25")).pixel(23 * 2 + 11, 12),
              rgbOf(SpaceOf(editor).Palette.PaletteColour(2)));

    QTest::mouseClick(control("Button38"), Qt::LeftButton);  // bright "T" of Screen2
    EXPECT_EQ(IfliDoc(editor).Pens[1].BrightTransp, 1);
    EXPECT_EQ(captionOf(control("Button38")), QStringLiteral("T"));
    EXPECT_EQ(captionOf(control("Button30")), QStringLiteral(" "));
}

TEST_F(TwoScreenPanelTest, HalfScreenClsLoadAndSaveActOnTheirOwnScreen) {
    action("GigaScreen1")->trigger();
    GigaDoc(editor).Pens[1].Ink = 2;
    GigaDoc(editor).Pens[1].Paper = 5;
    GigaDoc(editor).Pens[1].Bright = 1;
    GigaDoc(editor).Image.Screen1.Attributes.fill(0x07);
    UnpackMode(editor, qm::EditMode::Giga);
    QTest::mouseClick(control("Button48"), Qt::LeftButton);  // CLS of Screen2
    EXPECT_EQ(GigaDoc(editor).Image.Screen2.Attributes[400], 0x6A);
    EXPECT_EQ(GigaDoc(editor).Image.Screen1.Attributes[400], 0x07);

    // A short file: the box names it and Screen1 stays as it was.
    const QString shortFile = path("half.scr");
    writeFile(shortFile, QByteArray(6000, '\x01'));
    fake.openAnswers.push_back(shortFile);
    QTest::mouseClick(control("Button43"), Qt::LeftButton);  // Load... into Screen1
    EXPECT_EQ(fake.filtersSeen.last(),
              QStringLiteral("ZX Specrum screen files (*.scr)|*.scr;*.SCR|All files|*.*"));
    ASSERT_EQ(fake.errorsSeen.size(), 1);
    EXPECT_TRUE(fake.errorsSeen[0].contains(shortFile));
    EXPECT_EQ(GigaDoc(editor).Image.Screen1.Attributes[400], 0x07);

    // Save... of Screen2 offers the Normal document name and writes that screen alone.
    const QString out = path("screen2.scr");
    fake.saveAnswers.push_back(out);
    QTest::mouseClick(control("Button47"), Qt::LeftButton);
    EXPECT_EQ(fake.presetsSeen.last(), QStringLiteral("ZX Spectrum screen file"));
    const QByteArray written = readFile(out);
    ASSERT_EQ(written.size(), 6912);
    EXPECT_EQ(written[6144], '\x6A');
}

}  // namespace
