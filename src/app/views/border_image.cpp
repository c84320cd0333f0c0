#include "app/views/border_image.h"

#include "core/editor.h"
#include "core/render/border_render.h"

namespace qm::app {

// The image is passed in and given back so that a view redrawing its border keeps one buffer.
QImage BorderImage(const qm::Editor& editor, QImage image) {
    if (!editor.BorderShown()) return {};
    if (image.size() != QSize(qm::FrameWidth, qm::FrameHeight))
        image = QImage(qm::FrameWidth, qm::FrameHeight, QImage::Format_RGB32);
    const qm::PaletteTable& palette = editor.Palette();
    for (int y = 0; y < qm::FrameHeight; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < qm::FrameWidth; ++x)
            row[x] = qm::ToViewPixel(palette.PaletteColour(editor.BorderColour(x, y)));
    }
    return image;
}

}  // namespace qm::app
