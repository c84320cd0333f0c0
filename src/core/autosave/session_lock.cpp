#include "core/autosave/session_lock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <utility>

namespace qm {

namespace {

struct flock WholeFile(short type) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    return lock;
}

// The file system offers no such locks: the pid in the file is all there is to go by.
bool LocksUnsupported(int err) {
    return err == EINVAL || err == ENOLCK || err == EOPNOTSUPP || err == ENOSYS;
}

long PidIn(int fd) {
    char text[32] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) return 0;
    return std::strtol(text, nullptr, 10);
}

bool ProcessAlive(long pid) {
    return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

}  // namespace

SessionLock::~SessionLock() {
    Close();
}

SessionLock::SessionLock(SessionLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}

SessionLock& SessionLock::operator=(SessionLock&& other) noexcept {
    if (this != &other) {
        Close();
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
    }
    return *this;
}

void SessionLock::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

// The file is made with O_EXCL and locked at once; a session that probes it in between may take
// it for stale and hold it first, and then this one simply looks for another name.
SessionLock::Outcome SessionLock::Create(const std::string& path, IoStatus& failure) {
    Close();
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        if (errno == EEXIST) return Outcome::Exists;
        failure = IoStatus::Fail(path, IoReason(errno));
        return Outcome::Failed;
    }
    path_ = path;
    if (Hold(failure)) return Outcome::Taken;
    if (!Held()) return Outcome::Live;
    Remove();  // made here and never usable: it goes again
    return Outcome::Failed;
}

// The name must still be the file that was locked: a session that ended may have removed it and
// another made a new one under the same name meanwhile.
SessionLock::Outcome SessionLock::TakeStale(const std::string& path, IoStatus& failure) {
    Close();
    fd_ = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd_ < 0) {
        if (errno == ENOENT) return Outcome::Exists;  // gone: nothing to take over
        failure = IoStatus::Fail(path, IoReason(errno));
        return Outcome::Failed;
    }
    path_ = path;
    if (!Hold(failure)) return Held() ? Outcome::Failed : Outcome::Live;
    struct stat held {
    }, named{};
    if (::fstat(fd_, &held) != 0 || ::stat(path.c_str(), &named) != 0 ||
        held.st_ino != named.st_ino || held.st_dev != named.st_dev) {
        Close();
        return Outcome::Exists;
    }
    return Outcome::Taken;
}

// Takes the lock and writes this process's pid into the file. Closes the file when another
// process holds it; keeps it open with failure set when the pid cannot be written.
bool SessionLock::Hold(IoStatus& failure) {
    struct flock lock = WholeFile(F_WRLCK);
    if (::fcntl(fd_, F_OFD_SETLK, &lock) != 0) {
        const int err = errno;
        if (!LocksUnsupported(err) || ProcessAlive(PidIn(fd_))) {
            Close();
            return false;
        }
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd_, 0) != 0 ||
        ::pwrite(fd_, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
        failure = IoStatus::Fail(path_, IoReason(errno));
        return false;
    }
    return true;
}

void SessionLock::Remove() {
    if (!Held()) return;
    ::unlink(path_.c_str());
    Close();
}

bool LockIsLive(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct flock lock = WholeFile(F_WRLCK);
    bool live;
    if (::fcntl(fd, F_OFD_GETLK, &lock) == 0)
        live = lock.l_type != F_UNLCK;
    else
        live = ProcessAlive(PidIn(fd));
    ::close(fd);
    return live;
}

}  // namespace qm
