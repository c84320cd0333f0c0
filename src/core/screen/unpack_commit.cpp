#include "core/screen/unpack_commit.h"

#include <cstring>

#include "core/screen/screen_address.h"

namespace qm {

const char IfliIdentification[64] =
    "Quillmark ZX Spectrum screen editor - IFLI picture - version 1.";
static_assert(sizeof(IfliIdentification) == 64);

void UnpackScreen(const ScreenImage& image, ScreenPlanes& planes, const PaletteTable& palette) {
    for (int row = 0; row < CellRows; ++row) {
        for (int col = 0; col < CellColumns; ++col) {
            const int a = image.Attributes[AttrIndex(col, row)] & 0x7F;
            planes.AttrPlane[AttrIndex(col, row)] = a;
            const int bright = (a >> 6) & 1;
            const TColor ink = palette.PaletteColour(bright * 8 + (a & 7));
            const TColor paper = palette.PaletteColour(bright * 8 + ((a >> 3) & 7));
            for (int k = 0; k < 8; ++k) {
                const int y = row * 8 + k;
                const int b = image.Bitmap[BitmapIndex(col * 8, y)];
                for (int m = 0; m < 8; ++m) {
                    const int bit = (b >> (7 - m)) & 1;
                    const int i = PixelIndex(col * 8 + m, y);
                    planes.PixelPlane[i] = bit;
                    planes.ColourPlane[i] = bit ? ink : paper;
                }
            }
        }
    }
}

void CommitScreen(const ScreenPlanes& planes, ScreenImage& image) {
    for (int i = 0; i < CellCount; ++i) image.Attributes[i] = planes.AttrPlane[i] & 0xFF;
    for (int y = 0; y < ScreenHeight; ++y) {
        for (int col = 0; col < CellColumns; ++col) {
            unsigned acc = 0;
            const int* p = &planes.PixelPlane[PixelIndex(col * 8, y)];
            for (int m = 0; m < 8; ++m) acc = (acc << 1) | (p[m] & 1);
            image.Bitmap[BitmapIndex(col * 8, y)] = acc & 0xFF;
        }
    }
}

void UnpackMask(const IfliImage& image, LineMaskArray& mask) {
    for (int i = 0; i < ScreenHeight; ++i) {
        const int v = image.MaskBytes[i] & 3;
        mask[i] = v == 0 ? MaskInterlace : v;
    }
}

}  // namespace qm
