#pragma once

namespace qm::test {

// The byte of a Spectrum screen file that holds pixel (x, y), worked out here from the
// hardware's layout rather than taken from the program.
inline int ScreenByte(int x, int y) {
    return (y / 64) * 2048 + (y % 8) * 256 + ((y / 8) % 8) * 32 + x / 8;
}

}  // namespace qm::test
