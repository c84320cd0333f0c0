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

TEST_F(PanelsTest, TogglesFlipOneFieldOfOnePenAndTheirCaptionsFollow) {
    e->TogglePen(PenId::Ifli2, PenSwitch::Bright);
    e->TogglePen(PenId::Giga1, PenSwitch::InkTransp);
    e->TogglePen(PenId::Normal, PenSwitch::PaperTransp);
    e->TogglePen(PenId::Giga2, PenSwitch::BrightTransp);
    EXPECT_STREQ(BrightCaption(IfliDoc(e).Pens[1].Bright), "Bright ON");
    EXPECT_STREQ(BrightCaption(IfliDoc(e).Pens[0].Bright), "Bright OFF");
    EXPECT_STREQ(TranspCaption(GigaDoc(e).Pens[0].InkTransp), "T");
    EXPECT_STREQ(TranspCaption(GigaDoc(e).Pens[1].InkTransp), " ");
    EXPECT_EQ(NormalDoc(e).Pens[0].PaperTransp, 1);
    EXPECT_EQ(GigaDoc(e).Pens[1].BrightTransp, 1);
    e->TogglePen(PenId::Ifli2, PenSwitch::Bright);
    EXPECT_EQ(IfliDoc(e).Pens[1].Bright, 0);
}

TEST_F(PanelsTest, HideTogglesAndRedrawsTheEditViewOnly) {
    SpaceOf(e).Mode = EditMode::Giga;
    GigaDoc(e).Planes[0].AttrPlane.fill(7 * 8 + 64);  // bright white paper on Screen1
    CommitMode(e, qm::EditMode::Giga);
    UnpackMode(e, qm::EditMode::Giga);
    e->RefreshViews();
    e->TakeChanges();
    e->TogglePen(PenId::Giga1, PenSwitch::Hide);
    EXPECT_STREQ(HideCaption(GigaDoc(e).Pens[0].Hide), "Hide ON");
    EXPECT_TRUE(e->TakeChanges().FullRender);
    EXPECT_EQ(e->EditView().ColourAt(3, 3), 0u);
    EXPECT_EQ(e->PreviewView().ColourAt(3, 3), 0x7F7F7Fu);
    e->TogglePen(PenId::Giga2, PenSwitch::Hide);
    e->TogglePen(PenId::Giga1, PenSwitch::Hide);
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
