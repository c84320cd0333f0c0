#pragma once
#include <array>
#include <cstddef>
#include <string>

#include "core/render/palette.h"
#include "core/render/view_render.h"
#include "core/screen/edit_mode.h"
#include "core/screen/file_io.h"
#include "core/screen/screen_image.h"
#include "core/screen/screen_planes.h"

namespace qm {

// One screen file in memory as the editor holds it, without the rest of the editor: the picture
// as its file holds it, the planes of its screens and, for IFLI, the line mask. An IFLI picture
// begins with a GigaScreen picture, which begins with a Normal one, so Image holds any of them.
struct ScreenDocument {
    EditMode Mode = EditMode::Normal;
    IfliImage Image{};
    std::array<ScreenPlanes, 2> Planes{};
    LineMaskArray Mask{};
};

static_assert(offsetof(IfliImage, Screen1) == offsetof(GigaImage, Screen1));
static_assert(offsetof(IfliImage, Screen2) == offsetof(GigaImage, Screen2));

// Reads the file as a picture of the mode, all or nothing.
IoStatus ReadScreenDocument(const std::string& path, EditMode mode, ScreenDocument& document);

// The same, but a file longer than a whole picture of the mode (an IFLI trailer is the picture's
// own) is refused as well, "<N> bytes longer than a screen": for readers that must not take
// another kind of file for a picture, where the editor reads one with a note.
IoStatus ReadWholeScreenDocument(const std::string& path, EditMode mode,
                                 ScreenDocument& document);

// Unpacks the screens into their planes and the mask bytes into the line mask, as the editor
// does after reading a file.
void UnpackDocument(ScreenDocument& document, const PaletteTable& palette);

// What the views of the document are composed from.
ViewSource ViewSourceOf(const ScreenDocument& document, int hide1, int hide2, bool grid);

}  // namespace qm
