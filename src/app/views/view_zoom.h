#pragma once
#include <QPoint>
#include <QSize>
#include <algorithm>

#include "core/screen/screen_image.h"

namespace qm::app {

// How many screen pixels one picture pixel takes in the edit view: 1 to 16, whatever is asked.
class ViewZoom {
public:
    static constexpr int Min = 1, Max = 16, Default = 8;

    explicit ViewZoom(int value = Default) { set(value); }
    void set(int value) { value_ = std::clamp(value, Min, Max); }
    int value() const { return value_; }

    // The picture pixel under a whole view pixel. Division goes toward zero, so a pointer held
    // less than one picture pixel left of or above the view still falls on column or row 0, as
    // strokes dragged over the edge have always drawn.
    QPoint toPicture(QPoint view) const { return {view.x() / value_, view.y() / value_}; }
    int toView(int picture) const { return picture * value_; }

private:
    int value_ = Default;
};

// The largest zoom at which the whole picture fits in `room` view pixels; the least zoom where
// not even that fits.
inline int FitZoom(QSize room, QSize picture = {qm::ScreenWidth, qm::ScreenHeight}) {
    return std::clamp(std::min(room.width() / picture.width(), room.height() / picture.height()),
                      ViewZoom::Min, ViewZoom::Max);
}

// The scroll offset after a zoom change from `from` to `to` that keeps under the pointer, which
// stands `pointer` pixels into the scroll box, the picture pixel it was over, and the same part
// of that pixel. Offsets and pointer are not negative; the scroll bar clamps the result.
inline int ScrollKeepingPoint(int scroll, int pointer, int from, int to) {
    const int at = scroll + pointer;
    const int pixel = at / from, within = at % from;
    return pixel * to + within * to / from - pointer;
}

}  // namespace qm::app
