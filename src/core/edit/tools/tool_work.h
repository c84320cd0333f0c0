#pragma once
#include "core/edit/tools/area_fill.h"
#include "core/edit/tools/block.h"
#include "core/edit/tools/pixel_set.h"

namespace qm {

// The tools' working space, made once with the editor so no stroke, fill or paste allocates:
// the pixels of the operation in hand, the shape shown during a drag, Fill's keys and seeds, the
// clipboard's block, the floating block and room for turning blocks.
struct ToolWork {
    PixelSet Pixels;
    PixelSet Overlay;  // the shape or floating block shown over the edit view, not yet drawn
    FillKeys Keys;
    FillSeeds Seeds;
    Block Clipboard;
    Block Floating;
    Block Work, Scratch;
};

}  // namespace qm
