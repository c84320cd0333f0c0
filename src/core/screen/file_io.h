#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace qm {

// The outcome of a file operation. A failure carries the file's path and the reason in words
// ("File not found", "Read beyond end of file", "File access denied", "Disk full", ...).
struct IoStatus {
    bool ok = true;
    std::string path;
    std::string reason;

    static IoStatus Ok() { return {}; }
    static IoStatus Fail(std::string path, std::string reason) {
        return {false, std::move(path), std::move(reason)};
    }
    explicit operator bool() const { return ok; }
    // "<path>: <reason>", the text shown to the user.
    std::string Message() const;
};

// Reads exactly count bytes from the start of the file into dest, all or nothing: on any failure
// (missing, unreadable, shorter than count) dest is left as it was. Bytes beyond count are ignored.
// The file is opened for reading only. When extra is given it receives how many bytes the file
// holds beyond count (0 on failure), so that a caller can say what it left unread.
IoStatus ReadFileExact(const std::string& path, void* dest, std::size_t count,
                       std::uint64_t* extra = nullptr);

// Replaces the file with exactly these bytes, or leaves the old file as it was: the bytes go to a
// file without a name in the same folder (or, where the file system refuses that, one named for
// its writer), which is flushed, named and then renamed over the target, keeping its permission
// bits (and its owner and group where the system allows). A process killed at any moment leaves
// the old file or the new one; a temporary it left by name is removed by the next write into
// that folder.
// - A file the user may not write, or that is not a regular file, is refused and left alone.
// - A symbolic link (or a chain of them) is followed: the file it names is replaced, beside
//   itself, and the link stays a link. A link to a file not yet there creates that file.
// - A writable file in a folder that refuses new files is overwritten in place instead: the
//   only way to save it. A failure half way writes the old bytes back; when even that fails the
//   message ends "; the file is damaged".
// Messages always name the path as given.
IoStatus WriteFileAtomic(const std::string& path, const void* data, std::size_t count);

// True when something of that name exists (a file, or a folder that a read will then refuse).
bool FileExists(const std::string& path);

// The words for an errno value, as the user sees them.
std::string IoReason(int errnum);

}  // namespace qm
