#pragma once
#include <pwd.h>

#include <string>

namespace qm {

// The user's home folder, under which the editor's own folders lie: HOME, else the home folder
// the user database gives the user. With neither, problem says where it looked.
struct HomeFolder {
    std::string path;
    std::string problem;
};
HomeFolder FindHomeFolder(const char* home, const passwd* entry, uid_t user);
HomeFolder FindHomeFolder();  // of this process: getenv("HOME"), getpwuid(getuid())

}  // namespace qm
