#pragma once

namespace qm {

// Index into ScreenImage::Bitmap of the byte that holds pixel (x, y); the pixel is bit 7 - x % 8.
constexpr int BitmapIndex(int x, int y) {
    return (y / 64) * 2048 + (y % 8) * 256 + ((y / 8) % 8) * 32 + x / 8;
}

// Index into ScreenImage::Attributes of cell (col, row).
constexpr int AttrIndex(int col, int row) {
    return row * 32 + col;
}

constexpr int PixelIndex(int x, int y) {
    return y * 256 + x;
}

}  // namespace qm
