#include "core/render/colour_rules.h"

#include "core/screen/screen_image.h"
#include "core/screen/screen_planes.h"

namespace qm {

namespace {
bool Interlaced(int maskValue) {
    return maskValue != MaskScreen1 && maskValue != MaskScreen2;
}

RowRule MixedEditRule(int hide1, int hide2) {
    if (hide1 && hide2) return RowRule::Black;
    if (hide1) return RowRule::HalfSecond;
    if (hide2) return RowRule::HalfFirst;
    return RowRule::Mix;
}
}  // namespace

// One screen is shown as it is; two without a line mask are always mixed.
RowRule PreviewRowRule(EditMode mode, int maskValue) {
    const ModeTraits& traits = TraitsOf(mode);
    if (traits.ScreenCount == 1) return RowRule::First;
    if (!traits.HasMask || Interlaced(maskValue)) return RowRule::Mix;
    return maskValue == MaskScreen1 ? RowRule::First : RowRule::Second;
}

RowRule EditRowRule(EditMode mode, int maskValue, int hide1, int hide2) {
    const ModeTraits& traits = TraitsOf(mode);
    if (traits.ScreenCount == 1) return RowRule::First;
    if (!traits.HasMask || Interlaced(maskValue)) return MixedEditRule(hide1, hide2);
    if (maskValue == MaskScreen1) return hide1 ? RowRule::Black : RowRule::First;
    return hide2 ? RowRule::Black : RowRule::Second;
}

// One loop per rule, so each is a plain pass the compiler turns into vector code.
void ComposeRow(RowRule rule, const TColor* c1, const TColor* c2, ViewPixel* out) {
    switch (rule) {
        case RowRule::First:
            for (int x = 0; x < ScreenWidth; ++x) out[x] = ToViewPixel(c1[x]);
            break;
        case RowRule::Second:
            for (int x = 0; x < ScreenWidth; ++x) out[x] = ToViewPixel(c2[x]);
            break;
        case RowRule::Mix:
            for (int x = 0; x < ScreenWidth; ++x) out[x] = ToViewPixel(MixColours(c1[x], c2[x]));
            break;
        case RowRule::HalfFirst:
            for (int x = 0; x < ScreenWidth; ++x) out[x] = ToViewPixel(HalveColour(c1[x]));
            break;
        case RowRule::HalfSecond:
            for (int x = 0; x < ScreenWidth; ++x) out[x] = ToViewPixel(HalveColour(c2[x]));
            break;
        case RowRule::Black:
            for (int x = 0; x < ScreenWidth; ++x) out[x] = ToViewPixel(0);
            break;
    }
}

}  // namespace qm
