#include "core/autosave/autosave_files.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace qm {

namespace {

namespace fs = std::filesystem;

// "scr" of "autosave.scr": each autosaved mode keeps the extension of its plain name.
std::string ExtensionOf(qm::EditMode mode) {
    const char* dot = std::strrchr(TraitsOf(mode).AutosaveName, '.');
    return dot ? dot + 1 : "";
}

bool Autosaved(qm::EditMode mode) {
    return *TraitsOf(mode).AutosaveName != '\0';
}

std::string Stem(const std::string& tag) {
    return tag.empty() ? "autosave" : "autosave-" + tag;
}

// The tag of "autosave-12.scr" is "12", of "autosave.lock" empty; false for any other name
// (temporary files of a write on its way included).
bool TagOf(const std::string& name, std::string& tag) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    const std::string extension = name.substr(dot + 1), stem = name.substr(0, dot);
    bool known = extension == "lock";
    for (const qm::EditMode mode : AllEditModes)
        known = known || (Autosaved(mode) && extension == ExtensionOf(mode));
    if (!known) return false;
    if (stem == "autosave") {
        tag.clear();
        return true;
    }
    const std::string prefix = "autosave-";
    if (stem.size() <= prefix.size() || stem.compare(0, prefix.size(), prefix) != 0) return false;
    tag = stem.substr(prefix.size());
    return std::all_of(tag.begin(), tag.end(), [](unsigned char c) { return std::isdigit(c); });
}

}  // namespace

std::string AutosaveFileName(const std::string& tag, qm::EditMode mode) {
    return Stem(tag) + "." + ExtensionOf(mode);
}

std::string AutosaveLockName(const std::string& tag) {
    return Stem(tag) + ".lock";
}

std::vector<std::string> AutosaveTags(const std::string& folder) {
    std::vector<std::string> tags;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string tag;
        if (TagOf(it->path().filename().string(), tag) &&
            std::find(tags.begin(), tags.end(), tag) == tags.end())
            tags.push_back(tag);
    }
    return tags;
}

std::vector<AutosaveFile> AutosaveFilesOf(const std::string& folder, const std::string& tag) {
    std::vector<AutosaveFile> files;
    for (const qm::EditMode mode : AllEditModes) {
        if (!Autosaved(mode)) continue;
        const std::string path = folder + "/" + AutosaveFileName(tag, mode);
        std::error_code ec;
        if (!fs::is_regular_file(path, ec)) continue;
        const auto time = fs::last_write_time(path, ec);
        if (!ec) files.push_back({path, mode, time});
    }
    return files;
}

IoStatus OwnFolderReady(const std::string& folder, bool makeIt) {
    std::error_code ec;
    const fs::file_status status = fs::status(folder, ec);
    if (fs::is_directory(status)) return IoStatus::Ok();
    if (fs::exists(status)) return IoStatus::Fail(folder, "Not a folder");
    if (makeIt) {
        fs::create_directories(folder, ec);
        // A part of the path that is a file stops the making half way.
        if (ec == std::errc::not_a_directory || ec == std::errc::file_exists)
            return IoStatus::Fail(folder, "Not a folder");
    }
    return IoStatus::Ok();  // a folder that cannot be made: the file's own write says why
}

}  // namespace qm
