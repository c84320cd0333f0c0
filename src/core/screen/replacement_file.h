#pragma once
#include <array>
#include <climits>
#include <cstddef>
#include <string>

#include "core/screen/read_file.h"

namespace qm {

// Where the new bytes of a file wait until they are complete.
enum class TempKind {
    // A file without a name (O_TMPFILE), named only when complete: a kill leaves nothing.
    Unnamed,
    // A file named for its writer (".quillmark-<pid>-XXXXXX"), for file systems that refuse
    // unnamed ones: a later write into the folder removes it once its writer is gone.
    Named,
};

// The file that is to replace another in the same folder. Until Commit it is removed (or, when
// unnamed, simply forgotten) as it goes out of scope.
class ReplacementFile {
public:
    // Returned by Create when the file system cannot make that kind of file.
    static constexpr int Refused = -1;

    ReplacementFile() = default;
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;
    ~ReplacementFile();

    // Makes the file in the folder open as dir (which must outlive it); 0, Refused or errno.
    int Create(int dir, TempKind kind);
    int fd() const { return fd_.get(); }
    // Closes the file and puts it in the place of name in the folder: 0, Refused or errno.
    int Commit(const char* name);

private:
    void NextName();  // a fresh temporary's name, for this process, into name_

    Fd fd_;
    int dir_ = -1;
    bool named_ = false;
    std::array<char, NAME_MAX + 1> name_{};
};

// Removes the temporaries that writers left in the folder open as dir: those whose writer has
// gone, and any (of this or an older form, ".quillmark-XXXXXX") untouched for longer than a
// write can take, in case the writer's number has since been given to another process.
void RemoveAbandonedTemps(int dir);

// WriteFileAtomic with the kind of temporary to try first; the named kind serves when the
// unnamed is refused.
IoStatus WriteFileAtomic(const std::string& path, const void* data, std::size_t count,
                         TempKind first);

}  // namespace qm
