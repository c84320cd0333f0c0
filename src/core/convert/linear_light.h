#pragma once
#include <array>

#include "core/render/colour.h"

namespace qm {

// A colour in linear light, each channel 0..1: light adds up here, so averages of pixels (what an
// eye sees from a distance) and resampling are done in this form.
struct LinearRgb {
    float R = 0, G = 0, B = 0;

    LinearRgb& operator+=(const LinearRgb& o) {
        R += o.R, G += o.G, B += o.B;
        return *this;
    }
    LinearRgb& operator-=(const LinearRgb& o) {
        R -= o.R, G -= o.G, B -= o.B;
        return *this;
    }
    friend LinearRgb operator+(LinearRgb a, const LinearRgb& b) { return a += b; }
    friend LinearRgb operator-(LinearRgb a, const LinearRgb& b) { return a -= b; }
    friend LinearRgb operator*(LinearRgb a, float k) { return {a.R * k, a.G * k, a.B * k}; }
};

// The sRGB curve, both ways. Channels are the palette's 8-bit values.
float LinearFromChannel(int channel);
// The nearest 8-bit value in the sRGB curve's own terms; exact inverse of LinearFromChannel.
int ChannelFromLinear(float linear);
// The sRGB curve on a 0..1 value and back, for values between the 8-bit steps.
float EncodedFromLinear(float linear);
float LinearFromEncoded(float encoded);

LinearRgb ToLinear(TColor c);
TColor FromLinear(const LinearRgb& c);

}  // namespace qm
