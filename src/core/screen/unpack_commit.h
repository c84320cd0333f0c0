#pragma once
#include "core/render/palette.h"
#include "core/screen/screen_image.h"
#include "core/screen/screen_planes.h"

namespace qm {

// Packed image to planes; the flash bit is dropped and every pixel coloured from the palette.
void UnpackScreen(const ScreenImage& image, ScreenPlanes& planes, const PaletteTable& palette);

// Planes to packed image.
void CommitScreen(const ScreenPlanes& planes, ScreenImage& image);

// MaskBytes to LineMask: only the low two bits count, and 0 reads as interlace.
void UnpackMask(const IfliImage& image, LineMaskArray& mask);

// The 63 characters the editor leaves after a zero byte in every IFLI trailer.
extern const char IfliIdentification[64];

}  // namespace qm
