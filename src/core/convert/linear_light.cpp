#include "core/convert/linear_light.h"

#include <algorithm>
#include <cmath>

namespace qm {

namespace {

struct Curve {
    std::array<float, 256> Linear{};
    // Linear value halfway, in the curve's own terms, between one 8-bit value and the next.
    std::array<float, 255> Rounding{};

    Curve() {
        for (int i = 0; i < 256; ++i) Linear[i] = LinearFromEncoded(i / 255.0f);
        for (int i = 0; i < 255; ++i) Rounding[i] = LinearFromEncoded((i + 0.5f) / 255.0f);
    }
};

const Curve& TheCurve() {
    static const Curve curve;
    return curve;
}

}  // namespace

float LinearFromEncoded(float v) {
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
}

float EncodedFromLinear(float v) {
    return v <= 0.0031308f ? v * 12.92f : 1.055f * std::pow(v, 1.0f / 2.4f) - 0.055f;
}

float LinearFromChannel(int channel) {
    return TheCurve().Linear[channel & 0xFF];
}

int ChannelFromLinear(float linear) {
    const auto& r = TheCurve().Rounding;
    return static_cast<int>(std::upper_bound(r.begin(), r.end(), linear) - r.begin());
}

LinearRgb ToLinear(TColor c) {
    const auto& t = TheCurve().Linear;
    return {t[Red(c)], t[Green(c)], t[Blue(c)]};
}

TColor FromLinear(const LinearRgb& c) {
    return TColor(ChannelFromLinear(c.R)) | TColor(ChannelFromLinear(c.G)) << 8 |
           TColor(ChannelFromLinear(c.B)) << 16;
}

}  // namespace qm
