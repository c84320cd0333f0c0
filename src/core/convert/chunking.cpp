#include "core/convert/chunking.h"

#include "core/edit/brush_patterns.h"

namespace qm {

namespace {

// Top-left, top-right, bottom-left, bottom-right of a 2 x 2 block by its ink count.
constexpr std::uint8_t Chunk2Patterns[5][4] = {
    {0, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 1}, {1, 1, 0, 1}, {1, 1, 1, 1}};

// The brush pattern a 4 x 4 block with n ink pixels becomes; -1 is all paper.
constexpr int Chunk4Patterns[17] = {-1, 1, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 0};

int At(int x, int y) {
    return y * ScreenWidth + x;
}

}  // namespace

void Chunk2x2(PixelPlaneArray& p) {
    for (int y = 0; y < ScreenHeight; y += 2) {
        for (int x = 0; x < ScreenWidth; x += 2) {
            const int n = (p[At(x, y)] & 1) + (p[At(x + 1, y)] & 1) + (p[At(x, y + 1)] & 1) +
                          (p[At(x + 1, y + 1)] & 1);
            const std::uint8_t* block = Chunk2Patterns[n];
            p[At(x, y)] = block[0];
            p[At(x + 1, y)] = block[1];
            p[At(x, y + 1)] = block[2];
            p[At(x + 1, y + 1)] = block[3];
        }
    }
}

void Chunk4x4(PixelPlaneArray& p) {
    for (int y = 0; y < ScreenHeight; y += 4) {
        for (int x = 0; x < ScreenWidth; x += 4) {
            int n = 0;
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 4; ++c) n += p[At(x + c, y + r)] & 1;
            const int chosen = Chunk4Patterns[n];
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 4; ++c)
                    p[At(x + c, y + r)] = chosen < 0 ? 0 : BrushPatterns[chosen][r * 4 + c];
        }
    }
}

}  // namespace qm
