#include "core/formats/tape_pictures.h"

#include <cstring>

#include "core/formats/container_kinds.h"
#include "core/formats/whole_file.h"

namespace qm {

namespace {

std::optional<libspectrum_id_t> TapeIdOf(std::string_view path) {
    const auto container = ScreenContainerOf(path);
    if (!container || KindOf(*container).Family != ContainerFamily::Tape) return std::nullopt;
    return KindOf(*container).Id;
}

}  // namespace

bool IsTapePath(std::string_view path) {
    return TapeIdOf(path).has_value();
}

IoStatus ReadTapePicture(const std::string& path, TapeKindPicture& picture) {
    const auto id = TapeIdOf(path);
    if (!id) return IoStatus::Fail(path, "Not a tape file (.tap, .tzx, .pzx)");
    std::vector<std::uint8_t> bytes;
    if (IoStatus status = ReadWholeFile(path, bytes); !status) return status;
    const TapeScreen screen = ReadTapeScreen(*id, bytes);
    TapeKindPicture read;
    if (screen.Reading.Ok()) {
        read.Kind = ScreenKind::Standard;
        read.Bytes.resize(sizeof(ScreenImage));
        std::memcpy(read.Bytes.data(), &screen.Reading.Screen, sizeof(ScreenImage));
        read.Warnings = screen.Reading.Warnings;
    } else if (screen.Reading.Error == NoScreenInTapeReason) {
        read = ReadTapeKindPicture(*id, bytes);
    } else {
        read.Error = screen.Reading.Error;
    }
    if (!read.Kind) return IoStatus::Fail(path, read.Error);
    picture = std::move(read);
    return IoStatus::Ok();
}

}  // namespace qm
