#include "core/screen/replacement_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace qm {

namespace {

constexpr char TempPrefix[] = ".quillmark-";
constexpr std::size_t PrefixLength = sizeof TempPrefix - 1;
constexpr int SuffixLength = 6;
// Names are random: a clash means another writer has just taken one, so the next will do.
constexpr int NameAttempts = 100;
// Longer than any write takes; a live writer touches its temporary with every block it writes.
constexpr time_t AgeLimit = 60 * 60;

bool IsAlphanumeric(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Six letters or digits, different for every call in this and any other process.
void RandomSuffix(char (&out)[SuffixLength + 1]) {
    static constexpr char Alphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::atomic<std::uint64_t> counter{0};
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    // splitmix64 over the time, the process and a count of the calls.
    std::uint64_t x = static_cast<std::uint64_t>(now.tv_nsec) ^
                      (static_cast<std::uint64_t>(now.tv_sec) << 30) ^
                      (static_cast<std::uint64_t>(::getpid()) << 40) ^
                      counter.fetch_add(1) * 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    x ^= x >> 31;
    for (int i = 0; i < SuffixLength; ++i) {
        out[i] = Alphabet[x % (sizeof Alphabet - 1)];
        x /= sizeof Alphabet - 1;
    }
    out[SuffixLength] = '\0';
}

// The writer a temporary's name records: its process number; 0 for the older form, which
// records none; -1 for a name that is not a temporary's.
long WriterOf(const char* name) {
    if (std::strncmp(name, TempPrefix, PrefixLength) != 0) return -1;
    const char* digits = name + PrefixLength;
    const char* p = digits;
    long pid = 0;
    while (*p >= '0' && *p <= '9' && p - digits < 10) pid = pid * 10 + (*p++ - '0');
    if (*p == '-' && pid > 0) {
        ++p;
    } else {
        p = digits;
        pid = 0;
    }
    for (int i = 0; i < SuffixLength; ++i)
        if (!IsAlphanumeric(p[i])) return -1;
    return p[SuffixLength] == '\0' ? pid : -1;
}

// This process's own temporaries may belong to a write on another of its threads.
bool WriterGone(long pid) {
    return pid > 0 && pid != ::getpid() && ::kill(static_cast<pid_t>(pid), 0) != 0 &&
           errno == ESRCH;
}

void RemoveIfAbandoned(int dir, const char* name, time_t now) {
    const long writer = WriterOf(name);
    if (writer < 0) return;
    struct stat st {};
    if (::fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) return;
    if (WriterGone(writer) || now - st.st_mtime > AgeLimit) ::unlinkat(dir, name, 0);
}

}  // namespace

ReplacementFile::~ReplacementFile() {
    if (named_) ::unlinkat(dir_, name_.data(), 0);
}

void ReplacementFile::NextName() {
    char suffix[SuffixLength + 1];
    RandomSuffix(suffix);
    std::snprintf(name_.data(), name_.size(), "%s%ld-%s", TempPrefix, static_cast<long>(::getpid()),
                  suffix);
}

int ReplacementFile::Create(int dir, TempKind kind) {
    dir_ = dir;
    if (kind == TempKind::Unnamed) {
        fd_.reset(::openat(dir, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
        if (fd_.get() >= 0) return 0;
        // Kernels without O_TMPFILE take it for a folder opened for writing.
        return errno == EOPNOTSUPP || errno == EISDIR ? Refused : errno;
    }
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        NextName();
        fd_.reset(::openat(dir, name_.data(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                           0600));
        if (fd_.get() >= 0) {
            named_ = true;
            return 0;
        }
        if (errno != EEXIST) return errno;
    }
    return EEXIST;
}

// An unnamed file gets a temporary's name first: rename, unlike link, replaces the old file in
// one step, and a kill between the two leaves a name that the next write recognises.
int ReplacementFile::Commit(const char* name) {
    if (!named_) {
        char self[32];
        std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd_.get());
        int err = EEXIST;
        for (int attempt = 0; attempt < NameAttempts && err == EEXIST; ++attempt) {
            NextName();
            err = ::linkat(AT_FDCWD, self, dir_, name_.data(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
        }
        if (err == ENOENT) return Refused;  // no /proc: the file cannot be given a name
        if (err != 0) return err;
        named_ = true;
    }
    if (::close(fd_.release()) != 0) return errno;
    if (::renameat(dir_, name_.data(), dir_, name) != 0) return errno;
    named_ = false;
    return 0;
}

// getdents64 into a buffer here, not readdir: the autosave passes this way at every mouse-up.
void RemoveAbandonedTemps(int dir) {
    Fd list(::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (list.get() < 0) return;  // a folder that may not be listed is written all the same
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    alignas(dirent64) char buffer[4096];
    for (ssize_t n; (n = ::getdents64(list.get(), buffer, sizeof buffer)) > 0;) {
        for (ssize_t at = 0; at < n;) {
            const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
            at += entry->d_reclen;
            RemoveIfAbandoned(dir, entry->d_name, now.tv_sec);
        }
    }
}

}  // namespace qm
