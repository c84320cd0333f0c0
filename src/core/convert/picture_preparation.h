#pragma once
#include <array>
#include <vector>

#include "core/convert/picture_adjustments.h"
#include "core/convert/source_picture.h"
#include "core/screen/screen_image.h"

namespace qm {

// How a picture is laid on the 256 x 192 screen.
//   None: unscaled at the top-left; what lies beyond is cut off, the rest is paper.
//   Fit:  the whole picture, aspect kept, as large as fits, centred; the borders are paper.
//   Fill: aspect kept, just large enough to cover the screen, centred; the overhang is cut off.
enum class ScaleMode { None, Fit, Fill };

struct PrepareOptions {
    ScaleMode Scale = ScaleMode::None;
    PictureAdjustments Adjustments;
    TColor Paper = 0xFFFFFF;  // what the picture does not cover; white, as the Import dialog shows
};

// Where the picture lands: the screen rectangle it covers, and the part of the source that each
// screen pixel of it averages (see AxisTaps).
struct Placement {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    double SourceX = 0, SourceY = 0, StepX = 1, StepY = 1;
};

Placement PlacePicture(int width, int height, ScaleMode scale);

// The picture as the conversions take it: scaled in linear light, adjusted, on the paper.
// With Scale None and neutral adjustments the pixels are copied as they are.
std::array<TColor, ScreenPixels> PreparePicture(const SourcePicture& source,
                                                const PrepareOptions& options);

// PreparePicture in its two steps, for a caller that keeps the first: the picture scaled to its
// place in linear light (Fit or Fill; the whole cost for a large picture), then adjusted and laid
// on the paper. Adjustments come after the scaling, so one scaled block serves them all.
std::vector<LinearRgb> ScalePicture(const SourcePicture& source, ScaleMode scale);
std::array<TColor, ScreenPixels> LayScaledPicture(const std::vector<LinearRgb>& scaled,
                                                  const Placement& place,
                                                  const PrepareOptions& options);

}  // namespace qm
