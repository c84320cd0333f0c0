#pragma once
#include "core/edit/cell_recolour.h"
#include "core/edit/pen.h"
#include "core/edit/tools/pixel_set.h"
#include "core/edit/tools/recolour_cells.h"
#include "core/edit/tools/screen_rect.h"
#include "core/render/palette.h"
#include "core/render/view_picture.h"

namespace qm {

// The current mode's screens as a tool draws on them: the screens and how the views show them,
// the pen of each screen, the palette, and the view pictures with their grid dots. Edit and
// Preview are null when the views show another mode: the planes still change, the views do not.
struct ToolTarget {
    PlotTarget Screens;
    const Pen* Pen1;
    const Pen* Pen2;  // the second screen's pen; unused unless Screens.TwoScreens
    const PaletteTable* Palette;
    ViewPicture* Edit;
    ViewPicture* Preview;
    bool GridOn;
};

// Plots every pixel of the set as one pixel of the brush is plotted (PaintPixel): the pixel rule
// and the attribute rule of each screen's pen, the right button clearing as the brush's does.
// Each touched cell is then recoloured once (RecolourCells), which leaves the planes and the
// views as plotting the pixels one by one would: the attribute rule gives the same byte however
// often it is applied, and no pixel is plotted twice. Returns the cells whose view pixels
// changed.
ScreenRect PlotPixels(const ToolTarget& target, const PixelSet& pixels, bool rightButton);

// "Colour cells": every cell holding a pixel of the footprint takes each screen's pen's ink,
// paper and bright, except the parts whose "T" flag is set; pixels stay as they are.
ScreenRect ColourCells(const ToolTarget& target, const PixelSet& footprint);

// "Pick colour": the pen takes the ink, paper and bright of the cell under (x, y) of the screen.
// Returns false, leaving the pen alone, when (x, y) is off the screen.
bool PickCellColour(Pen& pen, const ScreenPlanes& screen, int x, int y);

// RecolourCells on the target's screens and views: after a tool changed the planes of the cells.
inline ScreenRect RecolourCells(const ToolTarget& t, const CellSet& cells) {
    return RecolourCells(t.Screens, *t.Palette, cells, t.Edit, t.Preview, t.GridOn);
}

}  // namespace qm
