#include "core/convert/picture_preparation.h"

#include <algorithm>
#include <cmath>

#include "core/convert/resampling.h"

namespace qm {

Placement PlacePicture(int width, int height, ScaleMode scale) {
    Placement p;
    if (width <= 0 || height <= 0) return p;
    switch (scale) {
        case ScaleMode::None:
            p.Width = std::min(width, ScreenWidth);
            p.Height = std::min(height, ScreenHeight);
            break;
        case ScaleMode::Fit: {
            const double s = std::min(double(ScreenWidth) / width, double(ScreenHeight) / height);
            p.Width = std::clamp(static_cast<int>(std::lround(width * s)), 1, ScreenWidth);
            p.Height = std::clamp(static_cast<int>(std::lround(height * s)), 1, ScreenHeight);
            p.Left = (ScreenWidth - p.Width) / 2;
            p.Top = (ScreenHeight - p.Height) / 2;
            // Each axis spans the whole picture exactly; the aspect is kept to within a pixel.
            p.StepX = double(width) / p.Width;
            p.StepY = double(height) / p.Height;
            break;
        }
        case ScaleMode::Fill: {
            const double s = std::max(double(ScreenWidth) / width, double(ScreenHeight) / height);
            p.Width = ScreenWidth;
            p.Height = ScreenHeight;
            p.StepX = p.StepY = 1.0 / s;
            p.SourceX = (width - ScreenWidth / s) / 2;
            p.SourceY = (height - ScreenHeight / s) / 2;
            break;
        }
    }
    return p;
}

std::vector<LinearRgb> ScalePicture(const SourcePicture& source, ScaleMode scale) {
    const Placement p = PlacePicture(source.Width, source.Height, scale);
    if (p.Width == 0 || p.Height == 0) return {};
    const AxisTaps xTaps(source.Width, p.Width, p.SourceX, p.StepX);
    const AxisTaps yTaps(source.Height, p.Height, p.SourceY, p.StepY);
    return Resample(source, xTaps, yTaps);
}

std::array<TColor, ScreenPixels> LayScaledPicture(const std::vector<LinearRgb>& scaled,
                                                  const Placement& place,
                                                  const PrepareOptions& options) {
    std::array<TColor, ScreenPixels> out;
    out.fill(options.Paper);
    const bool neutral = options.Adjustments.Neutral();
    const Adjuster adjust(options.Adjustments);
    for (int y = 0; y < place.Height; ++y) {
        for (int x = 0; x < place.Width; ++x) {
            const LinearRgb& c = scaled[static_cast<std::size_t>(y) * place.Width + x];
            out[(place.Top + y) * ScreenWidth + place.Left + x] =
                FromLinear(neutral ? c : adjust(c));
        }
    }
    return out;
}

std::array<TColor, ScreenPixels> PreparePicture(const SourcePicture& source,
                                                const PrepareOptions& options) {
    const Placement p = PlacePicture(source.Width, source.Height, options.Scale);
    if (options.Scale != ScaleMode::None)
        return LayScaledPicture(ScalePicture(source, options.Scale), p, options);

    std::array<TColor, ScreenPixels> out;
    out.fill(options.Paper);
    const bool neutral = options.Adjustments.Neutral();
    const Adjuster adjust(options.Adjustments);
    for (int y = 0; y < p.Height; ++y) {
        for (int x = 0; x < p.Width; ++x) {
            const TColor c = source.At(x, y);
            out[y * ScreenWidth + x] = neutral ? c : FromLinear(adjust(ToLinear(c)));
        }
    }
    return out;
}

}  // namespace qm
