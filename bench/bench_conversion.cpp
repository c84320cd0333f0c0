#include <benchmark/benchmark.h>

#include <memory>

#include "core/convert/import_conversion.h"

namespace {

// A source with every channel varying, so no method takes a uniform shortcut.
void ConvertWith(benchmark::State& state, qm::ImportMethod method) {
    auto c = std::make_unique<qm::ImportConversion>();
    c->DrawSource(256, 192, [](int x, int y) {
        return qm::TColor(x) | qm::TColor((y * 4 / 3) & 0xFF) << 8 |
               qm::TColor((x ^ y) & 0xFF) << 16;
    });
    c->Method = method;
    for (auto _ : state) {
        qm::BwPicture out = c->Convert();
        benchmark::DoNotOptimize(out.data());
    }
}

void BM_ConvertBw50(benchmark::State& s) {
    ConvertWith(s, qm::ImportMethod::Bw50);
}
void BM_ConvertDiffusion(benchmark::State& s) {
    ConvertWith(s, qm::ImportMethod::Diffusion);
}
void BM_ConvertDiffusion2(benchmark::State& s) {
    ConvertWith(s, qm::ImportMethod::Diffusion2);
}
void BM_ConvertChunks2x2(benchmark::State& s) {
    ConvertWith(s, qm::ImportMethod::Chunks2x2);
}
void BM_ConvertChunks4x4(benchmark::State& s) {
    ConvertWith(s, qm::ImportMethod::Chunks4x4);
}
BENCHMARK(BM_ConvertBw50);
BENCHMARK(BM_ConvertDiffusion);
BENCHMARK(BM_ConvertDiffusion2);
BENCHMARK(BM_ConvertChunks2x2);
BENCHMARK(BM_ConvertChunks4x4);

}  // namespace
