#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "core/edit/cell_recolour.h"
#include "core/edit/tools/pixel_set.h"
#include "core/edit/tools/tool_plot.h"
#include "core/render/colour_rules.h"
#include "core/screen/unpack_commit.h"
#include "mode_printer.h"

namespace qm::testing {

// The three modes that draw.
constexpr EditMode SceneModes[] = {EditMode::Normal, EditMode::Giga, EditMode::Ifli};

// One mode's screens, pens and views as the editor keeps them, held apart from an editor so a
// test can copy it and compare two ways of drawing the same thing.
struct Scene {
    EditMode Mode = EditMode::Normal;
    ScreenPlanes Planes1{}, Planes2{};
    LineMaskArray Mask{};
    Pen Pen1, Pen2;
    PaletteTable Palette = DefaultPalette();
    ViewPicture Edit{}, Preview{};
    bool Shown = true, GridOn = false;

    bool TwoScreens() const { return TraitsOf(Mode).ScreenCount == 2; }
    PlotTarget Screens() {
        return {&Planes1,
                TwoScreens() ? &Planes2 : &Planes1,
                TwoScreens(),
                Mode,
                &Mask,
                TwoScreens() ? Pen1.Hide : 0,
                TwoScreens() ? Pen2.Hide : 0};
    }
    ToolTarget Target() {
        return {
            Screens(), &Pen1, &Pen2, &Palette, Shown ? &Edit : nullptr, Shown ? &Preview : nullptr,
            GridOn};
    }

    // Random pictures, line mask and pens for the mode; the views drawn from them. A cell height
    // below 8 makes multicolour screens, one attribute to 8 x cellHeight pixels.
    void Randomise(EditMode mode, std::mt19937& rng, int cellHeight = 8) {
        Mode = mode;
        for (ScreenPlanes* planes : {&Planes1, &Planes2}) {
            ScreenImage image;
            std::vector<std::uint8_t> attributes(AttributeCount(cellHeight));
            for (auto& b : image.Bitmap) b = static_cast<std::uint8_t>(rng());
            for (auto& b : attributes) b = static_cast<std::uint8_t>(rng());
            UnpackScreen(image.Bitmap.data(), attributes.data(), cellHeight, *planes, Palette);
        }
        for (auto& m : Mask) m = 1 + static_cast<int>(rng() % 3);
        Pen1 = RandomPen(rng);
        Pen2 = RandomPen(rng);
        Render();
    }
    Pen RandomPen(std::mt19937& rng) const {
        Pen p = TwoScreens() ? Pen::TwoScreenDefault() : Pen::NormalDefault();
        p.Ink = rng() % 8, p.Paper = rng() % 8, p.Bright = rng() % 2;
        p.InkTransp = rng() % 4 == 0, p.PaperTransp = rng() % 4 == 0;
        p.BrightTransp = rng() % 4 == 0;
        p.PenMode = rng() % 4;
        p.Hide = TwoScreens() ? rng() % 2 : 0;
        return p;
    }

    // Both views from the colour planes, as a full refresh draws them, grid dots included.
    void Render() {
        const PlotTarget s = Screens();
        for (int y = 0; y < ScreenHeight; ++y) {
            const TColor* c1 = &s.First->ColourPlane[y * ScreenWidth];
            const TColor* c2 = &s.Second->ColourPlane[y * ScreenWidth];
            ComposeRow(EditRowRule(Mode, Mask[y], s.Hide1, s.Hide2), c1, c2, Edit.Row(y));
            ComposeRow(PreviewRowRule(Mode, Mask[y]), c1, c2, Preview.Row(y));
        }
        if (GridOn)
            for (int y = 0; y < ScreenHeight; y += 8)
                for (int x = 0; x < ScreenWidth; x += 8) Edit.At(x, y) = ToViewPixel(0xFFFFFF);
    }

    // The brush's own plot of each pixel in turn, as the editor plots one pixel of a stroke: the
    // pen's rules on each screen, then the cell recoloured and its grid dot put back.
    void PlotOneByOne(const std::vector<PixelPoint>& pixels, bool rightButton) {
        for (const PixelPoint& p : pixels) {
            PaintPixel(Planes1, Pen1, p.X, p.Y, rightButton);
            if (TwoScreens()) PaintPixel(Planes2, Pen2, p.X, p.Y, rightButton);
            const PlotTarget t = Screens();
            const int col = p.X / 8, row = p.Y / 8;
            if (!Shown) {
                RecolourCell(t, Palette, col, row, nullptr, nullptr);
                continue;
            }
            RecolourCell(t, Palette, col, row, &Edit, &Preview);
            if (GridOn) Edit.At(col * 8, row * 8) = ToViewPixel(0xFFFFFF);
        }
    }
};

inline std::unique_ptr<Scene> RandomScene(EditMode mode, std::mt19937& rng, int cellHeight = 8) {
    auto s = std::make_unique<Scene>();
    s->Randomise(mode, rng, cellHeight);
    return s;
}

inline std::unique_ptr<Scene> CopyOf(const Scene& s) {
    return std::make_unique<Scene>(s);
}

// The set's pixels, shuffled when rng is given: the per-pixel plot must not depend on order.
inline std::vector<PixelPoint> PixelsOf(const PixelSet& set, std::mt19937* rng = nullptr) {
    std::vector<PixelPoint> out;
    for (int y = 0; y < ScreenHeight; ++y)
        for (int x = 0; x < ScreenWidth; ++x)
            if (set.Has(x, y)) out.push_back({x, y});
    if (rng) std::shuffle(out.begin(), out.end(), *rng);
    return out;
}

template <typename Array>
::testing::AssertionResult SameArray(const char* what, const Array& a, const Array& b) {
    const auto m = std::mismatch(a.begin(), a.end(), b.begin());
    if (m.first == a.end()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << what << " differ first at index " << (m.first - a.begin()) << ": " << *m.first
           << " vs " << *m.second;
}

// Every plane, the mask and both views of the two scenes are equal.
inline void ExpectSameScreens(const Scene& a, const Scene& b) {
    EXPECT_TRUE(SameArray("attributes 1", a.Planes1.AttrPlane, b.Planes1.AttrPlane));
    EXPECT_TRUE(SameArray("pixels 1", a.Planes1.PixelPlane, b.Planes1.PixelPlane));
    EXPECT_TRUE(SameArray("colours 1", a.Planes1.ColourPlane, b.Planes1.ColourPlane));
    EXPECT_TRUE(SameArray("attributes 2", a.Planes2.AttrPlane, b.Planes2.AttrPlane));
    EXPECT_TRUE(SameArray("pixels 2", a.Planes2.PixelPlane, b.Planes2.PixelPlane));
    EXPECT_TRUE(SameArray("colours 2", a.Planes2.ColourPlane, b.Planes2.ColourPlane));
    EXPECT_TRUE(SameArray("line mask", a.Mask, b.Mask));
    EXPECT_TRUE(SameArray("edit view", a.Edit.Pixels, b.Edit.Pixels));
    EXPECT_TRUE(SameArray("preview", a.Preview.Pixels, b.Preview.Pixels));
}

// The colour planes follow the attributes and pixels, and the views (when shown) are what a full
// refresh would draw: nothing a tool changed was left stale.
inline void ExpectConsistent(const Scene& s) {
    auto fresh = CopyOf(s);
    for (ScreenPlanes* p : {&fresh->Planes1, &fresh->Planes2})
        for (int i = 0; i < ScreenPixels; ++i)
            p->ColourPlane[i] =
                PixelColour(s.Palette, p->Attr(i % ScreenWidth, i / ScreenWidth), p->PixelPlane[i]);
    EXPECT_TRUE(SameArray("colours 1", s.Planes1.ColourPlane, fresh->Planes1.ColourPlane));
    if (s.TwoScreens()) {
        EXPECT_TRUE(SameArray("colours 2", s.Planes2.ColourPlane, fresh->Planes2.ColourPlane));
    }
    if (!s.Shown) return;
    fresh->Render();
    EXPECT_TRUE(SameArray("edit view", s.Edit.Pixels, fresh->Edit.Pixels));
    EXPECT_TRUE(SameArray("preview", s.Preview.Pixels, fresh->Preview.Pixels));
}

// Pixels of either view that differ between before and after lie inside changed.
inline int ChangesOutside(const Scene& before, const Scene& after, const ScreenRect& changed) {
    int n = 0;
    for (int y = 0; y < ScreenHeight; ++y)
        for (int x = 0; x < ScreenWidth; ++x)
            if (!changed.Contains(x, y))
                n += before.Edit.At(x, y) != after.Edit.At(x, y) ||
                     before.Preview.At(x, y) != after.Preview.At(x, y);
    return n;
}

}  // namespace qm::testing
