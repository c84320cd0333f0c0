#pragma once
#include <optional>

#include "core/screen/spectrum_picture.h"

namespace qm {

// How a picture goes into a file of another kind.
enum class KindRoute {
    Widen,       // the target holds all the source shows: WidenPicture, unchanged as seen
    Colour,      // the target holds less and is one 8x8 screen: the colour conversion of the
                 // picture as seen (ConvertColour), then WidenPicture
    GigaColour,  // the target holds less and is two 8x8 screens: ConvertGigaColour, then widen
    NotYet,      // the target holds less and is multicolour, ULAplus or attributes only: no
                 // conversion into it yet
};
KindRoute RouteTo(const SpectrumPicture& source, ScreenKind target);

// The picture as one of the target kind that shows it the same: each attribute repeated over the
// finer cells, one screen shown on both of two, the standard colours put into a ULAplus palette
// (as near as GRB332 comes to them), a border kept from a border kind or else plain. nullopt when
// the target holds less (RouteTo says so).
std::optional<SpectrumPicture> WidenPicture(const SpectrumPicture& source, ScreenKind target);

}  // namespace qm
