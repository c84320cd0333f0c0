#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/screen/edit_mode.h"

namespace qm {

// One file as TR-DOS lists it: the catalogue entry, and where its bytes lie in the disk image,
// SCL or Hobeta file it was read from (checked to lie inside it).
struct TrdosFile {
    std::string Name;  // as catalogued, trailing spaces removed
    char Type = 'C';   // 'B' BASIC, 'C' CODE, 'D' data, '#' stream, or any other letter
    std::uint16_t Start = 0;
    std::uint16_t Length = 0;
    std::uint8_t Sectors = 0;
    std::size_t Offset = 0;  // of its first byte in the file held in memory
};

// What a reader makes of a disk image, SCL or Hobeta file held in memory: the files it lists (a
// deleted one left out), what looked wrong but did not stop the reading, or why it cannot be read.
struct TrdosListing {
    std::vector<TrdosFile> Files;
    std::vector<std::string> Warnings;
    std::string Error;  // empty on success

    bool Ok() const { return Error.empty(); }
};

inline constexpr std::size_t TrdosSectorSize = 256;
inline constexpr std::size_t TrdosNameSize = 8;
// Where a Spectrum's screen lies in memory: the start a screen file is saved with.
inline constexpr std::uint16_t ScreenStartAddress = 16384;
// The Spectrum's screen after CLS: black ink on white paper. A file of the bitmap alone is shown
// with it, so that its pixels can be seen.
inline constexpr std::uint8_t BlankAttribute = 0x38;

// How many of the file's bytes its entry speaks of: its length, or for a BASIC program the larger
// of its two lengths (the whole, then where its variables begin). A reader checks that many lie
// in the file.
constexpr std::size_t ExtentOf(const TrdosFile& file) {
    return file.Type == 'B' && file.Start > file.Length ? file.Start : file.Length;
}

// The whole sectors a file of that length fills.
constexpr std::size_t SectorsFor(std::size_t length) {
    return (length + TrdosSectorSize - 1) / TrdosSectorSize;
}

// The 8 bytes TR-DOS keeps a name in: its first 8 characters, a byte that is not printable
// ASCII made '_', padded with spaces. An empty name becomes "screen".
std::string TrdosName(std::string_view name);

// The name as listed ("pic"): without the padding, and with '_' for a byte that is not printable
// ASCII (a Spectrum keyword or graphic), so that it can be shown, typed and written back.
std::string ListedName(std::span<const std::uint8_t> padded);

// The name and type letter as messages and listings show them ("pic.C").
std::string ShownName(const TrdosFile& file);
// The same in single quotes, as messages name it ("'pic.C'").
std::string QuotedName(const TrdosFile& file);

// The edit mode whose picture a CODE file of that length holds, if any: 6912 bytes a Normal
// screen, 6144 the bitmap of one alone, 13824 a GigaScreen, the IFLI file's sizes an IFLI one.
std::optional<EditMode> ScreenModeOfLength(std::size_t length);

// The mode of the file's picture when it is a CODE file of a screen's length.
std::optional<EditMode> ScreenModeOf(const TrdosFile& file);

// True when the listed file is the one the user named: its name ("pic"), or its name and type
// letter ("pic.C"), in any case.
bool NamesFile(const TrdosFile& file, std::string_view name);

// The bytes of a file that a TR-DOS catalogue describes at that place, all checked to lie in
// the image; an empty span when they do not.
std::span<const std::uint8_t> FileBytes(std::span<const std::uint8_t> image, const TrdosFile& file);

}  // namespace qm
