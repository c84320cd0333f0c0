#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/autosave/autosave_files.h"
#include "core/autosave/session_lock.h"

namespace qm {

// Which autosave files in the data folder are whose. A session writes only its own files, and
// takes its number when it first writes. At start it holds the lock of every session that did
// not end normally (its lock is stale) and of the plain files of earlier versions: those files
// are offered, and kept aside, never written, until this session ends normally and removes them.
// A session that ends normally removes its lock and leaves its files; the next session may then
// take its number and write over them, as the one autosave file of earlier versions was.
class AutosaveSession {
public:
    // Holds what earlier sessions left in the folder.
    void Start(const std::string& folder);
    // The files offered at start, oldest first.
    const std::vector<AutosaveFile>& LeftOver() const { return leftOver_; }

    // The path of this session's autosave file of the mode in the folder, taking a number in it
    // when needed (a session moved to another folder leaves its old number as at a normal end).
    // nullptr with failure set when no lock can be made there.
    const std::string* OwnFile(const std::string& folder, qm::EditMode mode, IoStatus& failure);

    // The file Recover autosave reads for the mode: a file a session left without ending normally
    // (kept aside by this session or not) that this session has not brought back yet, the newest
    // first; else the newest of this session's own and of sessions that ended normally. Files of
    // other running sessions are never chosen.
    std::optional<AutosaveFile> ToRecover(const std::string& folder, qm::EditMode mode) const;
    void NoteRecovered(const std::string& path) { recovered_.push_back(path); }

    // The normal end: this session's lock goes and its files stay; the files kept aside go.
    void End();

private:
    struct Owned {
        std::string folder;
        std::string tag;
        SessionLock lock;
    };
    bool Recovered(const std::string& path) const;
    bool KeptAside(const std::string& folder, const std::string& tag) const;
    bool TakeNumber(const std::string& folder, IoStatus& failure);

    std::vector<Owned> keptAside_;
    std::vector<AutosaveFile> leftOver_;
    std::vector<std::string> recovered_;
    std::optional<Owned> own_;
    std::string ownPaths_[AllEditModes.size()];  // by mode, so that an autosave builds no string
};

}  // namespace qm
