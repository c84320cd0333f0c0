#include "core/screen/screen_document.h"

#include "core/screen/longer_file.h"
#include "core/screen/unpack_commit.h"

namespace qm {

IoStatus ReadScreenDocument(const std::string& path, EditMode mode, ScreenDocument& document) {
    const IoStatus status = ReadFileExact(path, &document.Image, TraitsOf(mode).ReadCount);
    if (status) document.Mode = mode;
    return status;
}

IoStatus ReadWholeScreenDocument(const std::string& path, EditMode mode,
                                 ScreenDocument& document) {
    IfliImage image{};
    std::uint64_t unread = 0;
    const IoStatus status = ReadFileExact(path, &image, TraitsOf(mode).ReadCount, &unread);
    if (!status) return status;
    if (const std::uint64_t beyond = BytesBeyondKind(mode, unread))
        return IoStatus::Fail(path, LongerThanKind(mode, beyond));
    document.Image = image;
    document.Mode = mode;
    return status;
}

void UnpackDocument(ScreenDocument& d, const PaletteTable& palette) {
    const ModeTraits& traits = TraitsOf(d.Mode);
    if (traits.HasMask) UnpackMask(d.Image, d.Mask);
    if (!traits.Editable) return;
    UnpackScreen(d.Image.Screen1, d.Planes[0], palette);
    if (traits.ScreenCount == 2) UnpackScreen(d.Image.Screen2, d.Planes[1], palette);
}

ViewSource ViewSourceOf(const ScreenDocument& d, int hide1, int hide2, bool grid) {
    return ViewSourceFor(d.Mode, &d.Planes[0], &d.Planes[1], hide1, hide2, &d.Mask, grid);
}

}  // namespace qm
