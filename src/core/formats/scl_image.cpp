#include "core/formats/scl_image.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "core/formats/byte_cursor.h"

namespace qm {

namespace {

constexpr std::string_view Signature = "SINCLAIR";
constexpr std::size_t HeaderSize = 14;
constexpr std::size_t ChecksumSize = 4;
constexpr std::size_t MaxFiles = 255;
constexpr std::uint8_t DeletedMark = 0x01;

// A header and where its sectors lie, deleted files included: their sectors are still there.
struct SclEntry {
    std::span<const std::uint8_t> Header;
    TrdosFile File;
    bool Deleted;
};

struct SclLayout {
    std::vector<SclEntry> Entries;
    std::size_t DataEnd = 0;  // where the sum begins
    std::string Error;
};

SclLayout ReadLayout(std::span<const std::uint8_t> scl) {
    SclLayout layout;
    ByteCursor cursor(scl);
    const auto signature = cursor.Take(Signature.size());
    if (cursor.Failed() || !std::equal(Signature.begin(), Signature.end(), signature.begin())) {
        layout.Error = "Not an SCL file: no SINCLAIR signature";
        return layout;
    }
    const std::size_t count = cursor.Byte();
    std::size_t offset = Signature.size() + 1 + count * HeaderSize;
    if (offset > scl.size()) {
        layout.Error = "Its file headers run beyond the end of the file";
        return layout;
    }
    for (std::size_t i = 0; i < count; ++i) {
        ByteCursor header(cursor.Take(HeaderSize));
        const auto raw = scl.subspan(cursor.Offset() - HeaderSize, HeaderSize);
        TrdosFile file;
        file.Name = ListedName(header.Take(TrdosNameSize));
        file.Type = static_cast<char>(header.Byte());
        file.Start = static_cast<std::uint16_t>(header.Word());
        file.Length = static_cast<std::uint16_t>(header.Word());
        file.Sectors = static_cast<std::uint8_t>(header.Byte());
        file.Offset = offset;
        const std::size_t dataLength = ExtentOf(file);
        const std::size_t room = file.Sectors * TrdosSectorSize;
        if (dataLength > room) {
            layout.Error = "File " + QuotedName(file) + " is longer than its " +
                           std::to_string(file.Sectors) + " sectors";
            return layout;
        }
        if (offset + room > scl.size()) {
            layout.Error = "File " + QuotedName(file) + " lies beyond the end of the file";
            return layout;
        }
        offset += room;
        layout.Entries.push_back({raw, std::move(file), raw[0] == DeletedMark});
    }
    layout.DataEnd = offset;
    return layout;
}

void AppendFile(std::vector<std::uint8_t>& out, std::span<const std::uint8_t> bytes) {
    out.insert(out.end(), bytes.begin(), bytes.end());
    out.resize(out.size() + SectorsFor(bytes.size()) * TrdosSectorSize - bytes.size(), 0);
}

void AppendChecksum(std::vector<std::uint8_t>& out) {
    const std::uint32_t sum = SclChecksum(out);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(sum >> (8 * i)));
}

std::vector<std::uint8_t> CodeHeader(std::string_view name, std::size_t length) {
    const std::string padded = TrdosName(name);
    std::vector<std::uint8_t> header(padded.begin(), padded.end());
    header.push_back('C');
    for (const std::size_t word : {std::size_t{ScreenStartAddress}, length}) {
        header.push_back(static_cast<std::uint8_t>(word));
        header.push_back(static_cast<std::uint8_t>(word >> 8));
    }
    header.push_back(static_cast<std::uint8_t>(SectorsFor(length)));
    return header;
}

}  // namespace

std::uint32_t SclChecksum(std::span<const std::uint8_t> bytes) {
    return std::accumulate(bytes.begin(), bytes.end(), std::uint32_t{0});
}

TrdosListing ListScl(std::span<const std::uint8_t> scl) {
    TrdosListing listing;
    const SclLayout layout = ReadLayout(scl);
    if (!layout.Error.empty()) {
        listing.Error = layout.Error;
        return listing;
    }
    for (const SclEntry& e : layout.Entries)
        if (!e.Deleted) listing.Files.push_back(e.File);
    if (scl.size() < layout.DataEnd + ChecksumSize) {
        listing.Warnings.push_back("The file ends without its checksum");
        return listing;
    }
    ByteCursor sum(scl.subspan(layout.DataEnd, ChecksumSize));
    const std::uint32_t stored = sum.Dword();
    const std::uint32_t computed = SclChecksum(scl.first(layout.DataEnd));
    if (stored != computed) listing.Warnings.push_back("Wrong checksum: the file may be damaged");
    if (const std::size_t extra = scl.size() - layout.DataEnd - ChecksumSize; extra != 0)
        listing.Warnings.push_back(std::to_string(extra) +
                                   " bytes after the checksum were left unread");
    return listing;
}

std::string PutFileInScl(std::vector<std::uint8_t>& scl, std::string_view name,
                         std::span<const std::uint8_t> bytes) {
    const SclLayout layout = ReadLayout(scl);
    if (!layout.Error.empty()) return layout.Error;
    if (bytes.size() > 0xFFFF) return "A TR-DOS file holds at most 65535 bytes";
    const std::string padded = TrdosName(name);
    const auto same =
        std::find_if(layout.Entries.begin(), layout.Entries.end(), [&](const SclEntry& e) {
            return !e.Deleted && e.File.Type == 'C' && TrdosName(e.File.Name) == padded;
        });
    const std::size_t replaced = static_cast<std::size_t>(same - layout.Entries.begin());
    const bool adding = replaced == layout.Entries.size();
    if (adding && layout.Entries.size() >= MaxFiles) return "The SCL file holds 255 files already";

    const std::vector<std::uint8_t> header = CodeHeader(name, bytes.size());
    std::vector<std::uint8_t> out(Signature.begin(), Signature.end());
    out.push_back(static_cast<std::uint8_t>(layout.Entries.size() + adding));
    for (std::size_t i = 0; i < layout.Entries.size(); ++i) {
        const auto kept =
            i == replaced ? std::span<const std::uint8_t>(header) : layout.Entries[i].Header;
        out.insert(out.end(), kept.begin(), kept.end());
    }
    if (adding) out.insert(out.end(), header.begin(), header.end());
    for (std::size_t i = 0; i < layout.Entries.size(); ++i) {
        const TrdosFile& file = layout.Entries[i].File;
        AppendFile(out, i == replaced ? bytes
                                      : std::span<const std::uint8_t>(scl).subspan(
                                            file.Offset, file.Sectors * TrdosSectorSize));
    }
    if (adding) AppendFile(out, bytes);
    AppendChecksum(out);
    scl = std::move(out);
    return {};
}

std::vector<std::uint8_t> BlankScl() {
    std::vector<std::uint8_t> scl(Signature.begin(), Signature.end());
    scl.push_back(0);
    AppendChecksum(scl);
    return scl;
}

}  // namespace qm
