#include "core/edit/tools/pixel_set.h"

#include <algorithm>
#include <bit>

namespace qm {

void PixelSet::Clear() {
    if (!Bounds.Empty()) {
        std::fill(Bits.begin() + Bounds.Top * WordsPerRow,
                  Bits.begin() + Bounds.Bottom * WordsPerRow, 0);
    }
    Bounds = {};
}

void PixelSet::AddSpan(int left, int right, int y) {
    if (y < 0 || y >= ScreenHeight) return;
    left = std::max(left, 0);
    right = std::min(right, ScreenWidth - 1);
    if (left > right) return;
    std::uint64_t* row = &Bits[y * WordsPerRow];
    for (int w = left / 64; w <= right / 64; ++w) {
        const int from = std::max(left - w * 64, 0), to = std::min(right - w * 64, 63);
        const std::uint64_t upTo =
            to == 63 ? ~std::uint64_t{0} : (std::uint64_t{1} << (to + 1)) - 1;
        row[w] |= upTo & ~((std::uint64_t{1} << from) - 1);
    }
    Bounds.Add({left, y, right + 1, y + 1});
}

int PixelSet::Count() const {
    int n = 0;
    for (int y = Bounds.Top; y < Bounds.Bottom; ++y)
        for (int w = 0; w < WordsPerRow; ++w) n += std::popcount(Bits[y * WordsPerRow + w]);
    return n;
}

void ThinByPattern(PixelSet& pixels, const BrushPattern& pattern) {
    for (int y = pixels.Bounds.Top; y < pixels.Bounds.Bottom; ++y) {
        // Words start at multiples of 64, so the pattern's four bits repeat the same way in each.
        std::uint64_t nibble = 0;
        for (int i = 0; i < 4; ++i)
            if (PatternAllows(pattern, i, y)) nibble |= std::uint64_t{1} << i;
        const std::uint64_t keep = nibble * 0x1111111111111111u;
        for (int w = 0; w < PixelSet::WordsPerRow; ++w)
            pixels.Bits[y * PixelSet::WordsPerRow + w] &= keep;
    }
}

}  // namespace qm
