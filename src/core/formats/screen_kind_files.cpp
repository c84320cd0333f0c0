#include <algorithm>
#include <cstring>

#include "core/formats/file_orders.h"
#include "core/formats/screen_kinds.h"

namespace qm {

namespace {

std::string Bytes(std::size_t n) {
    return std::to_string(n) + (n == 1 ? " byte" : " bytes");
}

// Each part of the file, read into the picture or written from it, at the part's offset.
struct PartCodec {
    const ScreenKindRow& Row;
    MulticolourLayout Layout;

    void Read(FilePart part, const std::uint8_t* from, SpectrumPicture& p) const {
        switch (part) {
            case FilePart::Header: p.Header.assign(from, from + MultiGigaHeaderBytes); break;
            case FilePart::Bitmap0:
            case FilePart::Bitmap1: {
                auto& bitmap = p.Bitmaps[part == FilePart::Bitmap1];
                const bool linear = LinearBitmap(Row, Layout);
                for (int i = 0; i < int(BitmapBytes); ++i) bitmap[i] = from[BitmapFileIndex(i, linear)];
                break;
            }
            case FilePart::Attributes0:
            case FilePart::Attributes1: {
                auto& attributes = p.Attributes[part == FilePart::Attributes1];
                for (int i = 0; i < int(attributes.size()); ++i)
                    attributes[i] = from[AttributeFileIndex(i, Row, Layout)];
                break;
            }
            case FilePart::Palette: std::memcpy(p.UlaPalette.data(), from, UlaPaletteBytes); break;
            case FilePart::Border: p.Border.assign(from, from + BorderBytes); break;
        }
    }

    void Write(FilePart part, const SpectrumPicture& p, std::uint8_t* to) const {
        switch (part) {
            case FilePart::Header:
                std::copy_n(p.Header.begin(), std::min(p.Header.size(), MultiGigaHeaderBytes), to);
                break;
            case FilePart::Bitmap0:
            case FilePart::Bitmap1: {
                const auto& bitmap = p.Bitmaps[part == FilePart::Bitmap1];
                const bool linear = LinearBitmap(Row, Layout);
                for (int i = 0; i < int(BitmapBytes); ++i) to[BitmapFileIndex(i, linear)] = bitmap[i];
                break;
            }
            case FilePart::Attributes0:
            case FilePart::Attributes1: {
                const auto& attributes = p.Attributes[part == FilePart::Attributes1];
                const int count = std::min(int(attributes.size()), AttributeCount(Row.CellHeight));
                for (int i = 0; i < count; ++i) to[AttributeFileIndex(i, Row, Layout)] = attributes[i];
                break;
            }
            case FilePart::Palette: std::memcpy(to, p.UlaPalette.data(), UlaPaletteBytes); break;
            case FilePart::Border:
                std::copy_n(p.Border.begin(), std::min(p.Border.size(), BorderBytes), to);
                break;
        }
    }
};

}  // namespace

ReadResult ReadPicture(std::span<const std::uint8_t> bytes, ScreenKind kind,
                       std::optional<MulticolourLayout> layout) {
    const ScreenKindRow& row = RowOf(kind);
    const std::string file = std::string(row.Name) + " file (" + Bytes(row.FileSize) + ")";
    if (bytes.size() < row.FileSize)
        return {std::nullopt, Bytes(row.FileSize - bytes.size()) + " short of a " + file};
    if (bytes.size() > row.FileSize)
        return {std::nullopt, Bytes(bytes.size() - row.FileSize) + " longer than a " + file};
    if (row.HasHeader &&
        std::memcmp(bytes.data(), MultiGigaSignature, std::strlen(MultiGigaSignature)) != 0)
        return {std::nullopt, std::string("Not a ") + row.Name + " file: its header does not start with \"" +
                                  MultiGigaSignature + "\""};
    SpectrumPicture picture = BlankPicture(kind);
    const PartCodec codec{row, !row.GuessedLayout ? MulticolourLayout::Linear
                               : layout           ? *layout
                                                  : GuessLayout(bytes)};
    picture.Layout = codec.Layout;
    std::size_t offset = 0;
    for (const FilePart part : row.FileParts()) {
        codec.Read(part, bytes.data() + offset, picture);
        offset += PartSize(row, part);
    }
    return {std::move(picture), {}};
}

std::vector<std::uint8_t> WritePicture(const SpectrumPicture& picture) {
    const ScreenKindRow& row = RowOf(picture.Kind);
    std::vector<std::uint8_t> bytes(row.FileSize);
    const PartCodec codec{row, picture.Layout};
    std::size_t offset = 0;
    for (const FilePart part : row.FileParts()) {
        codec.Write(part, picture, bytes.data() + offset);
        offset += PartSize(row, part);
    }
    return bytes;
}

}  // namespace qm
