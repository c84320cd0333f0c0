#include "core/convert/import_conversion.h"

namespace qm {

namespace {

// Tiles, 1 = white, row by row from the top.
constexpr std::uint8_t Tiles2[5][4] = {
    {1, 1, 1, 1},  // Image3
    {1, 0, 1, 1},  // Image4
    {1, 0, 0, 1},  // Image5
    {0, 0, 0, 1},  // Image6
    {0, 0, 0, 0},  // Image7
};

constexpr std::uint8_t Tiles4[11][16] = {
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},  // Image8
    {1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},  // Image9
    {1, 1, 1, 0, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1},  // Image10
    {1, 0, 1, 0, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1},  // Image11
    {1, 0, 1, 0, 1, 1, 1, 1, 1, 0, 1, 0, 1, 1, 1, 1},  // Image12
    {1, 0, 1, 0, 0, 1, 0, 1, 1, 0, 1, 0, 0, 1, 0, 1},  // Image13
    {1, 0, 1, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0},  // Image14
    {1, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0},  // Image15
    {0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0},  // Image16
    {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // Image17
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // Image18
};

// Index into Tiles2 for a block value.
int Tile2For(int v) {
    if (v >= 192) return 0;
    if (v >= 128) return 1;
    if (v >= 64) return 2;
    if (v >= 32) return 3;
    return 4;
}

// Index into Tiles4 for a block value.
int Tile4For(int v) {
    constexpr int lowest[10] = {256, 240, 208, 176, 144, 112, 80, 48, 32, 16};
    for (int i = 0; i < 10; ++i)
        if (v >= lowest[i]) return i;
    return 10;
}

}  // namespace

int ScaledChannel(int channel, int weight) {
    const int product = channel * weight;
    int q = product >> 7;
    const int rest = product & 127;
    if (rest > 64 || (rest == 64 && (q & 1))) ++q;
    return q;
}

ImportConversion::ImportConversion() {
    Source.fill(0xFFFFFF);
}

int ImportConversion::NextRandom(int n) {
    RandomState = RandomState * 134775813u + 1u;
    return static_cast<int>(
        (static_cast<std::uint64_t>(static_cast<std::uint32_t>(n)) * RandomState) >> 32);
}

BwPicture ImportConversion::Convert() {
    BwPicture out{};
    switch (Method) {
        case ImportMethod::Chunks2x2:
            ConvertChunks(2, out);
            break;
        case ImportMethod::Chunks4x4:
            ConvertChunks(4, out);
            break;
        default:
            ConvertPixels(out);
            break;
    }
    return out;
}

// The three per-pixel methods: each ticked channel votes 0 or 1 and the votes are counted.
void ImportConversion::ConvertPixels(BwPicture& out) {
    for (int i = 0; i < ScreenPixels; ++i) {
        const TColor c = Source[i];
        const int s[3] = {ScaledChannel(Red(c), WeightR), ScaledChannel(Green(c), WeightG),
                          ScaledChannel(Blue(c), WeightB)};
        const bool use[3] = {UseR, UseG, UseB};
        int count = 0;
        for (int ch = 0; ch < 3; ++ch) {
            // Diffusion draws for every channel, ticked or not, so the sequence of random
            // numbers does not depend on the switches.
            const bool vote =
                Method == ImportMethod::Diffusion ? NextRandom(256) < s[ch] : s[ch] > 128;
            if (vote && use[ch]) ++count;
        }
        bool white = count > 0;
        if (Method == ImportMethod::Diffusion2 && count > 0 && count < 3)
            white = NextRandom(2) == 0;
        out[i] = white ? 1 : 0;
    }
}

// The block methods: the mean of each channel over a block, weighted, decides the block's tile.
void ImportConversion::ConvertChunks(int size, BwPicture& out) const {
    const int pixels = size * size;
    for (int by = 0; by < ScreenHeight; by += size) {
        for (int bx = 0; bx < ScreenWidth; bx += size) {
            int sum[3] = {0, 0, 0};
            for (int y = by; y < by + size; ++y) {
                for (int x = bx; x < bx + size; ++x) {
                    const TColor c = Source[y * ScreenWidth + x];
                    sum[0] += Red(c), sum[1] += Green(c), sum[2] += Blue(c);
                }
            }
            const int m[3] = {sum[0] / pixels * WeightR / 128, sum[1] / pixels * WeightG / 128,
                              sum[2] / pixels * WeightB / 128};
            const bool use[3] = {UseR, UseG, UseB};
            int total = 0, ticked = 0;
            for (int ch = 0; ch < 3; ++ch) {
                if (use[ch]) total += m[ch], ++ticked;
            }
            const int v = ticked ? total / ticked : 0;
            const std::uint8_t* tile = size == 2 ? Tiles2[Tile2For(v)] : Tiles4[Tile4For(v)];
            for (int r = 0; r < size; ++r)
                for (int c = 0; c < size; ++c)
                    out[(by + r) * ScreenWidth + bx + c] = tile[r * size + c];
        }
    }
}

void ApplyBwToPlanes(const BwPicture& result, int attribute, ScreenPlanes& planes) {
    for (int i = 0; i < ScreenPixels; ++i) planes.PixelPlane[i] = result[i] ? 1 : 0;
    planes.AttrPlane.fill(attribute);
}

}  // namespace qm
