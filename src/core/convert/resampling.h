#pragma once
#include <vector>

#include "core/convert/linear_light.h"
#include "core/convert/source_picture.h"

namespace qm {

// How the source pixels along one axis make up each output pixel. Output pixel i covers the
// source span [start + i * step, start + (i + 1) * step). Shrinking (step >= 1) averages the span
// by area; enlarging interpolates with Catmull-Rom at the span's centre, edges repeating the
// nearest pixel. Weights of each output pixel sum to 1.
struct AxisTaps {
    struct Tap {
        int Index;
        float Weight;
    };
    std::vector<std::vector<Tap>> Outputs;

    AxisTaps(int sourceSize, int outputs, double start, double step);
};

// Resamples the source in linear light into a width x height block, row by row from the top.
// Catmull-Rom may overshoot; the results are held within 0..1.
std::vector<LinearRgb> Resample(const SourcePicture& source, const AxisTaps& xTaps,
                                const AxisTaps& yTaps);

}  // namespace qm
