#include "core/formats/trdos_catalogue.h"

#include <algorithm>
#include <cctype>

#include "core/screen/screen_image.h"

namespace qm {

namespace {
char Printable(unsigned char c) {
    return c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '_';
}
}  // namespace

std::string TrdosName(std::string_view name) {
    if (name.empty()) name = "screen";
    std::string padded(TrdosNameSize, ' ');
    for (std::size_t i = 0; i < std::min(name.size(), TrdosNameSize); ++i)
        padded[i] = Printable(static_cast<unsigned char>(name[i]));
    return padded;
}

std::string ListedName(std::span<const std::uint8_t> padded) {
    std::string name;
    for (const std::uint8_t c : padded) name.push_back(Printable(c));
    name.erase(name.find_last_not_of(' ') + 1);
    return name;
}

std::string ShownName(const TrdosFile& file) {
    std::string shown = file.Name;
    shown += '.';
    shown += Printable(static_cast<unsigned char>(file.Type));
    return shown;
}

std::string QuotedName(const TrdosFile& file) {
    std::string quoted = "'";
    quoted += ShownName(file);
    quoted += '\'';
    return quoted;
}

std::optional<EditMode> ScreenModeOfLength(std::size_t length) {
    if (length == sizeof(ScreenImage::Bitmap)) length = sizeof(ScreenImage);  // a bitmap alone
    for (const EditMode mode : AllEditModes) {
        const ModeTraits& traits = TraitsOf(mode);
        if (traits.OnDisks && (length == traits.ReadCount || length == traits.FileSize))
            return mode;
    }
    return std::nullopt;
}

std::optional<EditMode> ScreenModeOf(const TrdosFile& file) {
    if (file.Type != 'C') return std::nullopt;
    return ScreenModeOfLength(file.Length);
}

bool NamesFile(const TrdosFile& file, std::string_view name) {
    const auto same = [](std::string_view a, std::string_view b) {
        return a.size() == b.size() &&
               std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   return std::tolower(static_cast<unsigned char>(x)) ==
                          std::tolower(static_cast<unsigned char>(y));
               });
    };
    return same(file.Name, name) || same(file.Name + '.' + file.Type, name);
}

std::span<const std::uint8_t> FileBytes(std::span<const std::uint8_t> image,
                                        const TrdosFile& file) {
    if (file.Offset > image.size() || file.Length > image.size() - file.Offset) return {};
    return image.subspan(file.Offset, file.Length);
}

}  // namespace qm
