#include "core/formats/file_orders.h"

#include "core/screen/screen_address.h"

namespace qm {

std::size_t BitmapFileIndex(int i, bool linear) {
    if (!linear) return std::size_t(i);
    const int third = i / 2048, line = (i / 256) % 8, row = (i / 32) % 8, column = i % 32;
    const int y = third * 64 + row * 8 + line;
    return std::size_t(y * 32 + column);
}

std::size_t AttributeFileIndex(int i, const ScreenKindRow& row, MulticolourLayout layout) {
    const int cellRow = i / 32, column = i % 32;
    if (row.GuessedLayout && layout == MulticolourLayout::ScreenOrder)
        return std::size_t(BitmapIndex(column * 8, cellRow));  // the row's pixel row
    if (row.Attributes == AttributeOrder::TwoBanks)
        return std::size_t((cellRow % 2) * CellCount + (cellRow / 2) * 32 + column);
    return std::size_t(i);
}

bool LinearBitmap(const ScreenKindRow& row, MulticolourLayout layout) {
    return row.GuessedLayout && layout == MulticolourLayout::Linear;
}

}  // namespace qm
