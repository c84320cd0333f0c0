#pragma once
#include <vector>

#include "core/convert/linear_light.h"
#include "core/convert/resampling.h"

namespace qm {

// Resample for a picture that arrives a row at a time, from the top, so that it never needs to
// be held whole: each row is resampled across as it comes and added into the output rows it
// takes part in. The sums are made in the same order as over a whole picture, so the block is
// the same, bit for bit.
class RowScaler {
public:
    RowScaler(AxisTaps xTaps, const AxisTaps& yTaps);

    // The source rows the block is made of; rows outside them are ignored.
    int FirstRow() const { return firstRow_; }
    int LastRow() const { return lastRow_; }
    // Takes source row y (of the width the x taps were made for); rows come in order.
    void Take(int y, const TColor* row);
    // The width x height block of Resample, once every row it needs has been taken.
    std::vector<LinearRgb> Finish() const;

private:
    struct Share {
        int Output;
        float Weight;
    };
    AxisTaps xTaps_;
    int width_, firstRow_, lastRow_;
    std::vector<std::vector<Share>> shares_;  // for each source row from firstRow_
    std::vector<LinearRgb> line_, sums_;
};

}  // namespace qm
