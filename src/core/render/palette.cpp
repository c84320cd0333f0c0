#include "core/render/palette.h"

namespace qm {

PaletteTable DefaultPalette() {
    return PaletteTable{{0x000000, 0x990000, 0x000099, 0x990099, 0x009900, 0x999900, 0x009999,
                         0x999999, 0x000000, 0xAA0000, 0x0000BB, 0xCC00CC, 0x00CC00, 0xDDDD00,
                         0x00EEEE, 0xFFFFFF}};
}

}  // namespace qm
