#pragma once
#include <QImage>
#include <algorithm>
#include <new>
#include <vector>

#include "core/render/colour.h"

namespace qm::picture_io {

// Lays rows of a picture on the paper colour the way the Import dialog paints a picture over its
// source, and gives them as TColor. A band of rows at a time, so that a large picture is never
// copied whole; each pixel comes out as it would from painting the whole picture at once.
class RowFlattener {
public:
    explicit RowFlattener(TColor paper) : paper_(paper) {}

    // out receives band.width() * band.height() pixels, row by row.
    void Flatten(const QImage& band, TColor* out);

private:
    TColor paper_;
    QImage flat_;
};

// The picture's rows from first to last, band by band, each flattened row given to take(y, row).
template <typename Take>
void FlattenRows(const QImage& picture, TColor paper, Take take) {
    constexpr int BandRows = 64;
    RowFlattener flattener(paper);
    std::vector<TColor> band;
    for (int top = 0; top < picture.height(); top += BandRows) {
        const int rows = std::min(BandRows, picture.height() - top);
        band.resize(static_cast<std::size_t>(rows) * picture.width());
        // A copy of the band alone keeps the picture's format, colours and alpha as they are.
        const QImage rowsOf = picture.copy(0, top, picture.width(), rows);
        if (rowsOf.isNull()) throw std::bad_alloc();
        flattener.Flatten(rowsOf, band.data());
        for (int r = 0; r < rows; ++r)
            take(top + r, &band[static_cast<std::size_t>(r) * picture.width()]);
    }
}

}  // namespace qm::picture_io
