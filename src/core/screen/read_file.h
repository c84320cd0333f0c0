#pragma once
#include <sys/stat.h>

#include <string>
#include <utility>

#include "core/screen/file_io.h"

namespace qm {

// A file descriptor closed when it goes out of scope.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd();
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }
    void reset(int fd);

private:
    int fd_;
};

// Opens a file for reading, refusing folders, pipes and devices with the reason the user sees;
// st then describes the open file. Non-blocking, so that a pipe or device chosen by mistake is
// refused instead of waited on.
IoStatus OpenRegularFile(const std::string& path, Fd& fd, struct stat& st);

// Reads until count bytes or end of file; returns the bytes read, or -1 with errno set.
long ReadFully(int fd, unsigned char* buf, std::size_t count);

}  // namespace qm
