#pragma once
#include <QImage>

#include "core/convert/source_picture.h"

namespace qm::picture_io {

// The picture as the colour import takes it: every pixel as a TColor, its transparent parts laid
// on the paper colour the way the Import dialog paints a picture over its source.
qm::SourcePicture SourcePictureFromImage(const QImage& image, qm::TColor paper = 0xFFFFFF);

}  // namespace qm::picture_io
