#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "core/editor.h"

namespace {

// A GigaScreen picture with varied colours on both screens.
std::unique_ptr<qm::Editor> GigaEditor() {
    auto e = std::make_unique<qm::Editor>("/nonexistent-dir");
    e->Autosave = 0;
    e->Palette = qm::DefaultPalette();
    for (std::size_t i = 0; i < sizeof e->GigaScreens; ++i)
        reinterpret_cast<unsigned char*>(&e->GigaScreens)[i] = static_cast<unsigned char>(i * 37 + 11);
    e->EditMode = qm::ModeGiga;
    e->UnpackGiga();
    return e;
}

void BM_RefreshViews(benchmark::State& state) {
    auto e = GigaEditor();
    for (auto _ : state) {
        e->RefreshViews();
        benchmark::DoNotOptimize(e->EditPicture.Pixels.data());
        benchmark::DoNotOptimize(e->PreviewPicture.Pixels.data());
    }
}
BENCHMARK(BM_RefreshViews);

// The floor: copying as many bytes as the two view pictures hold.
void BM_CopyViewBytes(benchmark::State& state) {
    auto e = GigaEditor();
    static qm::ViewPicture a, b;
    for (auto _ : state) {
        std::memcpy(a.Pixels.data(), e->EditPicture.Pixels.data(), sizeof a.Pixels);
        std::memcpy(b.Pixels.data(), e->PreviewPicture.Pixels.data(), sizeof b.Pixels);
        benchmark::DoNotOptimize(a.Pixels.data());
        benchmark::DoNotOptimize(b.Pixels.data());
    }
}
BENCHMARK(BM_CopyViewBytes);

}  // namespace

BENCHMARK_MAIN();
