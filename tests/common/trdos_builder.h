#pragma once
// TR-DOS disk images, SCL and Hobeta files laid out by hand from the formats' published layouts,
// for the readers' and writers' tests.
#include <cstdint>
#include <string>
#include <vector>

#include "file_bytes.h"

namespace qm::test {

struct DiskFile {
    std::string Name;  // up to 8 characters
    char Type = 'C';
    std::uint16_t Start = 16384;
    Bytes Data;
    bool Deleted = false;
};

// The 13 bytes TR-DOS keeps for a file before its place on disk: name, type, start, length,
// sectors.
inline Bytes FileHeader(const DiskFile& f) {
    Bytes out;
    for (std::size_t i = 0; i < 8; ++i) out.push_back(i < f.Name.size() ? f.Name[i] : ' ');
    if (f.Deleted) out[0] = 0x01;
    out.push_back(static_cast<std::uint8_t>(f.Type));
    PutLe(out, f.Start, 2);
    PutLe(out, static_cast<std::uint32_t>(f.Data.size()), 2);
    out.push_back(static_cast<std::uint8_t>((f.Data.size() + 255) / 256));
    return out;
}

inline Bytes Padded(const Bytes& data) {
    Bytes out = data;
    out.resize((data.size() + 255) / 256 * 256, 0);
    return out;
}

// A disk of the type (0x16: 80 tracks, two sides) with the files one after another from track 1,
// cut after the last used sector when sectors is 0. Its catalogue ends with a zero and the rest
// of the first track is 0xE5, so that a reader that looks too far sees garbage.
inline Bytes Trd(const std::vector<DiskFile>& files, std::uint8_t type = 0x16,
                 std::size_t totalSectors = 2560, bool whole = true) {
    Bytes disk(16 * 256, 0xE5);
    std::size_t next = 16;
    for (std::size_t i = 0; i < files.size(); ++i) {
        Bytes entry = FileHeader(files[i]);
        entry.push_back(static_cast<std::uint8_t>(next % 16));
        entry.push_back(static_cast<std::uint8_t>(next / 16));
        std::copy(entry.begin(), entry.end(), disk.begin() + 16 * i);
        const Bytes data = Padded(files[i].Data);
        disk.insert(disk.end(), data.begin(), data.end());
        next += data.size() / 256;
    }
    disk[16 * files.size()] = 0;
    std::fill(disk.begin() + 0x800, disk.begin() + 0x900, 0);
    disk[0x8E1] = static_cast<std::uint8_t>(next % 16);
    disk[0x8E2] = static_cast<std::uint8_t>(next / 16);
    disk[0x8E3] = type;
    disk[0x8E4] = static_cast<std::uint8_t>(files.size());
    disk[0x8E5] = static_cast<std::uint8_t>(totalSectors - next);
    disk[0x8E6] = static_cast<std::uint8_t>((totalSectors - next) >> 8);
    disk[0x8E7] = 0x10;
    std::size_t deleted = 0;
    for (const DiskFile& f : files) deleted += f.Deleted;
    disk[0x8F4] = static_cast<std::uint8_t>(deleted);
    if (whole) disk.resize(totalSectors * 256, 0);
    return disk;
}

// An SCL file: signature, count, headers, sectors, and the 32-bit sum unless left out.
inline Bytes Scl(const std::vector<DiskFile>& files, bool withSum = true) {
    Bytes out{'S', 'I', 'N', 'C', 'L', 'A', 'I', 'R', static_cast<std::uint8_t>(files.size())};
    for (const DiskFile& f : files) {
        const Bytes header = FileHeader(f);
        out.insert(out.end(), header.begin(), header.end());
    }
    for (const DiskFile& f : files) {
        const Bytes data = Padded(f.Data);
        out.insert(out.end(), data.begin(), data.end());
    }
    std::uint32_t sum = 0;
    for (std::uint8_t b : out) sum += b;
    if (withSum) PutLe(out, sum, 4);
    return out;
}

}  // namespace qm::test
