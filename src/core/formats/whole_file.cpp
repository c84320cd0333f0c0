#include "core/formats/whole_file.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "core/screen/read_file.h"

namespace qm {

namespace {

std::string TooLarge(std::size_t limit) {
    const bool megabytes = limit % (1u << 20) == 0;
    return "File too large (over " + std::to_string(megabytes ? limit >> 20 : limit) +
           (megabytes ? " MB)" : " bytes)");
}

}  // namespace

IoStatus ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes,
                       std::size_t limit) {
    Fd fd;
    struct stat st {};
    if (IoStatus opened = OpenRegularFile(path, fd, st); !opened) return opened;
    if (static_cast<std::uintmax_t>(st.st_size) > limit)
        return IoStatus::Fail(path, TooLarge(limit));
    // One byte more than the size, to notice a file that grew since fstat.
    std::vector<std::uint8_t> scratch(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t done = 0;
    while (done < scratch.size()) {
        const ssize_t n = ::read(fd.get(), scratch.data() + done, scratch.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return IoStatus::Fail(path, IoReason(errno));
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
        if (done > limit) return IoStatus::Fail(path, TooLarge(limit));
        if (done == scratch.size()) scratch.resize(std::min(limit + 1, 2 * scratch.size()));
    }
    scratch.resize(done);
    bytes = std::move(scratch);
    return IoStatus::Ok();
}

}  // namespace qm
