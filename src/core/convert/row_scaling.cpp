#include "core/convert/row_scaling.h"

#include <algorithm>
#include <utility>

namespace qm {

RowScaler::RowScaler(AxisTaps xTaps, const AxisTaps& yTaps)
    : xTaps_(std::move(xTaps)),
      width_(static_cast<int>(xTaps_.Outputs.size())),
      firstRow_(0),
      lastRow_(-1) {
    bool any = false;
    for (const auto& taps : yTaps.Outputs) {
        for (const auto& t : taps) {
            firstRow_ = any ? std::min(firstRow_, t.Index) : t.Index;
            lastRow_ = any ? std::max(lastRow_, t.Index) : t.Index;
            any = true;
        }
    }
    shares_.resize(static_cast<std::size_t>(std::max(0, lastRow_ - firstRow_ + 1)));
    // Each output's taps run down the picture, so adding rows as they come keeps their order.
    for (int out = 0; out < static_cast<int>(yTaps.Outputs.size()); ++out)
        for (const auto& t : yTaps.Outputs[out])
            shares_[static_cast<std::size_t>(t.Index - firstRow_)].push_back({out, t.Weight});
    line_.resize(static_cast<std::size_t>(width_));
    sums_.resize(yTaps.Outputs.size() * static_cast<std::size_t>(width_));
}

void RowScaler::Take(int y, const TColor* row) {
    if (y < firstRow_ || y > lastRow_) return;
    for (int x = 0; x < width_; ++x) {
        LinearRgb sum;
        for (const auto& t : xTaps_.Outputs[x]) sum += ToLinear(row[t.Index]) * t.Weight;
        line_[x] = sum;
    }
    for (const Share& s : shares_[static_cast<std::size_t>(y - firstRow_)]) {
        LinearRgb* out = &sums_[static_cast<std::size_t>(s.Output) * width_];
        for (int x = 0; x < width_; ++x) out[x] += line_[x] * s.Weight;
    }
}

std::vector<LinearRgb> RowScaler::Finish() const {
    std::vector<LinearRgb> result(sums_.size());
    std::transform(sums_.begin(), sums_.end(), result.begin(), [](const LinearRgb& s) {
        return LinearRgb{std::clamp(s.R, 0.0f, 1.0f), std::clamp(s.G, 0.0f, 1.0f),
                         std::clamp(s.B, 0.0f, 1.0f)};
    });
    return result;
}

}  // namespace qm
