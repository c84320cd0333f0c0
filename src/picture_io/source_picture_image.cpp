#include "picture_io/source_picture_image.h"

#include <algorithm>

#include "picture_io/row_flattening.h"

namespace qm::picture_io {

qm::SourcePicture SourcePictureFromImage(const QImage& image, qm::TColor paper) {
    qm::SourcePicture source;
    if (image.isNull()) return source;
    source.Width = image.width();
    source.Height = image.height();
    source.Pixels.resize(static_cast<std::size_t>(source.Width) * source.Height);
    FlattenRows(image, paper, [&](int y, const qm::TColor* row) {
        std::copy(row, row + source.Width,
                  source.Pixels.begin() + static_cast<std::ptrdiff_t>(y) * source.Width);
    });
    return source;
}

}  // namespace qm::picture_io
