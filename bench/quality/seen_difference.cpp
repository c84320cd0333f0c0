#include "seen_difference.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/convert/oklab.h"

namespace quality {

namespace {

using qm::LinearRgb;
using qm::ScreenHeight;
using qm::ScreenWidth;

constexpr int Radius = 3;

std::array<float, 2 * Radius + 1> Kernel() {
    std::array<float, 2 * Radius + 1> k{};
    float sum = 0;
    for (int i = -Radius; i <= Radius; ++i) sum += k[i + Radius] = std::exp(-0.5f * i * i);
    for (float& v : k) v /= sum;
    return k;
}

std::vector<qm::OkLab> SeenOkLab(const Picture& picture) {
    const auto k = Kernel();
    std::vector<LinearRgb> linear(qm::ScreenPixels), across(qm::ScreenPixels);
    for (int i = 0; i < qm::ScreenPixels; ++i) linear[i] = qm::ToLinear(picture[i]);
    for (int y = 0; y < ScreenHeight; ++y) {
        for (int x = 0; x < ScreenWidth; ++x) {
            LinearRgb sum;
            for (int i = -Radius; i <= Radius; ++i)
                sum +=
                    linear[y * ScreenWidth + std::clamp(x + i, 0, ScreenWidth - 1)] * k[i + Radius];
            across[y * ScreenWidth + x] = sum;
        }
    }
    std::vector<qm::OkLab> seen(qm::ScreenPixels);
    for (int y = 0; y < ScreenHeight; ++y) {
        for (int x = 0; x < ScreenWidth; ++x) {
            LinearRgb sum;
            for (int i = -Radius; i <= Radius; ++i)
                sum += across[std::clamp(y + i, 0, ScreenHeight - 1) * ScreenWidth + x] *
                       k[i + Radius];
            seen[y * ScreenWidth + x] = qm::ToOkLab(sum);
        }
    }
    return seen;
}

}  // namespace

SeenDifference MeasureSeenDifference(const Picture& a, const Picture& b) {
    const std::vector<qm::OkLab> sa = SeenOkLab(a), sb = SeenOkLab(b);
    std::vector<double> d(qm::ScreenPixels);
    double sum = 0;
    for (int i = 0; i < qm::ScreenPixels; ++i) {
        const double dl = sa[i].L - sb[i].L, da = sa[i].A - sb[i].A, db = sa[i].B - sb[i].B;
        d[i] = 100.0 * std::sqrt(dl * dl + da * da + db * db);
        sum += d[i];
    }
    const std::size_t at = static_cast<std::size_t>(0.95 * (qm::ScreenPixels - 1));
    std::nth_element(d.begin(), d.begin() + at, d.end());
    return {sum / qm::ScreenPixels, d[at]};
}

}  // namespace quality
