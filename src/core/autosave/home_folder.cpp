#include "core/autosave/home_folder.h"

#include <unistd.h>

#include <cstdlib>

namespace qm {

HomeFolder FindHomeFolder(const char* home, const passwd* entry, uid_t user) {
    if (home && *home) return {home, {}};
    if (entry && entry->pw_dir && *entry->pw_dir) return {entry->pw_dir, {}};
    return {{},
            "No home folder for the editor's own files: HOME is not set and the user database "
            "has no home folder for user " +
                std::to_string(user)};
}

HomeFolder FindHomeFolder() {
    const uid_t user = ::getuid();
    const char* home = std::getenv("HOME");
    return FindHomeFolder(home, home && *home ? nullptr : ::getpwuid(user), user);
}

}  // namespace qm
