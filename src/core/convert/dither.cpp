#include "core/convert/dither.h"

namespace qm {

namespace {

// The Bayer index: bits of x ^ y and y interleaved, most significant from the lowest bits.
int BayerIndex(int size, int x, int y) {
    int index = 0;
    for (int bit = 1; bit < size; bit <<= 1) {
        index = (index << 2) | ((x ^ y) & bit ? 2 : 0) | (y & bit ? 1 : 0);
    }
    return index;
}

int LevelBits(int size) {
    return size == 8 ? 6 : 4;
}

}  // namespace

float BayerThreshold(int size, int x, int y) {
    const int levels = size * size;
    return (BayerIndex(size, x & (size - 1), y & (size - 1)) + 0.5f) / levels;
}

float SecondBayerThreshold(int size, int x, int y) {
    const int half = LevelBits(size) / 2;
    const int m = BayerIndex(size, x & (size - 1), y & (size - 1));
    const int swapped = ((m & ((1 << half) - 1)) << half) | (m >> half);
    return (swapped + 0.5f) / (size * size);
}

}  // namespace qm
