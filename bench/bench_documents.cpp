#include <benchmark/benchmark.h>

#include "bench_editor.h"

namespace {

using bench::GigaEditor;

// Both screens of a GigaScreen picture, packed bytes to planes.
void BM_Unpack(benchmark::State& state) {
    auto d = bench::GigaDocument();
    const qm::PaletteTable palette = qm::DefaultPalette();
    for (auto _ : state) {
        d->Unpack(palette);
        benchmark::DoNotOptimize(d->Planes[1].ColourPlane.data());
    }
}
BENCHMARK(BM_Unpack);

// Both screens, planes to packed bytes.
void BM_Commit(benchmark::State& state) {
    auto d = bench::GigaDocument();
    for (auto _ : state) {
        d->Commit();
        benchmark::DoNotOptimize(d->Image.Screen2.Bitmap.data());
    }
}
BENCHMARK(BM_Commit);

// The mouse-up's commit and snapshot; after 32 rounds the history is full, so this measures the
// dearest case, where the oldest snapshot is dropped each time.
void BM_TakeSnapshot(benchmark::State& state) {
    auto e = GigaEditor();
    for (auto _ : state) {
        e->TakeSnapshot();
        benchmark::DoNotOptimize(e->Document(qm::EditMode::Giga).History());
    }
}
BENCHMARK(BM_TakeSnapshot);

}  // namespace
