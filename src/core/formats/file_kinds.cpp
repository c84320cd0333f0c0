#include "core/formats/file_kinds.h"

#include <filesystem>

#include "core/screen/file_extension.h"

namespace qm {

namespace {

using enum WriteRoute;

// A row per extension. A Normal document and a single screen go into tapes and snapshots through
// the container writer; the other modes have only their own files.
constexpr FileKind Kinds[] = {
    {.Extension = ".scr",
     .Description = "ZX Spectrum screen file",
     .Normal = OwnFile,
     .Screen = OwnFile},
    {.Extension = ".gsc", .Description = "ZX Spectrum GigaScreen file", .Giga = OwnFile},
    {.Extension = ".lce", .Description = "ZX Spectrum GigaScreen file", .Giga = OwnFile},
    {.Extension = ".icr", .Description = "ZX Spectrum IFLI screen file", .Ifli = OwnFile},
    {.Extension = ".fcr", .Description = "ZX Spectrum FlashColor screen file", .Flash = OwnFile},
    {.Extension = ".tap",
     .Description = "ZX Spectrum tape",
     .Normal = Container,
     .Screen = Container,
     .Container = true},
    {.Extension = ".tzx",
     .Description = "ZX Spectrum tape",
     .Normal = Container,
     .Screen = Container,
     .Container = true},
    {.Extension = ".sna",
     .Description = "ZX Spectrum snapshot",
     .Normal = Container,
     .Screen = Container,
     .Container = true},
    {.Extension = ".z80",
     .Description = "ZX Spectrum snapshot",
     .Normal = Container,
     .Screen = Container,
     .Container = true},
    // A document is offered back under its disk's own name: Save replaces the file it came from.
    {.Extension = ".trd",
     .Description = "TR-DOS disk image",
     .Normal = Disk,
     .Giga = Disk,
     .Ifli = Disk},
    {.Extension = ".scl", .Description = "SCL file", .Normal = Disk, .Giga = Disk, .Ifli = Disk},
    {.Extension = ".$c", .Description = "Hobeta file", .Normal = Disk, .Giga = Disk, .Ifli = Disk},
    {.Extension = ".bmp", .Description = "BMP picture", .Picture = Bmp, .ImportReads = true},
    {.Extension = ".png", .Description = "PNG picture", .Picture = Png, .ImportReads = true},
    {.Extension = ".gif", .Description = "GIF picture", .Picture = Gif, .ImportReads = true},
    {.Extension = ".jpg", .Description = "JPEG picture", .ImportReads = true},
    {.Extension = ".jpeg", .Description = "JPEG picture", .ImportReads = true},
};

// The extension of the name alone; a name that only starts with a dot has none.
std::string_view ExtensionOf(std::string_view path) {
    const auto slash = path.find_last_of('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const auto dot = name.find_last_of('.');
    if (dot == std::string_view::npos || dot == 0) return {};
    return name.substr(dot);
}

// ".bmp, .png or .gif": the extensions written for the content.
std::string ExtensionsWritten(OutputContent content) {
    std::string list;
    std::size_t count = 0;
    for (const FileKind& k : Kinds) count += k.RouteOf(content) != Refused;
    std::size_t listed = 0;
    for (const FileKind& k : Kinds) {
        if (k.RouteOf(content) == Refused) continue;
        if (listed > 0) list += listed + 1 == count ? " or " : ", ";
        list += k.Extension;
        ++listed;
    }
    return list;
}

}  // namespace

WriteRoute FileKind::RouteOf(OutputContent content) const {
    switch (content) {
        case OutputContent::NormalDocument:
            return Normal;
        case OutputContent::GigaDocument:
            return Giga;
        case OutputContent::FlashDocument:
            return Flash;
        case OutputContent::IfliDocument:
            return Ifli;
        case OutputContent::Screen:
            return Screen;
        case OutputContent::Picture:
            break;
    }
    return Picture;
}

std::span<const FileKind> FileKinds() {
    return Kinds;
}

const FileKind* FileKindOf(std::string_view path) {
    const std::string_view extension = ExtensionOf(path);
    if (extension.empty()) return nullptr;
    for (const FileKind& k : Kinds)
        if (k.Extension.size() == extension.size() && HasExtension(extension, k.Extension))
            return &k;
    return nullptr;
}

OutputPlan PlanOutput(std::string_view path, OutputContent content, std::string_view writer) {
    if (ExtensionOf(path).empty()) return {content == OutputContent::Picture ? Bmp : OwnFile, {}};
    const std::string extensions = ExtensionsWritten(content);
    const FileKind* kind = FileKindOf(path);
    if (!kind)
        return {Refused, std::string(path) + ": not a kind of file " + std::string(writer) +
                             " writes (" + extensions + ")"};
    const std::string written = std::string(writer) + " writes " + extensions;
    const WriteRoute route = kind->RouteOf(content);
    if (route == Refused)
        return {Refused, std::string(path) + ": " + kind->Description + "; " + written};
    return {route, {}};
}

std::string_view OwnExtensionOf(EditMode mode) {
    for (const FileKind& k : Kinds)
        if (k.RouteOf(DocumentOf(mode)) == OwnFile) return k.Extension;
    return {};
}

std::string SaveNameOf(const std::string& path, EditMode mode) {
    const FileKind* kind = FileKindOf(path);
    if (!kind || !kind->Container) return path;
    return std::filesystem::path(path).replace_extension(OwnExtensionOf(mode)).string();
}

}  // namespace qm
