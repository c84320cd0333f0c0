#include "core/formats/trdos_disk.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace qm {

namespace {

constexpr std::size_t SectorsPerTrack = 16;
constexpr std::size_t EntrySize = 16;
constexpr std::size_t MaxEntries = 128;
constexpr std::size_t InfoOffset = 8 * TrdosSectorSize;  // the ninth sector of track 0
constexpr std::size_t CatalogueEnd = InfoOffset + TrdosSectorSize;

// Fields of the disk information sector.
constexpr std::size_t FirstFreeSector = InfoOffset + 0xE1;
constexpr std::size_t FirstFreeTrack = InfoOffset + 0xE2;
constexpr std::size_t DiskType = InfoOffset + 0xE3;
constexpr std::size_t FileCount = InfoOffset + 0xE4;
constexpr std::size_t FreeSectors = InfoOffset + 0xE5;
constexpr std::size_t TrdosMark = InfoOffset + 0xE7;
constexpr std::size_t DeletedCount = InfoOffset + 0xF4;
constexpr std::uint8_t TrdosMarkValue = 0x10;
constexpr std::uint8_t DeletedMark = 0x01;

// The logical tracks of each kind of disk TR-DOS formats.
struct DiskKind {
    std::uint8_t Type;
    std::size_t Tracks;
};
constexpr DiskKind DiskKinds[] = {{0x16, 160}, {0x17, 80}, {0x18, 80}, {0x19, 40}};

std::optional<std::size_t> CapacityOf(std::uint8_t type) {
    for (const DiskKind& kind : DiskKinds)
        if (kind.Type == type) return kind.Tracks * SectorsPerTrack;
    return std::nullopt;
}

std::size_t Word(std::span<const std::uint8_t> bytes, std::size_t at) {
    return bytes[at] | bytes[at + 1] << 8;
}
void PutWord(std::span<std::uint8_t> bytes, std::size_t at, std::size_t value) {
    bytes[at] = static_cast<std::uint8_t>(value);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

// A catalogue entry with the place of its sectors counted from the start of the disk.
struct Entry {
    std::size_t Index;
    bool Deleted;
    TrdosFile File;
    std::size_t FirstSector;
    std::size_t DataLength;  // ExtentOf the file
};

Entry EntryAt(std::span<const std::uint8_t> image, std::size_t index) {
    const auto raw = image.subspan(index * EntrySize, EntrySize);
    Entry e{index, raw[0] == DeletedMark, {}, raw[15] * SectorsPerTrack + raw[14], 0};
    e.File.Name = ListedName(raw.first(TrdosNameSize));
    e.File.Type = static_cast<char>(raw[8]);
    e.File.Start = static_cast<std::uint16_t>(Word(raw, 9));
    e.File.Length = static_cast<std::uint16_t>(Word(raw, 11));
    e.File.Sectors = raw[13];
    e.File.Offset = e.FirstSector * TrdosSectorSize;
    e.DataLength = ExtentOf(e.File);
    return e;
}

std::size_t FirstFree(std::span<const std::uint8_t> image) {
    return image[FirstFreeTrack] * SectorsPerTrack + image[FirstFreeSector];
}

// Why the entry cannot be where it says, or empty. A deleted file's sectors are never read, and
// space TR-DOS took back from it may hold a newer file: its entry is not held to them.
std::string EntryFault(const Entry& e, std::span<const std::uint8_t> image, std::size_t firstFree) {
    if (e.Deleted) return {};
    if (const int sector = image[e.Index * EntrySize + 14]; sector >= int(SectorsPerTrack))
        return "File " + QuotedName(e.File) + " starts at sector " + std::to_string(sector) +
               " of a 16-sector track";
    if (e.FirstSector < SectorsPerTrack)
        return "File " + QuotedName(e.File) + " lies in the catalogue";
    if (e.DataLength > e.File.Sectors * TrdosSectorSize)
        return "File " + QuotedName(e.File) + " is longer than its " +
               std::to_string(e.File.Sectors) + " sectors";
    if (e.FirstSector + e.File.Sectors > firstFree)
        return "File " + QuotedName(e.File) + " lies in the disk's free space";
    if (e.File.Offset + e.DataLength > image.size())
        return "File " + QuotedName(e.File) + " lies beyond the end of the disk image";
    return {};
}

struct Catalogue {
    std::vector<Entry> Entries;  // deleted ones too, in catalogue order
    std::string Error;
};

Catalogue ReadCatalogue(std::span<const std::uint8_t> image) {
    if (image.size() < CatalogueEnd) return {{}, "Not a TR-DOS disk image: too short"};
    if (image[TrdosMark] != TrdosMarkValue)
        return {{}, "Not a TR-DOS disk image: no TR-DOS mark in its disk information"};
    if (image[FirstFreeSector] >= SectorsPerTrack)
        return {{}, "The disk information's first free sector is out of range"};
    const std::size_t firstFree = FirstFree(image);
    // A file written there would overwrite the catalogue.
    if (firstFree < SectorsPerTrack)
        return {{}, "The disk information's first free sector lies in the catalogue track"};
    Catalogue c;
    for (std::size_t i = 0; i < MaxEntries && image[i * EntrySize] != 0; ++i) {
        c.Entries.push_back(EntryAt(image, i));
        if (std::string fault = EntryFault(c.Entries.back(), image, firstFree); !fault.empty())
            return {{}, fault};
    }
    std::vector<const Entry*> byPlace;
    for (const Entry& e : c.Entries)
        if (!e.Deleted) byPlace.push_back(&e);
    std::sort(byPlace.begin(), byPlace.end(),
              [](const Entry* a, const Entry* b) { return a->FirstSector < b->FirstSector; });
    for (std::size_t i = 1; i < byPlace.size(); ++i) {
        const Entry& a = *byPlace[i - 1];
        if (a.FirstSector + a.File.Sectors > byPlace[i]->FirstSector)
            return {{},
                    "Files " + QuotedName(a.File) + " and " + QuotedName(byPlace[i]->File) +
                        " overlap"};
    }
    return c;
}

std::vector<std::string> InfoWarnings(std::span<const std::uint8_t> image, const Catalogue& c) {
    std::vector<std::string> warnings;
    if (image[FileCount] != c.Entries.size())
        warnings.push_back("The disk information counts " + std::to_string(image[FileCount]) +
                           " files where the catalogue holds " + std::to_string(c.Entries.size()));
    const auto capacity = CapacityOf(image[DiskType]);
    if (!capacity)
        warnings.push_back("Unknown disk type " + std::to_string(image[DiskType]));
    else if (*capacity >= FirstFree(image) &&
             Word(image, FreeSectors) != *capacity - FirstFree(image))
        warnings.push_back("The disk information counts " +
                           std::to_string(Word(image, FreeSectors)) + " free sectors where " +
                           std::to_string(*capacity - FirstFree(image)) + " are free");
    return warnings;
}

void WriteSectors(std::vector<std::uint8_t>& image, std::size_t firstSector,
                  std::span<const std::uint8_t> bytes) {
    const std::size_t at = firstSector * TrdosSectorSize;
    const std::size_t end = at + SectorsFor(bytes.size()) * TrdosSectorSize;
    if (image.size() < end) image.resize(end);
    std::copy(bytes.begin(), bytes.end(), image.begin() + at);
    std::fill(image.begin() + at + bytes.size(), image.begin() + end, 0);
}

// Adds the file after the last one; the reason when it does not fit.
std::string AddFile(std::vector<std::uint8_t>& image, const Catalogue& c, std::string_view name,
                    std::span<const std::uint8_t> bytes) {
    const auto capacity = CapacityOf(image[DiskType]);
    if (!capacity)
        return "Unknown disk type " + std::to_string(image[DiskType]) + ": its size is not known";
    if (c.Entries.size() >= MaxEntries) return "The disk's catalogue is full (128 files)";
    const std::size_t firstFree = FirstFree(image), needed = SectorsFor(bytes.size());
    const std::size_t free = *capacity > firstFree ? *capacity - firstFree : 0;
    if (needed > free)
        return "No room on the disk: " + std::to_string(needed) + " sectors needed, " +
               std::to_string(free) + " free";
    WriteSectors(image, firstFree, bytes);
    const std::span<std::uint8_t> entry(image.data() + c.Entries.size() * EntrySize, EntrySize);
    std::memcpy(entry.data(), TrdosName(name).data(), TrdosNameSize);
    entry[8] = 'C';
    PutWord(entry, 9, ScreenStartAddress);
    PutWord(entry, 11, bytes.size());
    entry[13] = static_cast<std::uint8_t>(needed);
    entry[14] = static_cast<std::uint8_t>(firstFree % SectorsPerTrack);
    entry[15] = static_cast<std::uint8_t>(firstFree / SectorsPerTrack);
    // The catalogue ends at the first entry whose name begins with a zero.
    if (c.Entries.size() + 1 < MaxEntries) image[(c.Entries.size() + 1) * EntrySize] = 0;
    const std::size_t nextFree = firstFree + needed;
    image[FirstFreeSector] = static_cast<std::uint8_t>(nextFree % SectorsPerTrack);
    image[FirstFreeTrack] = static_cast<std::uint8_t>(nextFree / SectorsPerTrack);
    image[FileCount] = static_cast<std::uint8_t>(c.Entries.size() + 1);
    PutWord(image, FreeSectors, *capacity - nextFree);
    return {};
}

}  // namespace

TrdosListing ListTrd(std::span<const std::uint8_t> image) {
    const Catalogue c = ReadCatalogue(image);
    TrdosListing listing;
    if (!c.Error.empty()) {
        listing.Error = c.Error;
        return listing;
    }
    for (const Entry& e : c.Entries)
        if (!e.Deleted) listing.Files.push_back(e.File);
    listing.Warnings = InfoWarnings(image, c);
    return listing;
}

std::string PutFileInTrd(std::vector<std::uint8_t>& image, std::string_view name,
                         std::span<const std::uint8_t> bytes) {
    const Catalogue c = ReadCatalogue(image);
    if (!c.Error.empty()) return c.Error;
    if (bytes.size() > 0xFFFF) return "A TR-DOS file holds at most 65535 bytes";
    const std::string padded = TrdosName(name);
    const auto same = std::find_if(c.Entries.begin(), c.Entries.end(), [&](const Entry& e) {
        return !e.Deleted && e.File.Type == 'C' && TrdosName(e.File.Name) == padded;
    });
    if (same != c.Entries.end() && same->File.Sectors == SectorsFor(bytes.size())) {
        WriteSectors(image, same->FirstSector, bytes);
        PutWord(image, same->Index * EntrySize + 11, bytes.size());
        return {};
    }
    std::vector<std::uint8_t> changed = image;
    if (same != c.Entries.end()) {
        changed[same->Index * EntrySize] = DeletedMark;
        changed[DeletedCount] =
            static_cast<std::uint8_t>(std::min(changed[DeletedCount] + 1, 0xFF));
    }
    if (std::string reason = AddFile(changed, c, name, bytes); !reason.empty()) return reason;
    image = std::move(changed);
    return {};
}

std::vector<std::uint8_t> BlankTrd() {
    const std::size_t capacity = *CapacityOf(DiskKinds[0].Type);
    std::vector<std::uint8_t> image(capacity * TrdosSectorSize, 0);
    image[FirstFreeSector] = 0;
    image[FirstFreeTrack] = 1;
    image[DiskType] = DiskKinds[0].Type;
    PutWord(image, FreeSectors, capacity - SectorsPerTrack);
    image[TrdosMark] = TrdosMarkValue;
    std::fill_n(image.begin() + InfoOffset + 0xEA, 9, ' ');
    std::fill_n(image.begin() + InfoOffset + 0xF5, TrdosNameSize, ' ');
    return image;
}

}  // namespace qm
