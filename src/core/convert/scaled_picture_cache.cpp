#include "core/convert/scaled_picture_cache.h"

#include <utility>

namespace qm {

ScaledPictureCache::ScaledPictureCache(std::shared_ptr<const SourcePicture> source)
    : source_(std::move(source)) {}

const std::vector<LinearRgb>& ScaledPictureCache::Scaled(ScaleMode scale) const {
    Kept& kept = kept_[scale == ScaleMode::Fit ? 0 : 1];
    std::call_once(kept.Once, [&] { kept.Block = ScalePicture(*source_, scale); });
    return kept.Block;
}

void ScaledPictureCache::Scale(ScaleMode scale) const {
    if (scale != ScaleMode::None) Scaled(scale);
}

std::array<TColor, ScreenPixels> ScaledPictureCache::Prepare(const PrepareOptions& options) const {
    if (options.Scale == ScaleMode::None) return PreparePicture(*source_, options);
    const Placement place = PlacePicture(source_->Width, source_->Height, options.Scale);
    return LayScaledPicture(Scaled(options.Scale), place, options);
}

}  // namespace qm
