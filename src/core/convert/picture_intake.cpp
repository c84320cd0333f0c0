#include "core/convert/picture_intake.h"

#include <algorithm>

namespace qm {

PictureIntake::PictureIntake(int width, int height, ScaleMode scale)
    : width_(width), height_(height), scale_(scale) {
    const Placement p = PlacePicture(width, height, scale);
    if (scale == ScaleMode::None) {
        corner_.Width = p.Width;
        corner_.Height = p.Height;
        corner_.Pixels.resize(static_cast<std::size_t>(p.Width) * p.Height);
    } else if (p.Width > 0 && p.Height > 0) {
        scaler_.emplace(AxisTaps(width, p.Width, p.SourceX, p.StepX),
                        AxisTaps(height, p.Height, p.SourceY, p.StepY));
    }
}

void PictureIntake::Take(int y, const TColor* row) {
    if (scaler_) {
        scaler_->Take(y, row);
    } else if (y < corner_.Height) {
        std::copy(row, row + corner_.Width,
                  corner_.Pixels.begin() + static_cast<std::ptrdiff_t>(y) * corner_.Width);
    }
}

std::array<TColor, ScreenPixels> PictureIntake::Prepare(const PrepareOptions& options) const {
    if (scale_ == ScaleMode::None) return PreparePicture(corner_, options);
    const Placement place = PlacePicture(width_, height_, scale_);
    return LayScaledPicture(scaler_ ? scaler_->Finish() : std::vector<LinearRgb>{}, place, options);
}

}  // namespace qm
