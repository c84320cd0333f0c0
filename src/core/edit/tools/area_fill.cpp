#include "core/edit/tools/area_fill.h"

#include "core/render/colour_rules.h"

namespace qm {

void FillKeysOf(const PlotTarget& t, FillKeys& keys) {
    if (t.First->FixedPixels) {
        for (int i = 0; i < ScreenPixels; ++i)
            keys[i] = static_cast<std::uint32_t>(t.First->Attr(i % ScreenWidth, i / ScreenWidth));
        return;
    }
    if (!t.TwoScreens) {
        for (int i = 0; i < ScreenPixels; ++i)
            keys[i] = static_cast<std::uint32_t>(t.First->PixelPlane[i]);
        return;
    }
    for (int y = 0; y < ScreenHeight; ++y) {
        const RowRule rule = EditRowRule(t.Mode, (*t.Mask)[y], t.Hide1, t.Hide2);
        const int i = y * ScreenWidth;
        for (int x = 0; x < ScreenWidth; ++x)
            keys[i + x] =
                ApplyRule(rule, t.First->ColourPlane[i + x], t.Second->ColourPlane[i + x]);
    }
}

// A scanline fill: each seed grows into the whole run of its row, which is then set, and the
// rows above and below are searched under that run for runs not yet set. A run, once set, is
// always a whole run of the key, so one set pixel stands for its run.
void FillArea(PixelSet& area, const FillKeys& keys, int x, int y, FillSeeds& seeds) {
    area.Clear();
    if (!PixelSet::OnScreen(x, y)) return;
    const std::uint32_t key = keys[y * ScreenWidth + x];
    auto open = [&](int px, int py) {
        return keys[py * ScreenWidth + px] == key && !area.Has(px, py);
    };
    std::uint16_t* stack = seeds.Stack.data();
    int depth = 0;
    stack[depth++] = static_cast<std::uint16_t>(y * ScreenWidth + x);
    while (depth > 0) {
        const int seed = stack[--depth];
        const int sy = seed / ScreenWidth, sx = seed % ScreenWidth;
        if (area.Has(sx, sy)) continue;
        int left = sx, right = sx;
        while (left > 0 && keys[sy * ScreenWidth + left - 1] == key) --left;
        while (right < ScreenWidth - 1 && keys[sy * ScreenWidth + right + 1] == key) ++right;
        area.AddSpan(left, right, sy);
        for (int ny = sy - 1; ny <= sy + 1; ny += 2) {
            if (ny < 0 || ny >= ScreenHeight) continue;
            for (int nx = left; nx <= right; ++nx) {
                if (!open(nx, ny)) continue;
                stack[depth++] = static_cast<std::uint16_t>(ny * ScreenWidth + nx);
                while (nx < right && open(nx + 1, ny)) ++nx;
            }
        }
    }
}

}  // namespace qm
