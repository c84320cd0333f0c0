#include <benchmark/benchmark.h>

#include <memory>

#include "core/edit/tools/area_fill.h"
#include "core/edit/tools/block_paste.h"
#include "core/edit/tools/shapes.h"
#include "core/edit/tools/tool_plot.h"
#include "core/render/colour_rules.h"
#include "core/screen/unpack_commit.h"

namespace {

using namespace qm;

// A Normal-mode screen as the editor starts with it, its views drawn, and what the tools keep
// between uses. The pen inverts pixels and the ink changes on every run, as in BM_Stamp8x8, so
// each run really recolours what it touches.
struct Canvas {
    PaletteTable Palette = DefaultPalette();
    ScreenPlanes Planes{};
    LineMaskArray Mask{};
    Pen NormalPen = Pen::NormalDefault();
    ViewPicture Edit{}, Preview{};
    PixelSet Pixels;
    FillKeys Keys{};
    FillSeeds Seeds{};
    Block Clip[2];

    Canvas() {
        UnpackScreen(ScreenImage{}, Planes, Palette);
        Mask.fill(MaskInterlace);
        for (int y = 0; y < ScreenHeight; ++y) {
            ComposeRow(RowRule::First, &Planes.ColourPlane[y * ScreenWidth],
                       &Planes.ColourPlane[y * ScreenWidth], Edit.Row(y));
            ComposeRow(RowRule::First, &Planes.ColourPlane[y * ScreenWidth],
                       &Planes.ColourPlane[y * ScreenWidth], Preview.Row(y));
        }
        NormalPen.PenMode = 2;  // Merge
    }
    ToolTarget Target() {
        return {{&Planes, &Planes, false, EditMode::Normal, &Mask, 0, 0},
                &NormalPen,
                &NormalPen,
                &Palette,
                &Edit,
                &Preview,
                false};
    }
    void NextInk() { NormalPen.Ink = (NormalPen.Ink + 1) & 7; }
};

void BM_LineFullScreen(benchmark::State& state) {
    auto c = std::make_unique<Canvas>();
    for (auto _ : state) {
        c->NextInk();
        ShapePixels(c->Pixels, Shape::Line, {0, 0}, {255, 191}, false, BrushPatterns[0]);
        benchmark::DoNotOptimize(PlotPixels(c->Target(), c->Pixels, false));
    }
}
BENCHMARK(BM_LineFullScreen);

void BM_FilledRectFullScreen(benchmark::State& state) {
    auto c = std::make_unique<Canvas>();
    for (auto _ : state) {
        c->NextInk();
        ShapePixels(c->Pixels, Shape::FilledRectangle, {0, 0}, {255, 191}, false, BrushPatterns[0]);
        benchmark::DoNotOptimize(PlotPixels(c->Target(), c->Pixels, false));
    }
}
BENCHMARK(BM_FilledRectFullScreen);

// A click on the empty screen: its keys, the area, the pattern and the plot. Merge keeps the
// screen all one value, so every run fills all of it.
void BM_FillFullScreen(benchmark::State& state) {
    auto c = std::make_unique<Canvas>();
    for (auto _ : state) {
        c->NextInk();
        const ToolTarget t = c->Target();
        FillKeysOf(t.Screens, c->Keys);
        FillArea(c->Pixels, c->Keys, 100, 100, c->Seeds);
        ThinByPattern(c->Pixels, BrushPatterns[0]);
        benchmark::DoNotOptimize(PlotPixels(t, c->Pixels, false));
    }
    state.counters["pixels"] = c->Pixels.Count();
}
BENCHMARK(BM_FillFullScreen);

// Two different whole-screen blocks in turn, so every paste changes every pixel. At (0, 0) the
// block is put with its attributes; one pixel to the right it is drawn through the pen.
void PasteFullScreen(benchmark::State& state, int x) {
    auto c = std::make_unique<Canvas>();
    for (int k = 0; k < 2; ++k) {
        for (int i = 0; i < ScreenPixels; ++i)
            c->Planes.PixelPlane[i] = (i / (k + 1) + i / 256) & 1;
        for (int i = 0; i < CellCount; ++i) c->Planes.AttrPlane[i] = (i * (k + 3)) & 0x7F;
        CopyBlock(c->Target().Screens, ScreenRect::Whole(), c->Clip[k]);
    }
    int k = 0;
    for (auto _ : state) {
        k ^= 1;
        benchmark::DoNotOptimize(PasteBlock(c->Target(), &c->Mask, c->Clip[k], x, 0, c->Pixels));
    }
}
void BM_PasteFullScreen(benchmark::State& state) {
    PasteFullScreen(state, 0);
}
BENCHMARK(BM_PasteFullScreen);
void BM_PasteFullScreenUnaligned(benchmark::State& state) {
    PasteFullScreen(state, 1);
}
BENCHMARK(BM_PasteFullScreenUnaligned);

}  // namespace
