#include <benchmark/benchmark.h>

#include <cstring>

#include "bench_editor.h"

namespace {

using bench::GigaEditor;

void BM_RefreshViews(benchmark::State& state) {
    auto e = GigaEditor();
    for (auto _ : state) {
        e->RefreshViews();
        benchmark::DoNotOptimize(e->EditView().Pixels.data());
        benchmark::DoNotOptimize(e->PreviewView().Pixels.data());
    }
}
BENCHMARK(BM_RefreshViews);

// The floor: copying as many bytes as the two view pictures hold.
void BM_CopyViewBytes(benchmark::State& state) {
    auto e = GigaEditor();
    static qm::ViewPicture a, b;
    for (auto _ : state) {
        std::memcpy(a.Pixels.data(), e->EditView().Pixels.data(), sizeof a.Pixels);
        std::memcpy(b.Pixels.data(), e->PreviewView().Pixels.data(), sizeof b.Pixels);
        benchmark::DoNotOptimize(a.Pixels.data());
        benchmark::DoNotOptimize(b.Pixels.data());
    }
}
BENCHMARK(BM_CopyViewBytes);

}  // namespace

BENCHMARK_MAIN();
