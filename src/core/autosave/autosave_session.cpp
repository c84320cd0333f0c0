#include "core/autosave/autosave_session.h"

#include <algorithm>
#include <filesystem>

namespace qm {

namespace {

bool ByTime(const AutosaveFile& a, const AutosaveFile& b) {
    return a.time < b.time;
}

std::string LockPath(const std::string& folder, const std::string& tag) {
    return folder + "/" + AutosaveLockName(tag);
}

}  // namespace

// The plain files of earlier versions have no lock: one is made for them, so that a second
// session started meanwhile does not offer them too.
void AutosaveSession::Start(const std::string& folder) {
    for (const std::string& tag : AutosaveTags(folder)) {
        if (KeptAside(folder, tag) || (own_ && own_->folder == folder && own_->tag == tag))
            continue;
        Owned held{folder, tag, {}};
        const std::string lock = LockPath(folder, tag);
        IoStatus failure;
        SessionLock::Outcome outcome = held.lock.TakeStale(lock, failure);
        if (tag.empty() && outcome == SessionLock::Outcome::Exists)
            outcome = held.lock.Create(lock, failure);
        const std::vector<AutosaveFile> files = AutosaveFilesOf(folder, tag);
        if (outcome == SessionLock::Outcome::Taken) {
            leftOver_.insert(leftOver_.end(), files.begin(), files.end());
            keptAside_.push_back(std::move(held));
        } else if (tag.empty() && outcome == SessionLock::Outcome::Failed) {
            // A folder where no lock can be made: still offered, though not kept from others.
            leftOver_.insert(leftOver_.end(), files.begin(), files.end());
        }
    }
    std::stable_sort(leftOver_.begin(), leftOver_.end(), ByTime);
}

bool AutosaveSession::KeptAside(const std::string& folder, const std::string& tag) const {
    return std::any_of(keptAside_.begin(), keptAside_.end(),
                       [&](const Owned& o) { return o.folder == folder && o.tag == tag; });
}

bool AutosaveSession::Recovered(const std::string& path) const {
    return std::find(recovered_.begin(), recovered_.end(), path) != recovered_.end();
}

const std::string* AutosaveSession::OwnFile(const std::string& folder, qm::EditMode mode,
                                            IoStatus& failure) {
    if (own_ && own_->folder != folder) {
        own_->lock.Remove();
        own_.reset();
    }
    if (!own_ && !TakeNumber(folder, failure)) return nullptr;
    std::string& path = ownPaths_[ModeIndex(mode)];
    if (path.empty()) path = folder + "/" + AutosaveFileName(own_->tag, mode);
    return &path;
}

// The lowest number with no lock: free, or left by a session that ended normally.
bool AutosaveSession::TakeNumber(const std::string& folder, IoStatus& failure) {
    for (int n = 1;; ++n) {
        const std::string tag = std::to_string(n);
        SessionLock lock;
        switch (lock.Create(LockPath(folder, tag), failure)) {
            case SessionLock::Outcome::Taken:
                own_ = Owned{folder, tag, std::move(lock)};
                for (std::string& path : ownPaths_) path.clear();
                return true;
            case SessionLock::Outcome::Failed:
                return false;
            case SessionLock::Outcome::Exists:
            case SessionLock::Outcome::Live:
                break;
        }
    }
}

std::optional<AutosaveFile> AutosaveSession::ToRecover(const std::string& folder,
                                                       qm::EditMode mode) const {
    std::optional<AutosaveFile> leftOver, other;
    const auto newer = [](std::optional<AutosaveFile>& best, const AutosaveFile& file) {
        if (!best || best->time < file.time) best = file;
    };
    for (const std::string& tag : AutosaveTags(folder)) {
        const bool own = own_ && own_->folder == folder && own_->tag == tag;
        const bool kept = KeptAside(folder, tag);
        const std::string lock = LockPath(folder, tag);
        std::error_code ec;
        const bool locked = std::filesystem::exists(lock, ec);
        if (!own && !kept && locked && LockIsLive(lock)) continue;  // another running session's
        const bool leftBehind = kept || (!own && (locked || tag.empty()));
        for (const AutosaveFile& file : AutosaveFilesOf(folder, tag)) {
            if (file.mode != mode) continue;
            newer(leftBehind && !Recovered(file.path) ? leftOver : other, file);
        }
    }
    return leftOver ? leftOver : other;
}

void AutosaveSession::End() {
    if (own_) own_->lock.Remove();
    own_.reset();
    for (Owned& held : keptAside_) {
        for (const AutosaveFile& file : AutosaveFilesOf(held.folder, held.tag)) {
            std::error_code ec;
            std::filesystem::remove(file.path, ec);
        }
        held.lock.Remove();
    }
    keptAside_.clear();
    leftOver_.clear();
}

}  // namespace qm
