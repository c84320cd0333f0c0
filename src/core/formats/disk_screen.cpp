#include "core/formats/disk_screen.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "core/formats/hobeta_file.h"
#include "core/formats/scl_image.h"
#include "core/formats/trdos_disk.h"
#include "core/formats/whole_file.h"
#include "core/screen/file_extension.h"
#include "core/screen/screen_image.h"

namespace qm {

namespace {

// What differs between the formats, by DiskFormat.
struct FormatRow {
    TrdosListing (*List)(std::span<const std::uint8_t>);
    std::vector<std::uint8_t> (*Blank)();  // what a write to a missing file starts from
    // Puts a CODE file into the bytes; the reason when it cannot.
    std::string (*Put)(std::vector<std::uint8_t>&, std::string_view, std::span<const std::uint8_t>);
    bool KeepsOtherFiles;  // else a write replaces the whole file
    const char* NoScreen;
};

std::string PutHobeta(std::vector<std::uint8_t>& file, std::string_view name,
                      std::span<const std::uint8_t> bytes) {
    file = MakeHobeta(name, bytes);
    return {};
}

const FormatRow Rows[] = {
    {ListTrd, BlankTrd, PutFileInTrd, true, "No screen on this disk"},
    {ListScl, BlankScl, PutFileInScl, true, "No screen in this SCL file"},
    {ListHobeta, [] { return std::vector<std::uint8_t>{}; }, PutHobeta, false,
     "This Hobeta file holds no screen"},
};

const FormatRow& RowOf(DiskFormat format) {
    return Rows[static_cast<int>(format)];
}

std::string NotAScreen(const TrdosFile& file) {
    std::string reason = QuotedName(file);
    reason += " is not a screen: a screen is a CODE file of 6912, 6144, 13824, ";
    reason += std::to_string(TraitsOf(EditMode::Ifli).ReadCount) + " or ";
    reason += std::to_string(TraitsOf(EditMode::Ifli).FileSize) + " bytes";
    return reason;
}

const char* NotADiskFile() {
    return "Not a TR-DOS disk image, SCL or Hobeta file (.trd, .scl, .$c, ...)";
}

}  // namespace

std::optional<DiskFormat> DiskFormatOf(std::string_view path) {
    const auto slash = path.find_last_of('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (name.size() > 4 && HasExtension(name, ".trd")) return DiskFormat::Trd;
    if (name.size() > 4 && HasExtension(name, ".scl")) return DiskFormat::Scl;
    if (name.size() > 3 && name[name.size() - 3] == '.' && name[name.size() - 2] == '$' &&
        std::isalpha(static_cast<unsigned char>(name.back())))
        return DiskFormat::Hobeta;
    return std::nullopt;
}

TrdosListing ListDisk(DiskFormat format, std::span<const std::uint8_t> bytes) {
    return RowOf(format).List(bytes);
}

std::string ScreenFromDisk(DiskFormat format, std::span<const std::uint8_t> bytes,
                           std::string_view fileName, DiskScreen& screen) {
    TrdosListing listing = ListDisk(format, bytes);
    if (!listing.Ok()) return listing.Error;
    const auto& files = listing.Files;
    const auto found = std::find_if(files.begin(), files.end(), [&](const TrdosFile& f) {
        return fileName.empty() ? ScreenModeOf(f).has_value() : NamesFile(f, fileName);
    });
    if (found == files.end())
        return fileName.empty() ? RowOf(format).NoScreen
                                : "No file named '" + std::string(fileName) + "'";
    const auto mode = ScreenModeOf(*found);
    if (!mode) return NotAScreen(*found);
    const auto data = FileBytes(bytes, *found);
    screen.Bytes.assign(data.begin(), data.end());
    if (screen.Bytes.size() == sizeof(ScreenImage::Bitmap))
        screen.Bytes.resize(sizeof(ScreenImage), BlankAttribute);
    screen.Mode = *mode;
    screen.FileName = found->Name;
    screen.Listing = std::move(listing);
    return {};
}

IoStatus ReadDiskListing(const std::string& path, TrdosListing& listing) {
    const auto format = DiskFormatOf(path);
    if (!format) return IoStatus::Fail(path, NotADiskFile());
    std::vector<std::uint8_t> bytes;
    if (IoStatus status = ReadWholeFile(path, bytes); !status) return status;
    TrdosListing read = ListDisk(*format, bytes);
    if (!read.Ok()) return IoStatus::Fail(path, read.Error);
    listing = std::move(read);
    return IoStatus::Ok();
}

IoStatus ReadDiskScreen(const std::string& path, std::string_view fileName, DiskScreen& screen) {
    const auto format = DiskFormatOf(path);
    if (!format) return IoStatus::Fail(path, NotADiskFile());
    std::vector<std::uint8_t> bytes;
    if (IoStatus status = ReadWholeFile(path, bytes); !status) return status;
    if (std::string reason = ScreenFromDisk(*format, bytes, fileName, screen); !reason.empty())
        return IoStatus::Fail(path, reason);
    return IoStatus::Ok();
}

IoStatus WriteScreenToDisk(const std::string& path, std::string_view fileName,
                           std::span<const std::uint8_t> bytes) {
    const auto format = DiskFormatOf(path);
    if (!format) return IoStatus::Fail(path, NotADiskFile());
    const FormatRow& row = RowOf(*format);
    std::vector<std::uint8_t> disk;
    if (row.KeepsOtherFiles && FileExists(path)) {
        if (IoStatus status = ReadWholeFile(path, disk); !status) return status;
    } else {
        disk = row.Blank();
    }
    std::string name =
        fileName.empty() ? std::filesystem::path(path).stem().string() : std::string(fileName);
    // "pic.C" names the CODE file pic, as it does for a read.
    for (const TrdosFile& file : row.List(disk).Files)
        if (file.Type == 'C' && NamesFile(file, name)) name = file.Name;
    if (std::string reason = row.Put(disk, name, bytes); !reason.empty())
        return IoStatus::Fail(path, reason);
    return WriteFileAtomic(path, disk.data(), disk.size());
}

}  // namespace qm
