#pragma once
#include <QIcon>

#include "core/edit/brush_patterns.h"

namespace qm::app {

// The toolbar's and tool buttons' pictures, drawn at start so the program carries no image files.
enum class Glyph { Fullscreen, Grid, Magnify, BrushSize, Pencil, Selection };
QIcon GlyphIcon(Glyph glyph);

// A brush pattern enlarged four times: black where the pattern plots, transparent elsewhere.
QIcon PatternIcon(const qm::BrushPattern& pattern);

}  // namespace qm::app
