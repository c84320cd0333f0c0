#include "core/export/export_format.h"

#include "core/convert/gif_writer.h"
#include "core/formats/file_kinds.h"

namespace qm {

namespace {

struct FormatEntry {
    const char* Filter;
    const char* Extension;
};

// By ExportFormat. The BMP entry is the one Export has always offered.
constexpr FormatEntry Entries[] = {
    {"BitMap files (*.bmp)|*.BMP", ".bmp"},
    {"PNG image (*.png)|*.png", ".png"},
    {"GIF image (*.gif)|*.gif", ".gif"},
    {"Animated GIF, both screens (*.gif)|*.gif", ".gif"},
};

constexpr ExportFormat StillFormats[] = {ExportFormat::Bmp, ExportFormat::Png, ExportFormat::Gif};
constexpr ExportFormat AllFormats[] = {ExportFormat::Bmp, ExportFormat::Png, ExportFormat::Gif,
                                       ExportFormat::AnimatedGif};

const FormatEntry& EntryOf(ExportFormat format) {
    return Entries[static_cast<int>(format)];
}

}  // namespace

std::span<const ExportFormat> ExportFormatsOf(EditMode mode) {
    if (TraitsOf(mode).AlternatesScreens) return AllFormats;
    return StillFormats;
}

std::string ExportFilterOf(EditMode mode) {
    std::string filter;
    for (const ExportFormat format : ExportFormatsOf(mode)) {
        if (!filter.empty()) filter += '|';
        filter += EntryOf(format).Filter;
    }
    return filter;
}

ExportFormat ExportFormatOfEntry(EditMode mode, int entry) {
    const std::span<const ExportFormat> formats = ExportFormatsOf(mode);
    if (entry < 0 || entry >= static_cast<int>(formats.size())) return ExportFormat::Bmp;
    return formats[static_cast<std::size_t>(entry)];
}

ExportTarget ExportTargetOf(const std::string& chosen, ExportFormat format) {
    const OutputPlan plan = PlanOutput(chosen, OutputContent::Picture, "Export");
    if (!FileKindOf(chosen) && plan.Ok()) return {chosen + EntryOf(format).Extension, format, {}};
    switch (plan.Route) {
        case WriteRoute::Bmp:
            return {chosen, ExportFormat::Bmp, {}};
        case WriteRoute::Png:
            return {chosen, ExportFormat::Png, {}};
        case WriteRoute::Gif:
            return {chosen, format == ExportFormat::AnimatedGif ? format : ExportFormat::Gif, {}};
        default:
            return {chosen, format, plan.Refusal};
    }
}

void ComposeAlternatingFrames(const ViewSource& source, AlternatingFrames& frames) {
    const ScreenPlanes* screens[] = {source.First, source.Second};
    for (int i = 0; i < 2; ++i) {
        const ViewSource alone{EditMode::Normal, screens[i], screens[i], 0, 0,
                               source.Mask,      source.Grid};
        ComposeEditView(alone, frames[i]);
        if (source.Grid) DrawGridDots(frames[i]);
    }
}

IoStatus WriteAlternatingGif(const std::string& path, const AlternatingFrames& frames) {
    const ViewPicture* const shown[] = {&frames[0], &frames[1]};
    return WriteAnimatedGif(path, shown, GigaScreenFrameDelay);
}

}  // namespace qm
