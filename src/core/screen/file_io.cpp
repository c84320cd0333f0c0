#include "core/screen/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "core/screen/read_file.h"
#include "core/screen/replacement_file.h"

namespace qm {

std::string IoStatus::Message() const {
    return ok ? std::string() : path + ": " + reason;
}

std::string IoReason(int errnum) {
    switch (errnum) {
        case ENOENT:
            return "File not found";
        case ENOTDIR:
            return "Path not found";
        case EACCES:
        case EPERM:
        case EROFS:
        case ETXTBSY:
            return "File access denied";
        case EISDIR:
            return "Is a folder, not a file";
        case ENOSPC:
        case EDQUOT:
            return "Disk full";
        case ENAMETOOLONG:
            return "File name too long";
        case EFBIG:
            return "File too large";
        default:
            return std::strerror(errnum);
    }
}

Fd::~Fd() {
    if (fd_ >= 0) ::close(fd_);
}

void Fd::reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
}

IoStatus OpenRegularFile(const std::string& path, Fd& fd, struct stat& st) {
    fd.reset(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) return IoStatus::Fail(path, IoReason(errno));
    if (::fstat(fd.get(), &st) != 0) return IoStatus::Fail(path, IoReason(errno));
    if (S_ISDIR(st.st_mode)) return IoStatus::Fail(path, IoReason(EISDIR));
    if (!S_ISREG(st.st_mode)) return IoStatus::Fail(path, "Not a regular file");
    return IoStatus::Ok();
}

long ReadFully(int fd, unsigned char* buf, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::read(fd, buf + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<long>(done);
}

namespace {

bool WriteFully(int fd, const unsigned char* buf, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::write(fd, buf + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Paths live in fixed buffers: the autosave runs at every mouse-up and allocates nothing.
using PathBuffer = std::array<char, PATH_MAX>;

// The length of the folder part of a path, its last slash included.
std::size_t FolderLength(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash == nullptr ? 0 : static_cast<std::size_t>(slash - path) + 1;
}

// Linux itself gives up after 40 links in one path: a longer chain is taken for a loop.
constexpr int MaxLinkHops = 40;

// Follows the symbolic links at the end of the path to the file a save replaces, into target.
// exists says whether that file is there, and st then describes it; a link may name a file yet
// to be made. Returns 0 or an errno value.
int FollowLinks(const std::string& path, PathBuffer& target, struct stat& st, bool& exists) {
    exists = false;
    if (path.size() >= target.size()) return ENAMETOOLONG;
    std::memcpy(target.data(), path.c_str(), path.size() + 1);
    for (int hops = 0;; ++hops) {
        if (::lstat(target.data(), &st) != 0) return errno == ENOENT ? 0 : errno;
        if (!S_ISLNK(st.st_mode)) {
            exists = true;
            return 0;
        }
        if (hops == MaxLinkHops) return ELOOP;
        PathBuffer link;
        const ssize_t n = ::readlink(target.data(), link.data(), link.size());
        if (n < 0) return errno;
        if (n == 0) return ENOENT;
        const auto length = static_cast<std::size_t>(n);
        // A relative link is read from the folder the link is in.
        const std::size_t folder = link[0] == '/' ? 0 : FolderLength(target.data());
        if (folder + length >= target.size()) return ENAMETOOLONG;
        std::memcpy(target.data() + folder, link.data(), length);
        target[folder + length] = '\0';
    }
}

// The file-creation mask, read while the program starts: umask can only be read by setting it,
// which must not happen while another thread (the autosave writer) may be creating a file.
mode_t ReadCreationMask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}
const mode_t CreationMask = ReadCreationMask();

// Root saving someone else's file gives it back to them, and a user's file keeps its shared
// group. Where the system does not allow it, the file is saved all the same, as the saver's.
void KeepOwner(int fd, const struct stat& old) {
    [[maybe_unused]] const bool kept = ::fchown(fd, old.st_uid, old.st_gid) == 0 ||
                                       ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0;
}

// Writes the bytes from the start of the file and cuts it there.
bool Overwrite(int fd, const unsigned char* data, std::size_t count) {
    return ::lseek(fd, 0, SEEK_SET) == 0 && WriteFully(fd, data, count) &&
           ::ftruncate(fd, static_cast<off_t>(count)) == 0 && ::fsync(fd) == 0;
}

// For a writable file in a folder that refuses new files: overwritten in place, the only way to
// save it. Its old bytes are read first, to be written back when the write fails half way; only
// when that fails too (or a file that may be written but not read gave none) is the file left
// damaged, and the message says so. Non-blocking, so that a pipe put there meanwhile is refused,
// not waited on. The one allocation on the way, and a rare way: the autosave's folder is the
// program's own.
IoStatus WriteInPlace(const std::string& path, const char* target, const void* data,
                      std::size_t count) {
    bool readable = true;
    Fd fd(::open(target, O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0 && errno == EACCES) {
        readable = false;
        fd.reset(::open(target, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    }
    if (fd.get() < 0) return IoStatus::Fail(path, IoReason(errno));
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return IoStatus::Fail(path, IoReason(errno));
    if (!S_ISREG(st.st_mode)) return IoStatus::Fail(path, "Not a regular file");
    const std::size_t oldSize = readable ? static_cast<std::size_t>(st.st_size) : 0;
    std::unique_ptr<unsigned char[]> old(new (std::nothrow) unsigned char[oldSize]);
    if (!old) return IoStatus::Fail(path, IoReason(ENOMEM));
    const long kept = ReadFully(fd.get(), old.get(), oldSize);
    if (kept < 0) return IoStatus::Fail(path, IoReason(errno));
    if (Overwrite(fd.get(), static_cast<const unsigned char*>(data), count)) {
        if (::close(fd.release()) != 0) return IoStatus::Fail(path, IoReason(errno));
        return IoStatus::Ok();
    }
    const std::string reason = IoReason(errno);
    if (readable && Overwrite(fd.get(), old.get(), static_cast<std::size_t>(kept)))
        return IoStatus::Fail(path, reason);
    return IoStatus::Fail(path, reason + "; the file is damaged");
}

// The folder a file is in, for the calls that work within it; its last slash is kept, so that a
// file named as a folder is refused as one.
int OpenFolder(const char* target, std::size_t folderLength) {
    if (folderLength == 0) return ::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    PathBuffer folder;
    std::memcpy(folder.data(), target, folderLength);
    folder[folderLength] = '\0';
    return ::open(folder.data(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

// Writes the bytes into a new file in dir and puts it in the place of name, with the permission
// bits (and owner) of the old file when there is one: 0, ReplacementFile::Refused or errno.
// created tells a refusal to make the file from a failure later on.
int WriteReplacement(int dir, const char* name, TempKind kind, const struct stat* old,
                     const void* data, std::size_t count, bool& created) {
    ReplacementFile file;
    const int err = file.Create(dir, kind);
    created = err == 0;
    if (err != 0) return err;
    if (old) KeepOwner(file.fd(), *old);
    // After the owner: a change of owner clears the set-id bits.
    const mode_t mode = old ? old->st_mode & 07777 : 0666 & ~CreationMask;
    if (::fchmod(file.fd(), mode) != 0) return errno;
    if (!WriteFully(file.fd(), static_cast<const unsigned char*>(data), count)) return errno;
    if (::fsync(file.fd()) != 0) return errno;
    return file.Commit(name);
}

}  // namespace

bool FileExists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

IoStatus ReadFileExact(const std::string& path, void* dest, std::size_t count,
                       std::uint64_t* extra) {
    if (extra) *extra = 0;
    Fd fd;
    struct stat st {};
    if (IoStatus opened = OpenRegularFile(path, fd, st); !opened) return opened;
    std::vector<unsigned char> scratch(count);
    const long n = ReadFully(fd.get(), scratch.data(), count);
    if (n < 0) return IoStatus::Fail(path, IoReason(errno));
    if (static_cast<std::size_t>(n) < count) return IoStatus::Fail(path, "Read beyond end of file");
    std::memcpy(dest, scratch.data(), count);
    if (extra && static_cast<std::uint64_t>(st.st_size) > count)
        *extra = static_cast<std::uint64_t>(st.st_size) - count;
    return IoStatus::Ok();
}

IoStatus WriteFileAtomic(const std::string& path, const void* data, std::size_t count) {
    return WriteFileAtomic(path, data, count, TempKind::Unnamed);
}

IoStatus WriteFileAtomic(const std::string& path, const void* data, std::size_t count,
                         TempKind first) {
    if (path.empty()) return IoStatus::Fail(path, IoReason(ENOENT));
    PathBuffer target;
    struct stat st {};
    bool exists = false;
    if (const int err = FollowLinks(path, target, st, exists))
        return IoStatus::Fail(path, IoReason(err));
    if (exists) {
        if (S_ISDIR(st.st_mode)) return IoStatus::Fail(path, IoReason(EISDIR));
        if (!S_ISREG(st.st_mode)) return IoStatus::Fail(path, "Not a regular file");
        // The folder's permissions would let the rename replace a file its user protected.
        if (::faccessat(AT_FDCWD, target.data(), W_OK, AT_EACCESS) != 0)
            return IoStatus::Fail(path, IoReason(errno));
    }
    const std::size_t folderLength = FolderLength(target.data());
    const Fd dir(OpenFolder(target.data(), folderLength));
    if (dir.get() < 0) return IoStatus::Fail(path, IoReason(errno == ENOENT ? ENOTDIR : errno));
    RemoveAbandonedTemps(dir.get());
    const char* name = target.data() + folderLength;
    const struct stat* old = exists ? &st : nullptr;
    bool created = false;
    int err = WriteReplacement(dir.get(), name, first, old, data, count, created);
    if (err == ReplacementFile::Refused)
        err = WriteReplacement(dir.get(), name, TempKind::Named, old, data, count, created);
    if (err == 0) return IoStatus::Ok();
    if (!created && exists && (err == EACCES || err == EPERM))
        return WriteInPlace(path, target.data(), data, count);
    return IoStatus::Fail(path, IoReason(err == ENOENT ? ENOTDIR : err));
}

}  // namespace qm
