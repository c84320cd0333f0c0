#include "core/render/thumbnail.h"

#include <algorithm>
#include <cstdint>

namespace qm {

namespace {

// How much of each source pixel along one axis falls under each target pixel. Measured in units
// where a source pixel is `target` long and a target pixel `source` long, so every overlap is a
// whole number and each target pixel's weights add up to `source`.
struct Span {
    int First = 0;
    std::vector<std::uint32_t> Weights;
};

std::vector<Span> Spans(int source, int target) {
    std::vector<Span> spans(static_cast<std::size_t>(target));
    for (int t = 0; t < target; ++t) {
        const long from = static_cast<long>(t) * source, to = from + source;
        Span& span = spans[static_cast<std::size_t>(t)];
        span.First = static_cast<int>(from / target);
        for (int s = span.First; static_cast<long>(s) * target < to; ++s) {
            const long overlap = std::min(to, static_cast<long>(s + 1) * target) -
                                 std::max(from, static_cast<long>(s) * target);
            span.Weights.push_back(static_cast<std::uint32_t>(overlap));
        }
    }
    return spans;
}

// The colour channels of a view pixel, red, green and blue.
int Channel(ViewPixel p, int c) {
    return (p >> (16 - 8 * c)) & 0xFF;
}

}  // namespace

ScaledPicture MakeThumbnail(const ViewPicture& picture, int longerSide) {
    ScaledPicture out;
    if (longerSide < 1 || longerSide > MaxThumbnailSize) {
        out.Error = "Thumbnail size " + std::to_string(longerSide) + " is not between 1 and " +
                    std::to_string(MaxThumbnailSize);
        return out;
    }
    out.Width = longerSide;
    out.Height = std::max(1, (longerSide * ScreenHeight + ScreenWidth / 2) / ScreenWidth);
    out.Pixels.resize(static_cast<std::size_t>(out.Width) * out.Height);
    const std::vector<Span> columns = Spans(ScreenWidth, out.Width);
    const std::vector<Span> rows = Spans(ScreenHeight, out.Height);
    // Each column's weights add up to ScreenWidth and each row's to ScreenHeight.
    const std::uint64_t total = static_cast<std::uint64_t>(ScreenWidth) * ScreenHeight;
    std::vector<std::uint64_t> rowSums(static_cast<std::size_t>(out.Width) * 3);
    for (int ty = 0; ty < out.Height; ++ty) {
        std::fill(rowSums.begin(), rowSums.end(), 0);
        const Span& row = rows[static_cast<std::size_t>(ty)];
        for (std::size_t r = 0; r < row.Weights.size(); ++r) {
            const ViewPixel* source = picture.Row(row.First + static_cast<int>(r));
            for (int tx = 0; tx < out.Width; ++tx) {
                const Span& column = columns[static_cast<std::size_t>(tx)];
                for (std::size_t k = 0; k < column.Weights.size(); ++k) {
                    const ViewPixel p = source[column.First + static_cast<int>(k)];
                    const std::uint64_t w = std::uint64_t{row.Weights[r]} * column.Weights[k];
                    for (int c = 0; c < 3; ++c)
                        rowSums[static_cast<std::size_t>(tx) * 3 + c] += w * Channel(p, c);
                }
            }
        }
        for (int tx = 0; tx < out.Width; ++tx) {
            ViewPixel p = 0xFF000000u;
            for (int c = 0; c < 3; ++c) {
                const std::uint64_t mean =
                    (rowSums[static_cast<std::size_t>(tx) * 3 + c] + total / 2) / total;
                p |= static_cast<ViewPixel>(mean) << (16 - 8 * c);
            }
            out.Pixels[static_cast<std::size_t>(ty) * out.Width + tx] = p;
        }
    }
    return out;
}

}  // namespace qm
