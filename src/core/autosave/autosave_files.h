#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "core/screen/edit_mode.h"
#include "core/screen/file_io.h"

namespace qm {

// The names of the autosave files in the data folder. Each session has a number N of its own and
// writes autosave-N.scr, autosave-N.gsc and autosave-N.icr, guarded by autosave-N.lock. The plain
// autosave.scr, .gsc and .icr are what earlier versions of the editor wrote, with no lock; they
// are the session of no number (an empty tag), which no session ever writes.
std::string AutosaveFileName(const std::string& tag, qm::EditMode mode);
std::string AutosaveLockName(const std::string& tag);

// One autosave file found in the folder.
struct AutosaveFile {
    std::string path;
    qm::EditMode mode;
    std::filesystem::file_time_type time;
    bool operator==(const AutosaveFile& other) const { return path == other.path; }
};

// The tags of the sessions that left anything in the folder (files or a lock), in no order.
std::vector<std::string> AutosaveTags(const std::string& folder);
// A session's autosave files that exist, in the order of the modes.
std::vector<AutosaveFile> AutosaveFilesOf(const std::string& folder, const std::string& tag);

// The folder can hold the editor's own files: it is a folder, or it is not there yet and
// makeIt makes it. The failure names the folder ("Not a folder" for a file of its name).
IoStatus OwnFolderReady(const std::string& folder, bool makeIt);

}  // namespace qm
