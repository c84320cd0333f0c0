#include <benchmark/benchmark.h>

#include <array>

#include "core/convert/colour_conversion.h"
#include "core/convert/giga_colour_conversion.h"

namespace {

// Smooth gradients crossed by fine detail, so that every cell has colours of its own and both
// the flat and the busy cases of the search are met.
std::array<qm::TColor, qm::ScreenPixels> PhotoLikeSource() {
    std::array<qm::TColor, qm::ScreenPixels> source;
    for (int y = 0; y < qm::ScreenHeight; ++y) {
        for (int x = 0; x < qm::ScreenWidth; ++x) {
            const int detail = ((x * 7 + y * 13) % 29) * 3;
            const int r = (x + detail) & 0xFF, g = (y * 4 / 3 + detail / 2) & 0xFF;
            const int b = ((x ^ y) + 64) & 0xFF;
            source[y * qm::ScreenWidth + x] =
                qm::TColor(r) | qm::TColor(g) << 8 | qm::TColor(b) << 16;
        }
    }
    return source;
}

void BM_ConvertColour(benchmark::State& state) {
    const auto source = PhotoLikeSource();
    const qm::PaletteTable palette = qm::DefaultPalette();
    const auto dither = static_cast<qm::DitherMethod>(state.range(0));
    for (auto _ : state) {
        qm::ScreenImage screen = qm::ConvertColour(source, palette, dither, 100);
        benchmark::DoNotOptimize(screen.Bitmap.data());
    }
}

void BM_ConvertGigaColour(benchmark::State& state) {
    const auto source = PhotoLikeSource();
    const qm::PaletteTable palette = qm::DefaultPalette();
    const auto dither = static_cast<qm::DitherMethod>(state.range(0));
    for (auto _ : state) {
        qm::GigaImage giga = qm::ConvertGigaColour(source, palette, dither, 100);
        benchmark::DoNotOptimize(giga.Screen1.Bitmap.data());
    }
}

// Argument: the dither, None 0, Ordered4 1, Ordered8 2, FloydSteinberg 3, CellAware 4.
BENCHMARK(BM_ConvertColour)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertGigaColour)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace
