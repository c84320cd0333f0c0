#include "core/convert/resampling.h"

#include <algorithm>
#include <cmath>

namespace qm {

namespace {

std::vector<AxisTaps::Tap> AreaTaps(int size, double lo, double hi) {
    std::vector<AxisTaps::Tap> taps;
    lo = std::clamp(lo, 0.0, double(size));
    hi = std::clamp(hi, 0.0, double(size));
    double total = 0;
    for (int k = static_cast<int>(std::floor(lo)); k < hi && k < size; ++k) {
        const double overlap = std::min(hi, k + 1.0) - std::max(lo, double(k));
        if (overlap <= 0) continue;
        taps.push_back({k, static_cast<float>(overlap)});
        total += overlap;
    }
    if (taps.empty()) {
        taps.push_back({std::clamp(static_cast<int>(lo), 0, size - 1), 1.0f});
        total = 1;
    }
    for (auto& t : taps) t.Weight = static_cast<float>(t.Weight / total);
    return taps;
}

std::vector<AxisTaps::Tap> CatmullRomTaps(int size, double centre) {
    const double k0 = std::floor(centre);
    const double t = centre - k0, t2 = t * t, t3 = t2 * t;
    const double w[4] = {(-t + 2 * t2 - t3) / 2, (2 - 5 * t2 + 3 * t3) / 2,
                         (t + 4 * t2 - 3 * t3) / 2, (-t2 + t3) / 2};
    std::vector<AxisTaps::Tap> taps;
    for (int i = 0; i < 4; ++i) {
        const int k = std::clamp(static_cast<int>(k0) - 1 + i, 0, size - 1);
        // Taps that land on the same edge pixel are merged.
        if (!taps.empty() && taps.back().Index == k)
            taps.back().Weight += static_cast<float>(w[i]);
        else
            taps.push_back({k, static_cast<float>(w[i])});
    }
    return taps;
}

}  // namespace

AxisTaps::AxisTaps(int sourceSize, int outputs, double start, double step) {
    Outputs.reserve(outputs);
    for (int i = 0; i < outputs; ++i) {
        const double lo = start + i * step, hi = lo + step;
        Outputs.push_back(step >= 1.0 ? AreaTaps(sourceSize, lo, hi)
                                      : CatmullRomTaps(sourceSize, (lo + hi) / 2 - 0.5));
    }
}

std::vector<LinearRgb> Resample(const SourcePicture& source, const AxisTaps& xTaps,
                                const AxisTaps& yTaps) {
    const int width = static_cast<int>(xTaps.Outputs.size());
    const int height = static_cast<int>(yTaps.Outputs.size());
    int firstRow = source.Height, lastRow = -1;
    for (const auto& taps : yTaps.Outputs)
        for (const auto& t : taps)
            firstRow = std::min(firstRow, t.Index), lastRow = std::max(lastRow, t.Index);

    // Each needed source row resampled across first, then the columns down.
    std::vector<LinearRgb> rows(static_cast<std::size_t>(std::max(0, lastRow - firstRow + 1)) *
                                width);
    for (int y = firstRow; y <= lastRow; ++y) {
        const TColor* in = &source.Pixels[static_cast<std::size_t>(y) * source.Width];
        LinearRgb* out = &rows[static_cast<std::size_t>(y - firstRow) * width];
        for (int x = 0; x < width; ++x) {
            LinearRgb sum;
            for (const auto& t : xTaps.Outputs[x]) sum += ToLinear(in[t.Index]) * t.Weight;
            out[x] = sum;
        }
    }
    std::vector<LinearRgb> result(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            LinearRgb sum;
            for (const auto& t : yTaps.Outputs[y])
                sum += rows[static_cast<std::size_t>(t.Index - firstRow) * width + x] * t.Weight;
            result[static_cast<std::size_t>(y) * width + x] = {std::clamp(sum.R, 0.0f, 1.0f),
                                                               std::clamp(sum.G, 0.0f, 1.0f),
                                                               std::clamp(sum.B, 0.0f, 1.0f)};
        }
    }
    return result;
}

}  // namespace qm
