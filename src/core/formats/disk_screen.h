#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/formats/trdos_catalogue.h"
#include "core/screen/edit_mode.h"
#include "core/screen/file_io.h"

namespace qm {

// The files TR-DOS pictures travel in: a disk image, an SCL file, or one file in Hobeta form.
enum class DiskFormat { Trd, Scl, Hobeta };

// The format a file's name says: .trd, .scl, or .$ and a letter (.$c, .$B), in any case.
std::optional<DiskFormat> DiskFormatOf(std::string_view path);

// The files of a disk image, SCL or Hobeta file held in memory.
TrdosListing ListDisk(DiskFormat format, std::span<const std::uint8_t> bytes);

// A picture found on a disk, and what the disk holds besides.
struct DiskScreen {
    EditMode Mode = EditMode::Normal;
    // The picture as its mode's file holds it; a file of the bitmap alone is given blank
    // attributes (BlankAttribute), so that it is a whole Normal screen.
    std::vector<std::uint8_t> Bytes;
    std::string FileName;  // of the file it came from, as listed
    TrdosListing Listing;  // every file on the disk, and the warnings
};

// Takes the screen file of that name (see NamesFile), or the first screen file when the name is
// empty, from a disk image, SCL or Hobeta file held in memory. Returns the reason when there is
// none or the file cannot be read, leaving screen as it was; empty on success.
std::string ScreenFromDisk(DiskFormat format, std::span<const std::uint8_t> bytes,
                           std::string_view fileName, DiskScreen& screen);

// The files of the disk image, SCL or Hobeta file at path; on failure the status names the file
// and the reason.
IoStatus ReadDiskListing(const std::string& path, TrdosListing& listing);

// Reads a screen from the disk image, SCL or Hobeta file at path, as ScreenFromDisk does; on
// failure the status names the file and the reason and screen is left as it was. A file whose
// name gives none of the formats is refused.
IoStatus ReadDiskScreen(const std::string& path, std::string_view fileName, DiskScreen& screen);

// Writes the picture's bytes into the disk image or SCL file at path as the CODE file of that
// name (the path's name without its extension when empty), replacing a CODE file of the name or
// adding one and keeping every other file as it was; a file not yet there is made (an empty
// 80-track double-sided disk, an empty SCL file). A Hobeta file is written whole. All or nothing:
// on failure the old file stays and the status names the file and the reason.
IoStatus WriteScreenToDisk(const std::string& path, std::string_view fileName,
                           std::span<const std::uint8_t> bytes);

}  // namespace qm
