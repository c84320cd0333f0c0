#include "core/convert/oklab.h"

#include <algorithm>
#include <cmath>

namespace qm {

namespace {

constexpr float ToLms[3][3] = {{0.4122214708f, 0.5363325363f, 0.0514459929f},
                               {0.2119034982f, 0.6806995451f, 0.1073969566f},
                               {0.0883024619f, 0.2817188376f, 0.6299787005f}};
constexpr float ToLab[3][3] = {{0.2104542553f, 0.7936177850f, -0.0040720468f},
                               {1.9779984951f, -2.4285922050f, 0.4505937099f},
                               {0.0259040371f, 0.7827717662f, -0.8086757660f}};

// The cube root is steepest at black; below this cone response its slope is held, so that a
// dark cell's colours are not told apart by one channel alone.
constexpr float SlopeFloor = 2e-4f;

void Lms(const LinearRgb& c, float lms[3]) {
    for (int i = 0; i < 3; ++i) lms[i] = ToLms[i][0] * c.R + ToLms[i][1] * c.G + ToLms[i][2] * c.B;
}

}  // namespace

OkLab ToOkLab(const LinearRgb& c) {
    float lms[3];
    Lms(c, lms);
    for (float& v : lms) v = std::cbrt(v);
    return {ToLab[0][0] * lms[0] + ToLab[0][1] * lms[1] + ToLab[0][2] * lms[2],
            ToLab[1][0] * lms[0] + ToLab[1][1] * lms[1] + ToLab[1][2] * lms[2],
            ToLab[2][0] * lms[0] + ToLab[2][1] * lms[1] + ToLab[2][2] * lms[2]};
}

Matrix3 OkLabSlopeAt(const LinearRgb& c) {
    float lms[3];
    Lms(c, lms);
    float slope[3];
    for (int i = 0; i < 3; ++i) {
        const float v = std::max(lms[i], SlopeFloor);
        slope[i] = 1.0f / (3.0f * std::cbrt(v * v));
    }
    Matrix3 j;
    for (int r = 0; r < 3; ++r)
        for (int col = 0; col < 3; ++col)
            for (int k = 0; k < 3; ++k) j.M[r][col] += ToLab[r][k] * slope[k] * ToLms[k][col];
    return j;
}

}  // namespace qm
