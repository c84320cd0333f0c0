/*
 * Checks the pixels of lines, rectangles and ellipses by properties that must hold, such as
 * symmetry, closedness and equality under a shift, instead of by stored pictures. Most tests draw
 * into fresh PixelSets, then scan the screen or the shape's box and count disagreements, so one
 * assertion covers many pixels. The random cases use fixed seeds, which makes a failure
 * repeatable. The last test takes the whole path from a drag to its pixels and compares it with a
 * set built step by step from the plain drawing functions.
 */
#include "core/edit/tools/shapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace qm {
namespace {

// The caller owns the set. The tests rely on it starting empty, since they count and compare all
// of its pixels.
std::unique_ptr<PixelSet> NewSet() {
    return std::make_unique<PixelSet>();
}

bool SameBits(const PixelSet& a, const PixelSet& b) {
    return a.Bits == b.Bits;
}

// Pixel p of a equals pixel p + (dx, dy) of b wherever both are on the screen.
int TranslationMismatches(const PixelSet& a, const PixelSet& b, int dx, int dy) {
    int n = 0;
    // A pixel whose shifted partner leaves the screen is skipped: with dx = 10, column 250 would
    // pair with 260, which b cannot show.
    for (int y = 0; y < ScreenHeight; ++y)
        for (int x = 0; x < ScreenWidth; ++x)
            if (PixelSet::OnScreen(x + dx, y + dy)) n += a.Has(x, y) != b.Has(x + dx, y + dy);
    return n;
}

// The 8-connected components of the set's pixels inside the box.
int Components8(const PixelSet& s, const ScreenRect& box) {
    // Indexed by y * 256 + x over the whole screen, so the box must lie on the screen.
    std::vector<char> seen(ScreenPixels, 0);
    int components = 0;
    std::vector<int> stack;
    for (int sy = box.Top; sy < box.Bottom; ++sy) {
        for (int sx = box.Left; sx < box.Right; ++sx) {
            if (seen[sy * 256 + sx] || !s.Has(sx, sy)) continue;
            ++components;
            stack.push_back(sy * 256 + sx);
            // Marked when pushed, not when popped, so a pixel enters the stack only once.
            seen[sy * 256 + sx] = 1;
            while (!stack.empty()) {
                const int p = stack.back();
                stack.pop_back();
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        // Undoes the index: 1287 is row 5, column 7.
                        const int x = p % 256 + dx, y = p / 256 + dy;
                        // The box test comes first because it keeps the index into seen valid; x =
                        // -1 would otherwise land in the row above. The step (0, 0) drops out here
                        // as already seen.
                        if (!box.Contains(x, y) || !s.Has(x, y) || seen[y * 256 + x]) continue;
                        seen[y * 256 + x] = 1;
                        stack.push_back(y * 256 + x);
                    }
                }
            }
        }
    }
    return components;
}

// ---- Lines ----

TEST(ShapesTest, LineGivesTheSamePixelsBothWaysAndKeepsItsEnds) {
    // Direction matters at ties: from (0,0) to (2,1) the true height at x = 1 is 0.5, so row 0 and
    // row 1 are equally near, and both directions must pick the same one.
    std::mt19937 rng(11);
    // The ranges pass all four screen edges, so many lines are cut or miss the screen.
    std::uniform_int_distribution<int> x(-40, 300), y(-40, 230);
    for (int i = 0; i < 3000; ++i) {
        const PixelPoint a{x(rng), y(rng)};
        // Every third line ends within 4 pixels of its start on each axis, which brings in very
        // short lines and single points. The casts to int come before the subtraction, as rng() is
        // unsigned and 0 - 4 would wrap.
        const PixelPoint b = i % 3 ? PixelPoint{x(rng), y(rng)}
                                   : PixelPoint{a.X + int(rng() % 9) - 4, a.Y + int(rng() % 9) - 4};
        auto ab = NewSet(), ba = NewSet();
        AddLine(*ab, a, b);
        AddLine(*ba, b, a);
        ASSERT_TRUE(SameBits(*ab, *ba)) << a.X << "," << a.Y << " - " << b.X << "," << b.Y;
        if (PixelSet::OnScreen(a.X, a.Y)) {
            EXPECT_TRUE(ab->Has(a.X, a.Y));
        }
        if (PixelSet::OnScreen(b.X, b.Y)) {
            EXPECT_TRUE(ab->Has(b.X, b.Y));
        }
    }
}

// One pixel per step of the longer axis, each within half a pixel of the true line, each step
// moving the other coordinate by at most one: thin and unbroken.
TEST(ShapesTest, LineIsOnePixelWideUnbrokenAndTrue) {
    std::mt19937 rng(12);
    for (int i = 0; i < 2000; ++i) {
        // Both ends are on the screen, so nothing is clipped and the pixel count below is exact.
        const PixelPoint a{int(rng() % 256), int(rng() % 192)},
            b{int(rng() % 256), int(rng() % 192)};
        auto s = NewSet();
        AddLine(*s, a, b);
        const int dx = b.X - a.X, dy = b.Y - a.Y;
        // An exact diagonal counts as not steep and is walked along x.
        const bool steep = std::abs(dy) > std::abs(dx);
        const int steps = std::max(std::abs(dx), std::abs(dy));
        // Together with the check of one pixel per step below, this total leaves no room for stray
        // pixels: (10,10) to (13,11) has 3 steps and 4 pixels.
        ASSERT_EQ(s->Count(), steps + 1);
        int previous = steep ? a.X : a.Y;
        for (int t = 0; t <= steps; ++t) {
            const int major = (steep ? a.Y : a.X) + (steep ? (dy > 0 ? t : -t) : (dx > 0 ? t : -t));
            std::vector<int> minors;
            // Searches the whole column or row that crosses the line at this step, 256 wide for a
            // steep line and 192 high otherwise.
            for (int m = 0; m < (steep ? 256 : 192); ++m)
                if (steep ? s->Has(m, major) : s->Has(major, m)) minors.push_back(m);
            ASSERT_EQ(minors.size(), 1u) << "step " << t;
            // A line of a single point has no steps, and 0 / 0 must not reach the comparison.
            const double f = steps ? double(t) / steps : 0;
            const double ideal = steep ? a.X + dx * f : a.Y + dy * f;
            // The small allowance is for rounding in the division, as a tie lies a full half pixel
            // away.
            EXPECT_LE(std::abs(minors[0] - ideal), 0.5 + 1e-9);
            EXPECT_LE(std::abs(minors[0] - previous), 1);
            previous = minors[0];
        }
    }
}

// A line cut by the edges keeps exactly the on-screen part of the same line drawn elsewhere.
TEST(ShapesTest, LineClippedAtTheEdgesIsTheSameLineShifted) {
    // The shift changes where the edges cut the line. Code that clipped the ends first and then
    // drew between the rounded cuts would change the slope slightly and fail here.
    std::mt19937 rng(13);
    std::uniform_int_distribution<int> x(-300, 560), y(-200, 400), shift(-90, 90);
    for (int i = 0; i < 300; ++i) {
        const PixelPoint a{x(rng), y(rng)}, b{x(rng), y(rng)};
        const int dx = shift(rng), dy = shift(rng);
        auto here = NewSet(), there = NewSet();
        AddLine(*here, a, b);
        AddLine(*there, {a.X + dx, a.Y + dy}, {b.X + dx, b.Y + dy});
        ASSERT_EQ(TranslationMismatches(*here, *there, dx, dy), 0) << i;
    }
}

// The border between flat and diagonal is 22.5 degrees. At 30 across that is a height of about
// 12.4, so 12 goes flat and 13 goes diagonal. The larger of the two distances becomes the length,
// as (-20,-25) giving (-25,-25) shows.
TEST(ShapesTest, ShiftSnapsALineToTheNearestEighthOfATurn) {
    struct {
        PixelPoint end, expected;
    } cases[] = {
        {{30, 12}, {30, 0}},     // 21.8 degrees: flat
        {{30, 13}, {30, 30}},    // 23.4 degrees: diagonal, the longer distance kept
        {{-30, -12}, {-30, 0}},  // to the left
        {{12, 30}, {0, 30}},     // steep
        {{-13, 30}, {-30, 30}}, {{-20, -25}, {-25, -25}}, {{0, -7}, {0, -7}}, {{0, 0}, {0, 0}},
    };
    for (const auto& c : cases) {
        const PixelPoint got = SnapToOctant({0, 0}, c.end);
        EXPECT_EQ(got, c.expected) << c.end.X << "," << c.end.Y;
        // Moved start: the same answer relative to it.
        const PixelPoint moved = SnapToOctant({100, 50}, {c.end.X + 100, c.end.Y + 50});
        // The outer parentheses keep the macro from splitting its arguments at the comma inside
        // the braces.
        EXPECT_EQ(moved, (PixelPoint{c.expected.X + 100, c.expected.Y + 50}));
    }
}

// The side is the larger of the two distances and each axis keeps its own direction. A distance of
// zero has none and counts as positive, so (0,6) becomes (6,6).
TEST(ShapesTest, ShiftMakesTheBoxSquareTowardsThePointer) {
    struct {
        PixelPoint end, expected;
    } cases[] = {
        {{9, 4}, {9, 9}}, {{-3, 8}, {-8, 8}}, {{-5, -2}, {-5, -5}},
        {{0, 6}, {6, 6}}, {{0, 0}, {0, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(SnapToSquare({0, 0}, c.end), c.expected);
}

// ---- Rectangles ----

TEST(ShapesTest, RectanglesAreTheBoxBorderOrTheWholeBoxClipped) {
    std::mt19937 rng(14);
    std::uniform_int_distribution<int> x(-30, 285), y(-30, 220);
    for (int i = 0; i < 300; ++i) {
        const PixelPoint a{x(rng), y(rng)};
        // Every fourth box is one row high and one to three pixels wide, where the border and the
        // whole box are the same pixels.
        const PixelPoint b = i % 4 ? PixelPoint{x(rng), y(rng)} : PixelPoint{a.X + i % 3, a.Y};
        // Both corners belong to the box, while Right and Bottom lie one past it: columns 5 to 7
        // give Left 5 and Right 8.
        const ScreenRect box = ScreenRect::Spanning(a, b);
        auto outline = NewSet(), filled = NewSet();
        // The corners go in swapped here and in order below, so neither order may matter.
        AddRectangle(*outline, b, a);
        AddFilledRectangle(*filled, a, b);
        int bad = 0;
        for (int py = 0; py < ScreenHeight; ++py) {
            for (int px = 0; px < ScreenWidth; ++px) {
                const bool inside = box.Contains(px, py);
                const bool border = inside && (px == box.Left || px == box.Right - 1 ||
                                               py == box.Top || py == box.Bottom - 1);
                // The scan covers the whole screen, so pixels outside the box count as errors too.
                bad += outline->Has(px, py) != border;
                bad += filled->Has(px, py) != inside;
            }
        }
        ASSERT_EQ(bad, 0) << a.X << "," << a.Y << " - " << b.X << "," << b.Y;
    }
}

// ---- Ellipses ----

struct EllipseCheck {
    std::unique_ptr<PixelSet> outline = NewSet(), filled = NewSet();
    ScreenRect box;

    // The sets and the box are initialised before the body draws. The two shapes get their corners
    // in opposite order, so they only fit each other if the order makes no difference.
    EllipseCheck(PixelPoint a, PixelPoint b) : box(ScreenRect::Spanning(a, b)) {
        AddEllipse(*outline, a, b);
        AddFilledEllipse(*filled, b, a);
    }
    // Mirrored in the box's middle: x -> Left + Right - 1 - x.
    int MirrorMismatches(const PixelSet& s) const {
        int n = 0;
        for (int y = box.Top; y < box.Bottom; ++y)
            for (int x = box.Left; x < box.Right; ++x) {
                // With Left 30 and Right 35, column 30 pairs with 34 and column 32 with itself. A
                // mismatched pair is counted from both sides, so only zero is meaningful.
                n += s.Has(x, y) != s.Has(box.Left + box.Right - 1 - x, y);
                n += s.Has(x, y) != s.Has(x, box.Top + box.Bottom - 1 - y);
            }
        return n;
    }
    // Swaps the offsets from the top left corner. Only for square boxes, since in others the
    // swapped position can fall outside the box.
    int TransposeMismatches(const PixelSet& s) const {
        int n = 0;
        for (int y = box.Top; y < box.Bottom; ++y)
            for (int x = box.Left; x < box.Right; ++x)
                n += s.Has(x, y) != s.Has(box.Left + (y - box.Top), box.Top + (x - box.Left));
        return n;
    }
};

TEST(ShapesTest, EllipsesAreSymmetricFilledRowByRowAndReachTheirBox) {
    // Covers even and odd sizes, and shapes one pixel wide or high.
    for (int w = 1; w <= 40; ++w) {
        for (int h = 1; h <= 40; ++h) {
            const EllipseCheck e({30, 20}, {30 + w - 1, 20 + h - 1});
            SCOPED_TRACE(::testing::Message() << w << "x" << h);
            ASSERT_EQ(e.MirrorMismatches(*e.outline), 0);
            ASSERT_EQ(e.MirrorMismatches(*e.filled), 0);
            if (w == h) {
                ASSERT_EQ(e.TransposeMismatches(*e.outline), 0);
                ASSERT_EQ(e.TransposeMismatches(*e.filled), 0);
            }
            bool top = false, bottom = false, left = false, right = false;
            for (int y = 0; y < ScreenHeight; ++y) {
                int runs = 0;
                for (int x = 0; x < ScreenWidth; ++x) {
                    const bool in = e.filled->Has(x, y);
                    ASSERT_FALSE(in && !e.box.Contains(x, y));
                    ASSERT_FALSE(e.outline->Has(x, y) && !in);
                    // Counts the pixels that start a run, those with no filled pixel to their
                    // left.
                    runs += in && !e.filled->Has(x - 1, y);
                    top |= in && y == e.box.Top, bottom |= in && y == e.box.Bottom - 1;
                    left |= in && x == e.box.Left, right |= in && x == e.box.Right - 1;
                }
                // One run in each row of the box means no gaps and no empty rows.
                ASSERT_EQ(runs, y >= e.box.Top && y < e.box.Bottom ? 1 : 0) << "row " << y;
            }
            // The shape was shown to stay inside the box, so touching all four sides makes the box
            // its exact bounds.
            EXPECT_TRUE(top && bottom && left && right);
        }
    }
}

// Closed: the outline is one 8-connected ring, and from outside the box no path stepping left,
// right, up or down between pixels off the outline reaches the shape's inside. One pixel wide:
// the outline is exactly the pixels of the filled shape that touch its outside, none deeper.
TEST(ShapesTest, EllipseOutlinesAreClosedThinRings) {
    std::vector<std::pair<PixelPoint, PixelPoint>> boxes;
    for (int w = 1; w <= 40; ++w)
        for (int h = 1; h <= 40; ++h) boxes.push_back({{30, 20}, {30 + w - 1, 20 + h - 1}});
    std::mt19937 rng(15);
    for (int i = 0; i < 200; ++i) {
        const int x = rng() % 200, y = rng() % 150;
        // The second corner is at most (255,191): x = 199 adds 1 to 56. The boxes thus stay on the
        // screen, as Components8 needs.
        boxes.push_back({{x, y}, {x + int(rng() % (255 - x)) + 1, y + int(rng() % (191 - y)) + 1}});
    }
    for (const auto& [a, b] : boxes) {
        const EllipseCheck e(a, b);
        SCOPED_TRACE(::testing::Message()
                     << e.box.Width() << "x" << e.box.Height() << " at " << a.X << "," << a.Y);
        ASSERT_EQ(Components8(*e.outline, e.box), 1);
        // Flood the outside within a one-pixel frame round the box, from the frame's corner.
        const ScreenRect frame{e.box.Left - 1, e.box.Top - 1, e.box.Right + 1, e.box.Bottom + 1};
        const int fw = frame.Width();
        // Indexed from the frame's corner, not the screen's, because the frame can start at -1
        // when the box touches an edge.
        std::vector<char> seen(fw * frame.Height(), 0);
        std::vector<PixelPoint> stack{{frame.Left, frame.Top}};
        seen[0] = 1;
        while (!stack.empty()) {
            const PixelPoint p = stack.back();
            stack.pop_back();
            // Steps go only along rows and columns, so an outline joined just at pixel corners
            // still stops the flood. Reaching a filled pixel means there is a gap.
            ASSERT_FALSE(e.filled->Has(p.X, p.Y)) << "leak at " << p.X << "," << p.Y;
            const PixelPoint next[4] = {
                {p.X - 1, p.Y}, {p.X + 1, p.Y}, {p.X, p.Y - 1}, {p.X, p.Y + 1}};
            for (const PixelPoint& n : next) {
                if (!frame.Contains(n.X, n.Y) || e.outline->Has(n.X, n.Y)) continue;
                char& s = seen[(n.Y - frame.Top) * fw + n.X - frame.Left];
                if (s) continue;
                s = 1;
                stack.push_back(n);
            }
        }
        for (int y = e.box.Top; y < e.box.Bottom; ++y) {
            for (int x = e.box.Left; x < e.box.Right; ++x) {
                const PixelSet& f = *e.filled;
                // Only the four direct neighbours count. A pixel whose sole empty neighbour is
                // diagonal must stay off the outline, or the ring would thicken at its steps. In a
                // shape one row high every pixel is edge.
                const bool edge = f.Has(x, y) && !(f.Has(x - 1, y) && f.Has(x + 1, y) &&
                                                   f.Has(x, y - 1) && f.Has(x, y + 1));
                ASSERT_EQ(e.outline->Has(x, y), edge) << x << "," << y;
            }
        }
    }
}

TEST(ShapesTest, EllipsesPastTheEdgesKeepTheirOnScreenPart) {
    std::mt19937 rng(16);
    std::uniform_int_distribution<int> x(-200, 450), y(-150, 340), shift(-70, 70);
    for (int i = 0; i < 200; ++i) {
        // Corners may lie far off the screen, so the shape must come from the full box and not
        // from its visible part.
        const PixelPoint a{x(rng), y(rng)}, b{x(rng), y(rng)};
        const int dx = shift(rng), dy = shift(rng);
        const PixelPoint a2{a.X + dx, a.Y + dy}, b2{b.X + dx, b.Y + dy};
        for (bool filled : {false, true}) {
            auto here = NewSet(), there = NewSet();
            (filled ? AddFilledEllipse : AddEllipse)(*here, a, b);
            (filled ? AddFilledEllipse : AddEllipse)(*there, a2, b2);
            ASSERT_EQ(TranslationMismatches(*here, *there, dx, dy), 0) << i << " filled " << filled;
        }
    }
}

// ---- A drag's shape ----

TEST(ShapesTest, ShapePixelsSnapsWithShiftAndThinsOnlyFilledShapes) {
    const BrushPattern& checker = BrushPatterns[5];
    const PixelPoint start{40, 40}, end{90, 59};  // 20.8 degrees
    auto got = NewSet(), expected = NewSet();
    got->Add(0, 0);  // replaced, not added to

    // At under 22.5 degrees the line goes flat and keeps the longer distance, 50, so it ends at
    // (90,40).
    ShapePixels(*got, Shape::Line, start, end, true, checker);
    AddLine(*expected, start, {90, 40});
    EXPECT_TRUE(SameBits(*got, *expected));

    // The distances are 50 and 19, so the square box has its far corner at (90,90).
    ShapePixels(*got, Shape::Ellipse, start, end, true, checker);
    expected->Clear();
    AddEllipse(*expected, start, {90, 90});
    EXPECT_TRUE(SameBits(*got, *expected)) << "outlines are not thinned";

    // Without shift the end stays as dragged. Only expected needs clearing between shapes, as
    // ShapePixels replaces what got held.
    ShapePixels(*got, Shape::FilledRectangle, start, end, false, checker);
    expected->Clear();
    AddFilledRectangle(*expected, start, end);
    ThinByPattern(*expected, checker);
    EXPECT_TRUE(SameBits(*got, *expected));
    // Columns 40 to 90 and rows 40 to 59 make 51 x 20 = 1020 pixels, of which the pattern keeps
    // 510.
    EXPECT_EQ(got->Count(), 51 * 20 / 2);

    // Snapping and thinning together: the square box is made first, then the filled shape is
    // thinned.
    ShapePixels(*got, Shape::FilledEllipse, start, end, true, checker);
    expected->Clear();
    AddFilledEllipse(*expected, start, {90, 90});
    ThinByPattern(*expected, checker);
    EXPECT_TRUE(SameBits(*got, *expected));
}

}  // namespace
}  // namespace qm
