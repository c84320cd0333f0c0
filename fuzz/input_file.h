#pragma once
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace qm::fuzz {

// The fuzz input as a file, for the readers that take a path, as the program's do. One file per
// harness process, in /dev/shm so that a million runs stay in memory, rewritten for every input
// and removed when the harness ends.
class InputFile {
public:
    explicit InputFile(const std::string& name) {
        const char* folder = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : std::getenv("TMPDIR");
        path_ = std::string(folder ? folder : "/tmp") + "/quillmark-fuzz-" +
                std::to_string(::getpid()) + "-" + name;
    }
    ~InputFile() { ::unlink(path_.c_str()); }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // Returns the path. A file that cannot be written is the harness's own failure, not a
    // finding: it stops with a message instead of fuzzing nothing.
    const std::string& Write(const std::uint8_t* data, std::size_t size) {
        const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        std::size_t done = 0;
        while (fd >= 0 && done < size) {
            const ssize_t n = ::write(fd, data + done, size - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        if (fd < 0 || done != size || ::close(fd) != 0) {
            std::perror(path_.c_str());
            std::abort();
        }
        return path_;
    }

private:
    std::string path_;
};

// Stops the run as a finding when a reader breaks its own promise (all or nothing, a reason for
// every failure): libFuzzer keeps the input that did it.
inline void Check(bool held, const char* promise) {
    if (held) return;
    std::fprintf(stderr, "broken promise: %s\n", promise);
    std::abort();
}

}  // namespace qm::fuzz
