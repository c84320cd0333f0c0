#pragma once
#include <array>
#include <string>

#include "core/edit/pen.h"
#include "core/screen/edit_mode.h"
#include "core/screen/screen_image.h"
#include "core/screen/screen_planes.h"
#include "core/screen/undo_steps.h"

namespace qm {

// One mode's document and what belongs to it in the editor, by reference: the picture as its
// file holds it, each screen with its planes and pen, the undo history and the document name.
// A one-screen mode has its one screen, planes and pen in both places; FlashColor, which is
// never drawn on, has no planes, pens or history.
struct ModeBundle {
    EditMode Mode;
    const ModeTraits& Traits;
    void* Image;
    std::array<ScreenImage*, 2> Screens;
    std::array<ScreenPlanes*, 2> Planes;
    std::array<Pen*, 2> Pens;
    UndoSteps* Undo;
    std::string& Name;

    ScreenImage& Screen(int screen) const { return *Screens[screen == 2 ? 1 : 0]; }
    Pen& PenOfScreen(int screen) const { return *Pens[screen == 2 ? 1 : 0]; }
};

}  // namespace qm
