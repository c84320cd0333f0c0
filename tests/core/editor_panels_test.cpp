#include <gtest/gtest.h>

#include "core/edit/panel_captions.h"
#include "editor_fixture.h"
#include "editor_access.h"

namespace qm {
namespace {

using PanelsTest = test::EditorTest;

TEST_F(PanelsTest, PenModeButtonsStepThroughTheirCaptions) {
    const char* normal[] = {"DEL", "Merge", "Transp", "SET"};
    for (const char* caption : normal) {
        e->StepPenMode(PenId::Normal);
        EXPECT_STREQ(PenModeCaption(NormalDoc(e).Pens[0]), caption);
    }
    const char* twoScreen[] = {"DEL", "Transp", "Merge", "SET"};
    for (PenId id : {PenId::Giga1, PenId::Giga2, PenId::Ifli1, PenId::Ifli2}) {
        EXPECT_STREQ(PenModeCaption(PenOf(e, id)), "SET");
        for (const char* caption : twoScreen) {
            e->StepPenMode(id);
            EXPECT_STREQ(PenModeCaption(PenOf(e, id)), caption);
        }
    }
}

TEST_F(PanelsTest, StripPressPicksTheCellUnderThePointer) {
    struct {
        int X, colour;
    } cases[] = {{0, 0}, {22, 0}, {23, 1}, {45, 1}, {46, 2}, {160, 6}, {161, 7}, {183, 7}};
    for (const auto& c : cases) {
        e->SetInkFromStrip(PenId::Giga2, c.X);
        e->SetPaperFromStrip(PenId::Ifli1, c.X);
        EXPECT_EQ(GigaDoc(e).Pens[1].Ink, c.colour) << c.X;
        EXPECT_EQ(IfliDoc(e).Pens[0].Paper, c.colour) << c.X;
    }
    EXPECT_EQ(GigaDoc(e).Pens[0].Ink, 7);  // the other screen's pen is untouched
}

TEST_F(PanelsTest, TogglesFlipOneFieldOfOnePenAndTheirCaptionsFollow) {
    e->ToggleBright(PenId::Ifli2);
    e->ToggleInkTransp(PenId::Giga1);
    e->TogglePaperTransp(PenId::Normal);
    e->ToggleBrightTransp(PenId::Giga2);
    EXPECT_STREQ(BrightCaption(IfliDoc(e).Pens[1].Bright), "Bright ON");
    EXPECT_STREQ(BrightCaption(IfliDoc(e).Pens[0].Bright), "Bright OFF");
    EXPECT_STREQ(TranspCaption(GigaDoc(e).Pens[0].InkTransp), "T");
    EXPECT_STREQ(TranspCaption(GigaDoc(e).Pens[1].InkTransp), " ");
    EXPECT_EQ(NormalDoc(e).Pens[0].PaperTransp, 1);
    EXPECT_EQ(GigaDoc(e).Pens[1].BrightTransp, 1);
    e->ToggleBright(PenId::Ifli2);
    EXPECT_EQ(IfliDoc(e).Pens[1].Bright, 0);
}

TEST_F(PanelsTest, HideTogglesAndRedrawsTheEditViewOnly) {
    SpaceOf(e).Mode = EditMode::Giga;
    GigaDoc(e).Planes[0].AttrPlane.fill(7 * 8 + 64);  // bright white paper on Screen1
    CommitMode(e, qm::EditMode::Giga);
    UnpackMode(e, qm::EditMode::Giga);
    e->RefreshViews();
    e->TakeChanges();
    e->ToggleHide(PenId::Giga1);
    EXPECT_STREQ(HideCaption(GigaDoc(e).Pens[0].Hide), "Hide ON");
    EXPECT_TRUE(e->TakeChanges().FullRender);
    EXPECT_EQ(e->EditView().ColourAt(3, 3), 0u);
    EXPECT_EQ(e->PreviewView().ColourAt(3, 3), 0x7F7F7Fu);
    e->ToggleHide(PenId::Giga2);
    e->ToggleHide(PenId::Giga1);
    EXPECT_EQ(e->EditView().ColourAt(3, 3), 0x7F7F7Fu);  // Screen1 alone, halved
}

TEST_F(PanelsTest, SwapExchangesInkAndPaperOfThatPen) {
    e->SetInk(PenId::Normal, 3);
    e->SetPaper(PenId::Normal, 5);
    e->SwapInkPaper(PenId::Normal);
    EXPECT_EQ(NormalDoc(e).Pens[0].Ink, 5);
    EXPECT_EQ(NormalDoc(e).Pens[0].Paper, 3);
    EXPECT_EQ(GigaDoc(e).Pens[0].Ink, 7);
    EXPECT_EQ(GigaDoc(e).Pens[0].Paper, 0);
}

}  // namespace
}  // namespace qm
