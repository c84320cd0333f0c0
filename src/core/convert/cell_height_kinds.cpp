#include "core/convert/cell_height_kinds.h"

#include <stdexcept>

namespace qm {

namespace {

constexpr CellHeightKinds Rows[] = {
    {.CellHeight = 1, .OneScreen = ScreenKind::Multicolour8x1, .TwoScreens = ScreenKind::MultiGiga1},
    {.CellHeight = 2, .OneScreen = ScreenKind::Multicolour8x2, .TwoScreens = ScreenKind::MultiGiga2},
    {.CellHeight = 4, .OneScreen = ScreenKind::Multicolour8x4, .TwoScreens = ScreenKind::MultiGiga4},
    {.CellHeight = 8, .OneScreen = ScreenKind::Standard, .TwoScreens = ScreenKind::MultiGiga8},
};

}  // namespace

const CellHeightKinds& KindsAtCellHeight(int cellHeight) {
    for (const CellHeightKinds& row : Rows)
        if (row.CellHeight == cellHeight) return row;
    throw std::out_of_range("a cell height other than 1, 2, 4 or 8");
}

}  // namespace qm
