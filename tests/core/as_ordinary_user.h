#pragma once
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>

namespace qm::test {

// Root may read and write every file whatever its permission bits say, so what an ordinary user
// may do is tried as one: as root, check runs in a forked child that has become `nobody`;
// otherwise it runs here. check returns an empty string when all held, else what did not.
// The result is empty too when all held, else the failure in words: the child's exit status
// says whether it held (0), failed (1) or could not become nobody (2); its words come through a
// pipe. Files and folders the check uses must be open to nobody (see OpenToEveryone).
inline std::string AsOrdinaryUser(const std::function<std::string()>& check) {
    if (::geteuid() != 0) return check();
    int words[2];
    if (::pipe(words) != 0) return std::string("pipe: ") + std::strerror(errno);
    const pid_t child = ::fork();
    if (child < 0) return std::string("fork: ") + std::strerror(errno);
    if (child == 0) {
        ::close(words[0]);
        const passwd* nobody = ::getpwnam("nobody");
        const uid_t uid = nobody ? nobody->pw_uid : 65534;
        const gid_t gid = nobody ? nobody->pw_gid : 65534;
        int status = 2;
        std::string said;
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) {
            said = std::string("cannot become nobody: ") + std::strerror(errno);
        } else {
            said = check();
            status = said.empty() ? 0 : 1;
        }
        [[maybe_unused]] const ssize_t n = ::write(words[1], said.data(), said.size());
        // _exit: the child must not run the test program's exit handlers or destructors, which
        // would remove the parent's temporary folders.
        ::_exit(status);
    }
    ::close(words[1]);
    std::string said;
    char buffer[256];
    for (ssize_t n; (n = ::read(words[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        said.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(words[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status))
        return "the check as nobody died of signal " + std::to_string(WTERMSIG(status));
    switch (WEXITSTATUS(status)) {
        case 0:
            return {};
        case 1:
            return "as nobody: " + said;
        default:
            return "the check as nobody did not run (exit status " +
                   std::to_string(WEXITSTATUS(status)) + "): " + said;
    }
}

// Lets nobody into a test's folder: a new temporary folder is open to its owner only.
inline void OpenToEveryone(const std::string& path, mode_t mode = 0777) {
    ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path << ": " << std::strerror(errno);
}

}  // namespace qm::test
