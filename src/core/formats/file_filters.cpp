#include "core/formats/file_filters.h"

#include <array>
#include <vector>

#include "core/formats/format_table.h"

namespace qm {

namespace {

using Entry = std::vector<const FileKind*>;

constexpr char AllFiles[] = "|All files|*.*";
constexpr char EverythingRead[] = "ZX Spectrum screens, tapes, snapshots and disks";

// "description (*.gsc,*.lce)|*.gsc;*.GSC;*.lce;*.LCE"
std::string LoadEntryOf(const char* description, const Entry& kinds) {
    std::string shown, patterns;
    for (const FileKind* k : kinds) {
        shown.append(shown.empty() ? "*" : ",*").append(k->Extension);
        patterns.append(patterns.empty() ? "" : ";").append(k->LoadPatterns);
    }
    return std::string(description) + " (" + shown + ")|" + patterns;
}

std::string LoadFilter(EditMode mode, bool ownOnly) {
    const auto entries = ByLoadEntry([&](const FileKind& k) {
        return k.ReadInto(mode) && (!ownOnly || k.Kind == FormatKind::ModeFile);
    });
    std::string filter;
    if (!ownOnly && TraitsOf(mode).ReadsContainers) {
        Entry everything;
        for (const Entry& entry : entries)
            everything.insert(everything.end(), entry.begin(), entry.end());
        filter = LoadEntryOf(EverythingRead, everything) + '|';
    }
    for (const Entry& entry : entries) filter += LoadEntryOf(entry.front()->LoadEntry, entry) + '|';
    if (!filter.empty()) filter.pop_back();
    return filter + AllFiles;
}

// "description (*.scr)|*.scr" for each kind offered that the mode's document is written to.
std::string SaveFilter(EditMode mode, bool ownOnly) {
    std::string filter;
    for (const FileKind& k : FileKinds()) {
        const WriteRoute route = k.RouteOf(DocumentOf(mode));
        if (!k.SaveOffered || route == WriteRoute::Refused) continue;
        if (ownOnly && route != WriteRoute::OwnFile) continue;
        const std::string pattern = std::string("*").append(k.Extension);
        filter.append(filter.empty() ? "" : "|").append(k.Description);
        filter.append(" (").append(pattern).append(")|").append(pattern);
    }
    return filter;
}

using ByMode = std::array<std::string, AllEditModes.size()>;

template <typename Make>
ByMode ForEachMode(Make make) {
    ByMode made;
    for (const EditMode mode : AllEditModes) made[ModeIndex(mode)] = make(mode);
    return made;
}

}  // namespace

const std::string& LoadFilterOf(EditMode mode) {
    static const ByMode filters = ForEachMode([](EditMode m) { return LoadFilter(m, true); });
    return filters[ModeIndex(mode)];
}

const std::string& SaveFilterOf(EditMode mode) {
    static const ByMode filters = ForEachMode([](EditMode m) { return SaveFilter(m, true); });
    return filters[ModeIndex(mode)];
}

const std::string& DocumentLoadFilterOf(EditMode mode) {
    static const ByMode filters = ForEachMode([](EditMode m) { return LoadFilter(m, false); });
    return filters[ModeIndex(mode)];
}

const std::string& DocumentSaveFilterOf(EditMode mode) {
    static const ByMode filters = ForEachMode([](EditMode m) { return SaveFilter(m, false); });
    return filters[ModeIndex(mode)];
}

}  // namespace qm
