#include <benchmark/benchmark.h>

#include <memory>

#include "core/editor.h"

namespace {

std::unique_ptr<qm::Editor> NormalEditor() {
    auto e = std::make_unique<qm::Editor>("/nonexistent-dir");
    e->Autosave = 0;
    e->Palette = qm::DefaultPalette();
    e->UnpackNormal();
    e->RefreshViews();
    return e;
}

// One stamp of a solid 8 x 8 brush across four cells. The pen inverts the pixels and changes
// ink each time, so every stamp really recolours its cells instead of finding nothing to do.
void BM_Stamp8x8(benchmark::State& state) {
    auto e = NormalEditor();
    e->BrushSize = 8;
    e->NormalPen.PenMode = 2;  // Merge
    int ink = 0;
    for (auto _ : state) {
        e->NormalPen.Ink = ink = (ink + 1) & 7;
        e->StampBrush(100, 60);
        benchmark::DoNotOptimize(e->EditPicture.Pixels.data());
    }
    benchmark::DoNotOptimize(e->TakeChanges());
}
BENCHMARK(BM_Stamp8x8);

// The end of a stroke: commit and undo snapshot, with the history full so each one also drops
// the oldest snapshot.
void BM_MouseUp(benchmark::State& state) {
    auto e = NormalEditor();
    for (int i = 0; i < 32; ++i) e->Image2MouseUp(qm::ButtonLeft, 0, 0, 0);
    for (auto _ : state) {
        e->Image2MouseUp(qm::ButtonLeft, 0, 0, 0);
        benchmark::DoNotOptimize(e->NormalScreen.Bitmap.data());
    }
}
BENCHMARK(BM_MouseUp);

}  // namespace
