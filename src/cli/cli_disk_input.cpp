#include "cli/cli_disk_input.h"

#include <algorithm>
#include <cstring>

#include "cli/cli_status.h"
#include "core/formats/disk_screen.h"

namespace qm::cli {

void WriteDiskWarnings(const std::string& path, const TrdosListing& listing, std::ostream& err) {
    for (const std::string& warning : listing.Warnings)
        err << "quillmark-cli: " << path << ": warning: " << warning << '\n';
}

bool ReadDiskDocument(ModeDocument& document, const std::string& path,
                      const std::string& fileName, std::ostream& err) {
    DiskScreen screen;
    if (ExitStatusOf(ReadDiskScreen(path, fileName, screen), err) != 0) return false;
    WriteDiskWarnings(path, screen.Listing, err);
    document.Image = {};
    std::memcpy(&document.Image, screen.Bytes.data(),
                std::min(screen.Bytes.size(), sizeof document.Image));
    document.SetMode(screen.Mode);
    return true;
}

std::string ScreenKindOf(const TrdosFile& file) {
    const auto mode = ScreenModeOf(file);
    if (!mode) return {};
    std::string kind = ModeName(*mode);
    if (file.Length == sizeof(ScreenImage::Bitmap)) kind += " (bitmap only)";
    return kind;
}

}  // namespace qm::cli
