#pragma once
#include <array>
#include <cstdint>

#include "core/edit/brush_patterns.h"
#include "core/edit/tools/screen_rect.h"

namespace qm {

// The pixels one tool operation plots: a bit per screen pixel and a rectangle that covers every
// set bit. Fixed size, so a tool keeps one and reuses it without allocating; clearing costs only
// the rows the last use touched.
struct PixelSet {
    static constexpr int WordsPerRow = ScreenWidth / 64;

    // Row y, pixel x: bit x % 64 of word y * WordsPerRow + x / 64.
    std::array<std::uint64_t, ScreenHeight * WordsPerRow> Bits{};
    ScreenRect Bounds;  // may be larger than the set pixels (after thinning), never smaller

    void Clear();
    bool Has(int x, int y) const { return OnScreen(x, y) && (Word(x, y) >> (x & 63) & 1); }
    // Pixels off the screen are left out, so shapes may run past its edges.
    void Add(int x, int y) {
        if (!OnScreen(x, y)) return;
        Bits[y * WordsPerRow + x / 64] |= std::uint64_t{1} << (x & 63);
        Bounds.Add({x, y, x + 1, y + 1});
    }
    // Pixels left..right inclusive of row y, clipped.
    void AddSpan(int left, int right, int y);
    // Bit i says whether pixel col * 8 + i of row y is set.
    unsigned CellRowBits(int col, int y) const {
        return static_cast<unsigned>(Bits[y * WordsPerRow + col / 8] >> (col % 8 * 8)) & 0xFF;
    }
    int Count() const;

    static bool OnScreen(int x, int y) {
        return x >= 0 && x < ScreenWidth && y >= 0 && y < ScreenHeight;
    }

private:
    std::uint64_t Word(int x, int y) const { return Bits[y * WordsPerRow + x / 64]; }
};

// Keeps only the pixels the brush pattern lets through, anchored to the screen as the brush's
// stamps are, so a filled shape dithers exactly as a brush stroke over the same place would.
void ThinByPattern(PixelSet& pixels, const BrushPattern& pattern);

}  // namespace qm
