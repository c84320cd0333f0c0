#include "core/formats/screen_choices.h"

#include <algorithm>
#include <cstdint>
#include <span>

#include "core/formats/disk_screen.h"
#include "core/formats/screen_containers.h"

namespace qm {

namespace {

std::vector<ScreenChoice> DiskChoices(const std::string& path) {
    TrdosListing listing;
    if (!ReadDiskListing(path, listing)) return {};
    std::vector<ScreenChoice> choices;
    for (const TrdosFile& file : listing.Files) {
        const auto mode = ScreenModeOf(file);
        if (!mode) continue;
        const std::string kind =
            file.Length == sizeof(ScreenImage::Bitmap) ? "bitmap" : ModeName(*mode);
        choices.push_back({ShownName(file) + " (" + kind + ")", ShownName(file)});
    }
    if (choices.size() < 2) return {};
    return choices;
}

std::vector<ScreenChoice> PageChoices(const std::string& path) {
    ScreenReading reading;
    if (!ReadContainer(path, reading) || !reading.HasPage7) return {};
    if (!HoldsPicture(reading.Page5) || !HoldsPicture(reading.Page7)) return {};
    std::vector<ScreenChoice> choices = {{Page5Part, Page5Part}, {Page7Part, Page7Part}};
    if (reading.ShownPage == 7) std::swap(choices[0], choices[1]);
    choices.push_back({BothPagesPart, BothPagesPart});
    return choices;
}

}  // namespace

bool HoldsPicture(const ScreenImage& screen) {
    const auto bytes = std::as_bytes(std::span(&screen, 1));
    return std::adjacent_find(bytes.begin(), bytes.end(), std::not_equal_to<>()) != bytes.end();
}

int PageOfPart(std::string_view part) {
    if (part == Page5Part) return 5;
    if (part == Page7Part) return 7;
    return 0;
}

EditMode ModeOfPart(std::string_view part) {
    return part == BothPagesPart ? EditMode::Giga : EditMode::Normal;
}

std::optional<EditMode> ModeOpenedFrom(const std::string& path, const std::string& part) {
    if (DiskFormatOf(path)) {
        DiskScreen screen;
        if (!ReadDiskScreen(path, part, screen)) return std::nullopt;
        return screen.Mode;
    }
    if (part == BothPagesPart || PageOfPart(part) != 0) return ModeOfPart(part);
    return std::nullopt;
}

std::vector<ScreenChoice> ScreenChoicesIn(const std::string& path) {
    if (DiskFormatOf(path)) return DiskChoices(path);
    if (ScreenContainerOf(path)) return PageChoices(path);
    return {};
}

}  // namespace qm
