#include "core/edit/tools/area_fill.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "tool_scene.h"

namespace qm {
namespace {

// The plain way: a breadth-first walk through left, right, up and down neighbours.
std::vector<char> ReferenceFill(const FillKeys& keys, int x, int y) {
    std::vector<char> in(ScreenPixels, 0);
    if (!PixelSet::OnScreen(x, y)) return in;
    std::vector<int> queue{y * 256 + x};
    in[queue[0]] = 1;
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const int p = queue[head], px = p % 256, py = p / 256;
        const int next[4][2] = {{px - 1, py}, {px + 1, py}, {px, py - 1}, {px, py + 1}};
        for (const auto& n : next) {
            if (!PixelSet::OnScreen(n[0], n[1])) continue;
            const int q = n[1] * 256 + n[0];
            if (in[q] || keys[q] != keys[p]) continue;
            in[q] = 1;
            queue.push_back(q);
        }
    }
    return in;
}

class AreaFillTest : public ::testing::Test {
protected:
    std::unique_ptr<FillKeys> keys = std::make_unique<FillKeys>();
    std::unique_ptr<FillSeeds> seeds = std::make_unique<FillSeeds>();
    std::unique_ptr<PixelSet> area = std::make_unique<PixelSet>();

    void Fill(int x, int y) { FillArea(*area, *keys, x, y, *seeds); }
    int Mismatches(const std::vector<char>& expected) const {
        int n = 0;
        for (int i = 0; i < ScreenPixels; ++i)
            n += area->Has(i % 256, i / 256) != (expected[i] != 0);
        return n;
    }
    void Draw(const std::function<std::uint32_t(int, int)>& key) {
        for (int i = 0; i < ScreenPixels; ++i) (*keys)[i] = key(i % 256, i / 256);
    }
};

TEST_F(AreaFillTest, FillsTheWholeEmptyScreen) {
    keys->fill(0);
    Fill(100, 100);
    EXPECT_EQ(area->Count(), ScreenPixels);
    EXPECT_EQ(area->Bounds, ScreenRect::Whole());
}

TEST_F(AreaFillTest, AClickOffTheScreenFillsNothing) {
    keys->fill(0);
    area->Add(5, 5);
    for (PixelPoint p : {PixelPoint{-1, 0}, PixelPoint{256, 10}, PixelPoint{10, 192}}) {
        Fill(p.X, p.Y);
        EXPECT_EQ(area->Count(), 0);
    }
}

// Pixels touching only at corners do not join: neither a one-pixel staircase wall nor a
// checkerboard lets the fill through.
TEST_F(AreaFillTest, NeverLeaksThroughADiagonalGap) {
    Draw([](int x, int y) { return x == y + 20 ? 1u : 0u; });  // a staircase wall
    Fill(200, 10);
    for (int y = 0; y < ScreenHeight; ++y)
        for (int x = 0; x < ScreenWidth; ++x)
            ASSERT_EQ(area->Has(x, y), x > y + 20) << x << "," << y;

    Draw([](int x, int y) { return (x + y) % 2 ? 1u : 0u; });
    Fill(31, 40);
    EXPECT_EQ(area->Count(), 1);
}

// A wall down the middle: the left half only, nothing carried from a row's right end to the next
// row's left end; a ring: the inside only.
TEST_F(AreaFillTest, StopsAtBoundariesAndTheScreensEdges) {
    Draw([](int x, int) { return x == 128 ? 1u : 0u; });
    Fill(255, 0);
    EXPECT_EQ(area->Count(), 127 * ScreenHeight);
    EXPECT_TRUE(area->Has(129, 191) && !area->Has(127, 0) && !area->Has(128, 5));

    Draw([](int x, int y) {
        const bool ring = (x >= 40 && x <= 90 && (y == 30 || y == 80)) ||
                          (y >= 30 && y <= 80 && (x == 40 || x == 90));
        return ring ? 7u : 0u;
    });
    Fill(60, 50);
    EXPECT_EQ(area->Count(), 49 * 49);
    EXPECT_EQ(area->Bounds, (ScreenRect{41, 31, 90, 80}));
}

// Random pictures of blobs, mazes, stripes and noise, clicked anywhere, against the plain walk.
TEST_F(AreaFillTest, MatchesAPlainWalkOnRandomPictures) {
    std::mt19937 rng(31);
    for (int trial = 0; trial < 120; ++trial) {
        const int kind = trial % 4;
        const int scale = 1 + rng() % 16;
        std::vector<std::uint32_t> cells(ScreenPixels);
        for (auto& c : cells) c = rng() % (kind == 3 ? 2 : 3);
        Draw([&](int x, int y) -> std::uint32_t {
            switch (kind) {
                case 0:  // blobs of a few keys
                    return cells[(y / scale) * 256 + x / scale];
                case 1:  // a serpentine comb: open columns joined alternately top and bottom
                    return x % 2 == 0 || (x % 4 == 1 && y == 0) || (x % 4 == 3 && y == 191) ? 0 : 1;
                case 2:  // stripes of varied width with holes
                    return ((x / scale + y / 3) % 3 == 0) && cells[y * 256 + x] != 0 ? 1 : 0;
                default:  // noise
                    return cells[y * 256 + x];
            }
        });
        const int x = rng() % 256, y = rng() % 192;
        Fill(x, y);
        ASSERT_EQ(Mismatches(ReferenceFill(*keys, x, y)), 0) << "trial " << trial;
    }
}

// ---- What counts as the same colour ----

using testing::Scene;

// Cell (0, 0) ink, cell (1, 0) paper, both showing red on the first screen; the second screen
// is plain paper, so both cells show the same mixed colour in the two-screen modes.
std::unique_ptr<Scene> RedCells(EditMode mode) {
    auto s = std::make_unique<Scene>();
    s->Mode = mode;
    s->Pen1 = s->Pen2 = mode == EditMode::Normal ? Pen::NormalDefault() : Pen::TwoScreenDefault();
    s->Mask.fill(MaskInterlace);
    s->Planes1.AttrPlane.fill(7 * 8);
    s->Planes2.AttrPlane.fill(1 * 8);
    s->Planes1.AttrPlane[0] = 2;      // red ink
    s->Planes1.AttrPlane[1] = 2 * 8;  // red paper
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) s->Planes1.PixelPlane[y * 256 + x] = 1;
    for (int row = 0; row < CellRows; ++row)
        for (int col = 0; col < CellColumns; ++col)
            RecolourCell(s->Screens(), s->Palette, col, row, nullptr, nullptr);
    return s;
}

TEST_F(AreaFillTest, NormalModeFollowsThePixelsTwoScreenModesTheEditViewsColours) {
    struct {
        const char* name;
        EditMode mode;
        int hide1, maskRow0;
        bool greenOnFirst;  // cell (1, 0) of the first screen green paper instead of red
        bool joined;        // cells (0, 0) and (1, 0) in one area
    } cases[] = {
        {"Normal: ink and paper differ, whatever their colour", EditMode::Normal, 0, MaskInterlace,
         false, false},
        {"GigaScreen: the same mixed colour", EditMode::Giga, 0, MaskInterlace, false, true},
        {"IFLI interlaced: the same mixed colour", EditMode::Ifli, 0, MaskInterlace, false, true},
        {"GigaScreen: green shows", EditMode::Giga, 0, MaskInterlace, true, false},
        {"GigaScreen: green on the hidden first screen", EditMode::Giga, 1, MaskInterlace, true,
         true},
        {"IFLI: green on a row showing the first screen", EditMode::Ifli, 0, MaskScreen1, true,
         false},
        {"IFLI: green on a row showing the second screen", EditMode::Ifli, 0, MaskScreen2, true,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = RedCells(c.mode);
        s->Pen1.Hide = c.hide1;
        s->Mask[0] = c.maskRow0;
        if (c.greenOnFirst) {
            s->Planes1.AttrPlane[1] = 4 * 8;
            RecolourCell(s->Screens(), s->Palette, 1, 0, nullptr, nullptr);
        }
        FillKeysOf(s->Screens(), *keys);
        Fill(3, 0);
        EXPECT_EQ(area->Has(8, 0), c.joined);
        EXPECT_TRUE(area->Has(7, 0));
    }
    // Different colours on the second screen part them again.
    auto s = RedCells(EditMode::Giga);
    s->Planes2.AttrPlane[1] = 3 * 8;
    RecolourCell(s->Screens(), s->Palette, 1, 0, nullptr, nullptr);
    FillKeysOf(s->Screens(), *keys);
    Fill(3, 0);
    EXPECT_FALSE(area->Has(8, 0));
    EXPECT_EQ(area->Count(), 64);
}

}  // namespace
}  // namespace qm
