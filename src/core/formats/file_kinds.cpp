#include "core/formats/file_kinds.h"

#include <filesystem>

#include "core/screen/file_extension.h"

namespace qm {

namespace {

using enum WriteRoute;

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
    for (const FileKind& k : FileKinds()) count += k.RouteOf(content) != Refused;
    std::size_t listed = 0;
    for (const FileKind& k : FileKinds()) {
        if (k.RouteOf(content) == Refused) continue;
        if (listed > 0) list += listed + 1 == count ? " or " : ", ";
        list += k.Extension;
        ++listed;
    }
    return list;
}

}  // namespace

const FileKind* FileKindOf(std::string_view path) {
    const std::string_view extension = ExtensionOf(path);
    if (extension.empty()) return nullptr;
    for (const FileKind& k : FileKinds())
        if (k.Description && k.Extension.size() == extension.size() &&
            HasExtension(extension, k.Extension))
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
    for (const FileKind& k : FileKinds())
        if (k.RouteOf(DocumentOf(mode)) == OwnFile) return k.Extension;
    return {};
}

std::string SaveNameOf(const std::string& path, EditMode mode) {
    const FileKind* kind = FileKindOf(path);
    if (!kind || kind->Kind != FormatKind::Container) return path;
    return std::filesystem::path(path).replace_extension(OwnExtensionOf(mode)).string();
}

}  // namespace qm
