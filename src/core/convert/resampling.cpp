#include "core/convert/resampling.h"

#include <algorithm>
#include <cmath>

#include "core/convert/row_scaling.h"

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
    RowScaler scaler(xTaps, yTaps);
    for (int y = scaler.FirstRow(); y <= scaler.LastRow(); ++y)
        scaler.Take(y, &source.Pixels[static_cast<std::size_t>(y) * source.Width]);
    return scaler.Finish();
}

}  // namespace qm
