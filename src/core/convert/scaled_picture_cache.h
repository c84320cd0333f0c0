#pragma once
#include <array>
#include <memory>
#include <mutex>
#include <vector>

#include "core/convert/picture_preparation.h"

namespace qm {

// A picture prepared again and again with changing settings, as the Import dialog's preview
// does. Scaling a large picture (a phone's 48 megapixels) to Fit or Fill reads every pixel and
// takes far longer than the rest of a preview, but it depends only on the picture and the scale:
// each scale's block is worked out once, on first use, and kept. The results are those of
// PreparePicture, byte for byte. Safe to use from several threads at once.
class ScaledPictureCache {
public:
    explicit ScaledPictureCache(std::shared_ptr<const SourcePicture> source);

    const SourcePicture& Source() const { return *source_; }
    std::array<TColor, ScreenPixels> Prepare(const PrepareOptions& options) const;
    // Works out the scale's block now (a caller waiting for it meanwhile waits for this one).
    void Scale(ScaleMode scale) const;

private:
    struct Kept {
        std::once_flag Once;
        std::vector<LinearRgb> Block;
    };
    const std::vector<LinearRgb>& Scaled(ScaleMode scale) const;

    std::shared_ptr<const SourcePicture> source_;
    mutable std::array<Kept, 2> kept_;  // Fit, Fill
};

}  // namespace qm
