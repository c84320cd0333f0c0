#pragma once
#include <cstddef>

#include "core/formats/screen_kinds.h"

namespace qm {

// Where a file keeps byte i of the picture's bitmap (which is in screen order): in screen order
// too, or, in a linear file, pixel row by pixel row.
std::size_t BitmapFileIndex(int i, bool linear);

// Where a file of the row's kind keeps attribute i of the picture (cell row by cell row); a
// 12288-byte file keeps them as its layout says.
std::size_t AttributeFileIndex(int i, const ScreenKindRow& row, MulticolourLayout layout);

// Whether a file of the row's kind in that layout keeps its bitmap row by row.
bool LinearBitmap(const ScreenKindRow& row, MulticolourLayout layout);

}  // namespace qm
