#pragma once
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>

namespace qm::test {

// AddressSanitizer reserves terabytes of address space for its shadow memory and answers an
// allocation it cannot make by aborting, so a limit on the address space tests nothing there.
constexpr bool AddressSanitizerRuns() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#else
    return false;
#endif
#else
    return false;
#endif
}

#define QM_SKIP_UNDER_ADDRESS_SANITIZER()                                              \
    if (::qm::test::AddressSanitizerRuns())                                            \
    GTEST_SKIP() << "a limit on the address space cannot be set under AddressSanitizer"

// The address space the process has mapped now, in bytes.
inline std::uint64_t MappedBytes() {
    std::ifstream status("/proc/self/status");
    for (std::string key; status >> key;) {
        std::uint64_t kb = 0;
        if (key == "VmSize:" && status >> kb) return kb * 1024;
    }
    return 0;
}

// Runs work in a forked child allowed only `extra` bytes of address space beyond what it has
// mapped at the start, and returns what work returned; a child that died instead says how.
inline std::string WithLittleMemory(std::uint64_t extra, const std::function<std::string()>& work) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        const rlimit limit{MappedBytes() + extra, MappedBytes() + extra};
        std::string said = ::setrlimit(RLIMIT_AS, &limit) == 0 ? work() : "no limit";
        for (std::size_t done = 0; done < said.size();) {
            const ssize_t n = ::write(pipeEnds[1], said.data() + done, said.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    std::string said;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) said.append(buffer, n);
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) return "child killed by signal " + std::to_string(WTERMSIG(status));
    return said;
}

}  // namespace qm::test
