#pragma once
#include "core/convert/linear_light.h"

namespace qm {

// Tone and colour changes applied to a picture before it is converted; the defaults change
// nothing. Values outside the ranges are held at the nearest end.
//   Brightness -100..100: adds Brightness / 200 of the full range to each sRGB channel, so +100
//                         lifts black to middle grey and -100 takes white down to it.
//   Contrast   -100..100: stretches the sRGB channels about middle grey by a factor that is
//                         (100 + Contrast) / 100 below 0 (-100 gives flat grey) and
//                         100 / (101 - Contrast) above 0 (+100 a near threshold, x100).
//   Saturation -100..100: moves each colour from its own grey (same luminance, in linear light)
//                         by 1 + Saturation / 100: -100 gives greys, +100 twice the colour.
//   Gamma      0.1..10:   raises each sRGB channel (0..1) to the power 1 / Gamma: above 1 lightens
//                         the middle tones, below 1 darkens them; black and white stay.
// Order: saturation, gamma, contrast, brightness.
struct PictureAdjustments {
    int Brightness = 0;
    int Contrast = 0;
    int Saturation = 0;
    double Gamma = 1.0;

    static constexpr int MinLevel = -100, MaxLevel = 100;
    static constexpr double MinGamma = 0.1, MaxGamma = 10.0;

    bool Neutral() const {
        return Brightness == 0 && Contrast == 0 && Saturation == 0 && Gamma == 1.0;
    }
};

// The precomputed form of a set of adjustments, applied pixel by pixel.
class Adjuster {
public:
    explicit Adjuster(const PictureAdjustments& a);
    LinearRgb operator()(const LinearRgb& c) const;

private:
    float saturation_;
    float gammaPower_;
    float contrast_;
    float brightness_;
    float Tone(float linear) const;
};

}  // namespace qm
