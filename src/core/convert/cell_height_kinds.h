#pragma once
#include "core/screen/spectrum_picture.h"

namespace qm {

// The kind of picture a colour conversion makes at each cell height: one screen (Normal or
// multicolour) or two shown in turn (MultiGigaScreen).
struct CellHeightKinds {
    int CellHeight;
    ScreenKind OneScreen;
    ScreenKind TwoScreens;
};

// The row for cell height 1, 2, 4 or 8; throws std::out_of_range for any other.
const CellHeightKinds& KindsAtCellHeight(int cellHeight);

}  // namespace qm
