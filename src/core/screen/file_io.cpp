#include "core/screen/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <utility>
#include <vector>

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

namespace {

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// Reads until count bytes or end of file; returns the bytes read, or -1 with errno set.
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

// The name of a temporary file beside the target, in a fixed buffer: the autosave runs at every
// mouse-up and allocates nothing. False when the name does not fit.
constexpr char TempName[] = ".quillmark-XXXXXX";
using TempPath = std::array<char, PATH_MAX>;

bool TempPathBeside(const std::string& path, TempPath& out) {
    const auto slash = path.find_last_of('/');
    const std::size_t folder = slash == std::string::npos ? 0 : slash + 1;
    if (folder + sizeof TempName > out.size()) return false;
    std::memcpy(out.data(), path.data(), folder);
    std::memcpy(out.data() + folder, TempName, sizeof TempName);
    return true;
}

// The permissions a newly created file would get, or those of the file being replaced.
mode_t TargetMode(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) return st.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

bool FileExists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

IoStatus ReadFileExact(const std::string& path, void* dest, std::size_t count) {
    // Non-blocking, so that a pipe or device chosen by mistake is refused instead of waited on.
    Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) return IoStatus::Fail(path, IoReason(errno));
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return IoStatus::Fail(path, IoReason(errno));
    if (S_ISDIR(st.st_mode)) return IoStatus::Fail(path, IoReason(EISDIR));
    if (!S_ISREG(st.st_mode)) return IoStatus::Fail(path, "Not a regular file");
    std::vector<unsigned char> scratch(count);
    const long n = ReadFully(fd.get(), scratch.data(), count);
    if (n < 0) return IoStatus::Fail(path, IoReason(errno));
    if (static_cast<std::size_t>(n) < count) return IoStatus::Fail(path, "Read beyond end of file");
    std::memcpy(dest, scratch.data(), count);
    return IoStatus::Ok();
}

IoStatus WriteFileAtomic(const std::string& path, const void* data, std::size_t count) {
    if (path.empty()) return IoStatus::Fail(path, IoReason(ENOENT));
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return IoStatus::Fail(path, IoReason(EISDIR));
    TempPath temp;
    if (!TempPathBeside(path, temp)) return IoStatus::Fail(path, IoReason(ENAMETOOLONG));
    Fd fd(::mkstemp(temp.data()));
    if (fd.get() < 0) return IoStatus::Fail(path, IoReason(errno == ENOENT ? ENOTDIR : errno));
    auto fail = [&](int err) {
        ::unlink(temp.data());
        return IoStatus::Fail(path, IoReason(err));
    };
    if (::fchmod(fd.get(), TargetMode(path)) != 0) return fail(errno);
    if (!WriteFully(fd.get(), static_cast<const unsigned char*>(data), count)) return fail(errno);
    if (::fsync(fd.get()) != 0) return fail(errno);
    if (::close(fd.release()) != 0) return fail(errno);
    if (::rename(temp.data(), path.c_str()) != 0) return fail(errno);
    return IoStatus::Ok();
}

}  // namespace qm
