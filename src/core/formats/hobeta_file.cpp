#include "core/formats/hobeta_file.h"

#include "core/formats/byte_cursor.h"

namespace qm {

namespace {
constexpr std::size_t HeaderSize = 17;
constexpr std::size_t SummedSize = 15;
}  // namespace

std::uint16_t HobetaChecksum(std::span<const std::uint8_t> header) {
    unsigned sum = 0;
    for (std::size_t i = 0; i < SummedSize && i < header.size(); ++i) sum += header[i] * 257u + i;
    return static_cast<std::uint16_t>(sum);
}

TrdosListing ListHobeta(std::span<const std::uint8_t> bytes) {
    TrdosListing listing;
    ByteCursor cursor(bytes);
    TrdosFile file;
    file.Name = ListedName(cursor.Take(TrdosNameSize));
    file.Type = static_cast<char>(cursor.Byte());
    file.Start = static_cast<std::uint16_t>(cursor.Word());
    file.Length = static_cast<std::uint16_t>(cursor.Word());
    cursor.Skip(1);
    file.Sectors = static_cast<std::uint8_t>(cursor.Byte());
    const std::uint32_t checksum = cursor.Word();
    file.Offset = HeaderSize;
    if (cursor.Failed()) {
        listing.Error = "Not a Hobeta file: shorter than its 17-byte header";
        return listing;
    }
    const std::size_t dataLength = ExtentOf(file);
    if (dataLength > cursor.Left()) {
        listing.Error = "The file holds " + std::to_string(cursor.Left()) +
                        " bytes after its header where the header gives " +
                        std::to_string(dataLength);
        return listing;
    }
    if (checksum != HobetaChecksum(bytes))
        listing.Warnings.push_back("Wrong header checksum: the file may be damaged");
    listing.Files.push_back(std::move(file));
    return listing;
}

std::vector<std::uint8_t> MakeHobeta(std::string_view name, std::span<const std::uint8_t> bytes) {
    const std::string padded = TrdosName(name);
    const std::size_t sectors = SectorsFor(bytes.size());
    std::vector<std::uint8_t> out(padded.begin(), padded.end());
    out.push_back('C');
    for (const std::size_t word : {std::size_t{ScreenStartAddress}, bytes.size()}) {
        out.push_back(static_cast<std::uint8_t>(word));
        out.push_back(static_cast<std::uint8_t>(word >> 8));
    }
    out.push_back(0);
    out.push_back(static_cast<std::uint8_t>(sectors));
    const std::uint16_t checksum = HobetaChecksum(out);
    out.push_back(static_cast<std::uint8_t>(checksum));
    out.push_back(static_cast<std::uint8_t>(checksum >> 8));
    out.insert(out.end(), bytes.begin(), bytes.end());
    out.resize(HeaderSize + sectors * TrdosSectorSize, 0);
    return out;
}

}  // namespace qm
