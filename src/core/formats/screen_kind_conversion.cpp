#include "core/formats/screen_kind_conversion.h"

#include "core/formats/screen_kinds.h"

namespace qm {

namespace {

bool Holds(const ScreenKindRow& to, const SpectrumPicture& source) {
    const ScreenKindRow& from = RowOf(source.Kind);
    if (from.Kind == to.Kind) return true;
    if (source.CellHeight % to.CellHeight != 0 || source.ScreenCount > to.ScreenCount)
        return false;
    // A ULAplus palette's colours are its own; the standard ones go into one as near as they can.
    if (from.HasPalette) return false;
    if (to.HasPalette && (source.CellHeight != 8 || source.ScreenCount != 1)) return false;
    if (to.FixedBitmap) {
        const auto pattern = AttributesOnlyPattern();
        for (int s = 0; s < source.ScreenCount; ++s)
            if (source.Bitmaps[s] != pattern) return false;
    }
    return true;
}

}  // namespace

KindRoute RouteTo(const SpectrumPicture& source, ScreenKind target) {
    const ScreenKindRow& to = RowOf(target);
    if (Holds(to, source)) return KindRoute::Widen;
    if (to.CellHeight != 8 || to.HasPalette || to.FixedBitmap) return KindRoute::NotYet;
    return to.ScreenCount == 2 ? KindRoute::GigaColour : KindRoute::Colour;
}

std::optional<SpectrumPicture> WidenPicture(const SpectrumPicture& source, ScreenKind target) {
    const ScreenKindRow& to = RowOf(target);
    if (!Holds(to, source)) return std::nullopt;
    if (source.Kind == target) return source;
    SpectrumPicture picture = BlankPicture(target);
    const int rows = ScreenHeight / to.CellHeight;
    for (int s = 0; s < to.ScreenCount; ++s) {
        const int from = s < source.ScreenCount ? s : 0;
        if (!to.FixedBitmap) picture.Bitmaps[s] = source.Bitmaps[from];
        for (int r = 0; r < rows; ++r) {
            const int sourceRow = r * to.CellHeight / source.CellHeight;
            for (int c = 0; c < CellColumns; ++c)
                picture.Attributes[s][r * CellColumns + c] =
                    source.Attributes[from][sourceRow * CellColumns + c];
        }
    }
    if (to.HasBorder && !source.Border.empty()) picture.Border = source.Border;
    return picture;
}

}  // namespace qm
