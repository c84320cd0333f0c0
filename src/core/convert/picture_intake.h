#pragma once
#include <array>
#include <optional>

#include "core/convert/picture_preparation.h"
#include "core/convert/row_scaling.h"

namespace qm {

// A picture taken in row by row from the top, keeping only what its scale needs: with Scale None
// the part within the screen, with Fit or Fill the scaled block. A reader can so prepare a
// picture far larger than the memory it would take whole; the result is PreparePicture's.
class PictureIntake {
public:
    PictureIntake(int width, int height, ScaleMode scale);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Takes row y, Width() pixels; rows come in order, each once.
    void Take(int y, const TColor* row);
    // Once every row has been taken; options.Scale is the intake's.
    std::array<TColor, ScreenPixels> Prepare(const PrepareOptions& options) const;

private:
    int width_, height_;
    ScaleMode scale_;
    SourcePicture corner_;             // Scale None
    std::optional<RowScaler> scaler_;  // Fit and Fill
};

}  // namespace qm
