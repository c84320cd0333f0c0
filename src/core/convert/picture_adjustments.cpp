#include "core/convert/picture_adjustments.h"

#include <algorithm>
#include <cmath>

namespace qm {

Adjuster::Adjuster(const PictureAdjustments& a) {
    const auto level = [](int v) {
        return static_cast<float>(
            std::clamp(v, PictureAdjustments::MinLevel, PictureAdjustments::MaxLevel));
    };
    saturation_ = 1.0f + level(a.Saturation) / 100.0f;
    gammaPower_ = static_cast<float>(
        1.0 / std::clamp(a.Gamma, PictureAdjustments::MinGamma, PictureAdjustments::MaxGamma));
    const float c = level(a.Contrast);
    contrast_ = c <= 0 ? (100.0f + c) / 100.0f : 100.0f / (101.0f - c);
    brightness_ = level(a.Brightness) / 200.0f;
}

float Adjuster::Tone(float linear) const {
    float v = EncodedFromLinear(std::clamp(linear, 0.0f, 1.0f));
    v = std::pow(v, gammaPower_);
    v = (v - 0.5f) * contrast_ + 0.5f + brightness_;
    return LinearFromEncoded(std::clamp(v, 0.0f, 1.0f));
}

LinearRgb Adjuster::operator()(const LinearRgb& c) const {
    // Rec. 709 luminance: the grey of the same light as the colour.
    const float y = 0.2126f * c.R + 0.7152f * c.G + 0.0722f * c.B;
    const LinearRgb grey{y, y, y};
    const LinearRgb s = grey + (c - grey) * saturation_;
    return {Tone(s.R), Tone(s.G), Tone(s.B)};
}

}  // namespace qm
