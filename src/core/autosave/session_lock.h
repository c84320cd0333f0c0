#pragma once
#include <string>

#include "core/screen/file_io.h"

namespace qm {

// A session's lock file, as QLockFile keeps one: the file holds the pid of the process that owns
// it, and an open-file-description lock (fcntl F_OFD_SETLK) on it lasts exactly as long as the
// owner holds it. The kernel drops that lock when the process dies, so a lock file left by a
// crash is recognised as stale even when its pid has since been given to another process. Where
// the file system refuses such locks, the pid decides: a lock of a process that is gone is stale.
class SessionLock {
public:
    SessionLock() = default;
    ~SessionLock();  // lets go of the lock and leaves the file: as a crash would
    SessionLock(SessionLock&& other) noexcept;
    SessionLock& operator=(SessionLock&& other) noexcept;
    SessionLock(const SessionLock&) = delete;
    SessionLock& operator=(const SessionLock&) = delete;

    enum class Outcome { Taken, Exists, Live, Failed };
    // Makes a new lock file and holds it; Exists when the name is already there.
    Outcome Create(const std::string& path, IoStatus& failure);
    // Holds a lock file that nobody holds; Live when a running process holds it.
    Outcome TakeStale(const std::string& path, IoStatus& failure);
    bool Held() const { return fd_ >= 0; }
    const std::string& Path() const { return path_; }
    // The end of a session: the file goes, then the lock is let go.
    void Remove();

private:
    bool Hold(IoStatus& failure);
    void Close();
    int fd_ = -1;
    std::string path_;
};

// True when a running process (this one included) holds the lock file at path.
bool LockIsLive(const std::string& path);

}  // namespace qm
