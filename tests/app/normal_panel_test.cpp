#include <QPushButton>
#include <QTest>

#include "main_window_fixture.h"
#include "editor_access.h"

namespace {

using NormalPanelTest = MainWindowTest;

QString captionOf(QWidget* w) {
    return static_cast<QPushButton*>(w)->text();
}

TEST_F(NormalPanelTest, SwatchesSetInkAndPaperAndTheChoiceIsShown) {
    QTest::mouseClick(control("Image5"), Qt::LeftButton, {}, QPoint(5, 5));   // ink 2
    QTest::mouseClick(control("Image17"), Qt::LeftButton, {}, QPoint(5, 5));  // paper 6
    EXPECT_EQ(NormalDoc(editor).Pens[0].Ink, 2);
    EXPECT_EQ(NormalDoc(editor).Pens[0].Paper, 6);
    EXPECT_EQ(shown(control("Image20")).pixel(10, 10), rgbOf(SpaceOf(editor).Palette.PaletteColour(2)));
    EXPECT_EQ(shown(control("Image21")).pixel(10, 10), rgbOf(SpaceOf(editor).Palette.PaletteColour(6)));

    // Bright repaints every swatch from the bright half of the palette.
    QTest::mouseClick(control("Button5"), Qt::LeftButton);
    EXPECT_EQ(NormalDoc(editor).Pens[0].Bright, 1);
    EXPECT_EQ(captionOf(control("Button5")), QStringLiteral("Bright ON"));
    EXPECT_EQ(shown(control("Image9")).pixel(3, 3), rgbOf(SpaceOf(editor).Palette.PaletteColour(14)));
    EXPECT_EQ(shown(control("Image20")).pixel(3, 3), rgbOf(SpaceOf(editor).Palette.PaletteColour(10)));

    // The chosen pair, "Pap:" and the pair's swatches all swap ink and paper.
    for (const char* swapper : {"Image20", "Label6", "Image21"}) {
        const int ink = NormalDoc(editor).Pens[0].Ink;
        QTest::mouseClick(control(swapper), Qt::LeftButton, {}, QPoint(3, 3));
        EXPECT_EQ(NormalDoc(editor).Pens[0].Paper, ink) << swapper;
    }
}

TEST_F(NormalPanelTest, PenModeAndTranspButtonsStepAndCaption) {
    const char* expected[] = {"DEL", "Merge", "Transp", "SET"};
    for (const char* caption : expected) {
        QTest::mouseClick(control("Button10"), Qt::LeftButton);
        EXPECT_EQ(captionOf(control("Button10")), QString::fromLatin1(caption));
    }
    EXPECT_EQ(NormalDoc(editor).Pens[0].PenMode, 0);

    const struct {
        const char* button;
        int qm::Pen::*flag;
    } switches[] = {{"Button6", &qm::Pen::InkTransp},
                    {"Button7", &qm::Pen::PaperTransp},
                    {"Button8", &qm::Pen::BrightTransp}};
    for (const auto& s : switches) {
        EXPECT_EQ(captionOf(control(s.button)), QStringLiteral(" "));
        QTest::mouseClick(control(s.button), Qt::LeftButton);
        EXPECT_EQ(NormalDoc(editor).Pens[0].*s.flag, 1) << s.button;
        EXPECT_EQ(captionOf(control(s.button)), QStringLiteral("T")) << s.button;
    }
}

}  // namespace
