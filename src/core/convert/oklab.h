#pragma once
#include "core/convert/linear_light.h"

namespace qm {

// Björn Ottosson's OkLab: L lightness 0 (black) .. 1 (white), a green-red, b blue-yellow. Equal
// distances look about equally different, which is what the colour conversions minimise.
struct OkLab {
    float L = 0, A = 0, B = 0;
};

OkLab ToOkLab(const LinearRgb& c);

// The derivative of OkLab by linear light at a colour: it turns a small difference of linear
// colours near that colour into an OkLab difference. A cell's colours are compared in this
// linearised space, where mixing by dithering stays a straight line and distances still follow
// the eye.
struct Matrix3 {
    float M[3][3] = {};

    LinearRgb operator*(const LinearRgb& v) const {
        return {M[0][0] * v.R + M[0][1] * v.G + M[0][2] * v.B,
                M[1][0] * v.R + M[1][1] * v.G + M[1][2] * v.B,
                M[2][0] * v.R + M[2][1] * v.G + M[2][2] * v.B};
    }
};

Matrix3 OkLabSlopeAt(const LinearRgb& c);

}  // namespace qm
