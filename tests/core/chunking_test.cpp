#include "core/convert/chunking.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/edit/brush_patterns.h"

namespace qm {
namespace {

int InkIn(const PixelPlaneArray& p, int x0, int y0, int size) {
    int n = 0;
    for (int y = y0; y < y0 + size; ++y)
        for (int x = x0; x < x0 + size; ++x) n += p[y * 256 + x];
    return n;
}

int InkTotal(const PixelPlaneArray& p) {
    int n = 0;
    for (int v : p) n += v;
    return n;
}

TEST(ChunkingTest, TwoByTwoBlocksFollowTheirInkCount) {
    // Pixels set in the block at (2, 2), as TL TR BL BR, and the block afterwards.
    struct {
        const char* before;
        const char* after;
    } cases[] = {
        {"0000", "0000"}, {"0100", "1000"}, {"0001", "1000"}, {"1000", "1000"}, {"1100", "1001"},
        {"0110", "1001"}, {"1110", "1101"}, {"0111", "1101"}, {"1111", "1111"},
    };
    auto write = [](PixelPlaneArray& p, const char* bits) {
        p[2 * 256 + 2] = bits[0] - '0', p[2 * 256 + 3] = bits[1] - '0';
        p[3 * 256 + 2] = bits[2] - '0', p[3 * 256 + 3] = bits[3] - '0';
    };
    auto read = [](const PixelPlaneArray& p) {
        std::string s;
        for (int i : {2 * 256 + 2, 2 * 256 + 3, 3 * 256 + 2, 3 * 256 + 3}) s += char('0' + p[i]);
        return s;
    };
    auto p = std::make_unique<PixelPlaneArray>();
    for (const auto& c : cases) {
        p->fill(0);
        write(*p, c.before);
        Chunk2x2(*p);
        EXPECT_EQ(read(*p), c.after) << c.before;
        EXPECT_EQ(InkTotal(*p) - InkIn(*p, 2, 2, 2), 0);  // other blocks stay empty
        Chunk2x2(*p);
        EXPECT_EQ(read(*p), c.after) << "second run of " << c.before;
    }
}

TEST(ChunkingTest, FourByFourBlocksBecomeBrushPatterns) {
    const int inkAfter[17] = {0, 1, 2, 3, 3, 4, 4, 8, 8, 12, 12, 13, 13, 14, 14, 15, 16};
    auto p = std::make_unique<PixelPlaneArray>();
    for (int n = 0; n <= 16; ++n) {
        p->fill(0);
        for (int k = 0; k < n; ++k) (*p)[(8 + k / 4) * 256 + 12 + k % 4] = 1;  // block (3, 2)
        Chunk4x4(*p);
        EXPECT_EQ(InkIn(*p, 12, 8, 4), inkAfter[n]) << n;
        EXPECT_EQ(InkTotal(*p), inkAfter[n]) << n;
    }
    // A block of 8 becomes the checkerboard, anchored like the brush.
    p->fill(0);
    for (int k = 0; k < 8; ++k) (*p)[(4 + k / 4) * 256 + 4 + k % 4] = 1;
    Chunk4x4(*p);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ((*p)[(4 + r) * 256 + 4 + c], BrushPatterns[5][r * 4 + c]) << r << c;
    EXPECT_EQ((*p)[4 * 256 + 5], 1);
    EXPECT_EQ((*p)[4 * 256 + 4], 0);
}

TEST(ChunkingTest, TwelveInkClimbsToFourteenAndStays) {
    auto p = std::make_unique<PixelPlaneArray>();
    p->fill(0);
    for (int k = 0; k < 12; ++k) (*p)[(k / 4) * 256 + k % 4] = 1;
    const int expected[] = {13, 14, 14};
    for (int run : expected) {
        Chunk4x4(*p);
        EXPECT_EQ(InkIn(*p, 0, 0, 4), run);
    }
}

}  // namespace
}  // namespace qm
