#include "core/formats/screen_containers.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "core/formats/sna_reader.h"
#include "core/formats/tap_reader.h"
#include "core/formats/tzx_reader.h"
#include "core/formats/whole_file.h"
#include "core/formats/z80_reader.h"

namespace qm {

namespace {

bool EndsWithNoCase(std::string_view text, std::string_view ending) {
    return text.size() >= ending.size() &&
           std::equal(ending.begin(), ending.end(), text.end() - ending.size(), [](char a, char b) {
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}

}  // namespace

std::optional<ScreenContainer> ScreenContainerOf(std::string_view path) {
    struct Extension {
        std::string_view Text;
        ScreenContainer Kind;
    };
    static constexpr Extension Extensions[] = {{".tap", ScreenContainer::Tap},
                                               {".tzx", ScreenContainer::Tzx},
                                               {".sna", ScreenContainer::Sna},
                                               {".z80", ScreenContainer::Z80}};
    const auto slash = path.find_last_of('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    for (const Extension& e : Extensions)
        if (name.size() > e.Text.size() && EndsWithNoCase(name, e.Text)) return e.Kind;
    return std::nullopt;
}

ScreenReading ScreenFromContainer(ScreenContainer kind, std::span<const std::uint8_t> bytes) {
    switch (kind) {
        case ScreenContainer::Tap:
            return ScreenFromTap(bytes);
        case ScreenContainer::Tzx:
            return ScreenFromTzx(bytes);
        case ScreenContainer::Sna:
            return ScreenFromSna(bytes);
        case ScreenContainer::Z80:
            break;
    }
    return ScreenFromZ80(bytes);
}

IoStatus ReadContainerScreen(const std::string& path, ScreenImage& screen) {
    const auto kind = ScreenContainerOf(path);
    if (!kind) return IoStatus::Fail(path, "Not a tape or snapshot file (.tap, .tzx, .sna, .z80)");
    std::vector<std::uint8_t> bytes;
    if (IoStatus status = ReadWholeFile(path, bytes); !status) return status;
    const ScreenReading reading = ScreenFromContainer(*kind, bytes);
    if (!reading.Ok()) return IoStatus::Fail(path, reading.Error);
    screen = reading.Screen;
    return IoStatus::Ok();
}

IoStatus WriteScreenToContainer(const std::string& path, const ScreenImage&) {
    return IoStatus::Fail(path, "Writing a screen into a tape or snapshot is not possible yet");
}

}  // namespace qm
