#include "core/formats/screen_containers.h"

#include <algorithm>
#include <cctype>

#include "core/formats/container_kinds.h"
#include "core/formats/format_table.h"
#include "core/formats/snapshot_reading.h"
#include "core/formats/sp_snapshot.h"
#include "core/formats/tape_reading.h"
#include "core/formats/whole_file.h"

namespace qm {

namespace {

bool EndsWithNoCase(std::string_view text, std::string_view ending) {
    return text.size() >= ending.size() &&
           std::equal(ending.begin(), ending.end(), text.end() - ending.size(), [](char a, char b) {
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}

bool IsContainer(const FileKind& kind) {
    return kind.Container.has_value();
}

ScreenReading ScreenFromSnapshot(libspectrum_id_t type, std::span<const std::uint8_t> bytes) {
    std::string error;
    const SnapPtr snap = ReadSnap(type, bytes, error);
    return snap ? ScreenOfSnap(snap.get()) : ScreenReading::Refused(error);
}

ScreenReading ScreenFromRzx(std::span<const std::uint8_t> bytes) {
    std::string extension;
    std::vector<std::uint8_t> snapshot;
    if (std::string error = RzxSnapshot(bytes, extension, snapshot); !error.empty())
        return ScreenReading::Refused(error);
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const auto kind = ScreenContainerOf("snapshot." + extension);
    if (!kind || KindOf(*kind).Family == ContainerFamily::Tape ||
        KindOf(*kind).Family == ContainerFamily::Recording)
        return ScreenReading::Refused(
            NotASnapshot("the recording holds a snapshot of an unknown kind"));
    return ScreenFromContainer(*kind, snapshot);
}

}  // namespace

std::optional<ScreenContainer> ScreenContainerOf(std::string_view path) {
    const auto slash = path.find_last_of('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    for (const FileKind& k : FileKinds())
        if (k.Container && name.size() > k.Extension.size() && EndsWithNoCase(name, k.Extension))
            return k.Container;
    return std::nullopt;
}

ScreenReading ScreenFromContainer(ScreenContainer kind, std::span<const std::uint8_t> bytes) {
    const ContainerKind& k = KindOf(kind);
    switch (k.Family) {
        case ContainerFamily::Tape:
            return ReadTapeScreen(k.Id, bytes).Reading;
        case ContainerFamily::Snapshot:
            return ScreenFromSnapshot(k.Id, bytes);
        case ContainerFamily::Recording:
            return ScreenFromRzx(bytes);
        case ContainerFamily::SpFile:
            break;
    }
    return ScreenFromSp(bytes);
}

IoStatus ReadContainer(const std::string& path, ScreenReading& reading) {
    const auto kind = ScreenContainerOf(path);
    if (!kind)
        return IoStatus::Fail(
            path, "Not a tape or snapshot file (" + ExtensionsListed(IsContainer) + ")");
    std::vector<std::uint8_t> bytes;
    if (IoStatus status = ReadWholeFile(path, bytes); !status) return status;
    ScreenReading read = ScreenFromContainer(*kind, bytes);
    if (!read.Ok()) return IoStatus::Fail(path, read.Error);
    reading = std::move(read);
    return IoStatus::Ok();
}

IoStatus ReadContainerScreen(const std::string& path, ScreenImage& screen,
                             std::vector<std::string>* warnings) {
    ScreenReading reading;
    if (IoStatus status = ReadContainer(path, reading); !status) return status;
    screen = reading.Screen;
    if (warnings) *warnings = std::move(reading.Warnings);
    return IoStatus::Ok();
}

}  // namespace qm
