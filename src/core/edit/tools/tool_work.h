#pragma once
#include "core/edit/tools/area_fill.h"
#include "core/edit/tools/block.h"
#include "core/edit/tools/pixel_set.h"
#include "core/render/view_picture.h"
#include "core/screen/screen_planes.h"

namespace qm {

// The tools' working space, made once with the editor so no stroke, fill or paste allocates:
// the pixels of the operation in hand, the shape shown during a drag, Fill's keys and seeds, the
// clipboard's block, the floating block and its look, and room for turning blocks.
struct ToolWork {
    PixelSet Pixels;
    PixelSet Overlay;  // the shape or floating block shown over the edit view, not yet drawn
    FillKeys Keys;
    FillSeeds Seeds;
    Block Clipboard;
    Block Floating;
    Block Work, Scratch;
    // The floating block as it will be written: copies of the screens, the line mask and the
    // views with the block put down on them.
    std::array<ScreenPlanes, 2> FloatPlanes;
    LineMaskArray FloatMask;
    ViewPicture FloatEdit, FloatPreview;
};

}  // namespace qm
