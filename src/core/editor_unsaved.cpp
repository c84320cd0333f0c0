#include <cstddef>
#include <cstring>
#include <filesystem>

#include "core/editor.h"
#include "core/screen/longer_file.h"
#include "core/screen/unpack_commit.h"

namespace qm {

namespace {

// Pictures of the mode that a save writes alike. A mask byte of 0 and one of MaskInterlace both
// mean an interlaced line (a commit writes the second), and the IFLI trailer is always rewritten.
bool SamePicture(const ModeTraits& traits, const void* a, const void* b) {
    if (!traits.HasMask) return std::memcmp(a, b, traits.ReadCount) == 0;
    const auto& x = *static_cast<const IfliImage*>(a);
    const auto& y = *static_cast<const IfliImage*>(b);
    if (std::memcmp(&x, &y, offsetof(IfliImage, MaskBytes)) != 0) return false;
    LineMaskArray maskX{}, maskY{};
    UnpackMask(x, maskX);
    UnpackMask(y, maskY);
    return maskX == maskY;
}

}  // namespace

bool Editor::IsModified(qm::EditMode mode) const {
    const ModeBundle b = const_cast<Editor&>(*this).Bundle(mode);
    return !SamePicture(b.Traits, b.Image, &saved_[ModeIndex(mode)].Bytes);
}

bool Editor::HasFile(qm::EditMode mode) const {
    return const_cast<Editor&>(*this).Bundle(mode).Name != TraitsOf(mode).DefaultName;
}

bool Editor::SaveDocument(qm::EditMode mode, const std::string& path) {
    return SaveMode(mode, path);
}

std::uint64_t Editor::BytesSaveWouldDrop(qm::EditMode mode, const std::string& path) const {
    const SavedPicture& saved = saved_[ModeIndex(mode)];
    if (saved.Unread == 0) return 0;
    std::error_code ec;
    const bool same =
        std::filesystem::equivalent(path, const_cast<Editor&>(*this).Bundle(mode).Name, ec);
    return same && !ec ? saved.Unread : 0;
}

bool Editor::SaveMode(qm::EditMode mode, const std::string& path) {
    if (!WriteMode(mode, path)) return false;
    MarkSaved(mode);
    return true;
}

void Editor::MarkSaved(qm::EditMode mode, std::uint64_t unread) {
    const ModeBundle b = Bundle(mode);
    SavedPicture& saved = saved_[ModeIndex(mode)];
    std::memcpy(&saved.Bytes, b.Image, b.Traits.FileSize);
    saved.Unread = unread;
}

// A file longer than its picture is read all the same; the status bar says what was left.
void Editor::NoteRead(qm::EditMode mode, const std::string& path, std::uint64_t unread) {
    const std::uint64_t beyond = BytesBeyondKind(mode, unread);
    MarkSaved(mode, beyond);
    if (beyond) changes_.Note = UnreadBytesNote(mode, path, beyond);
}

void Editor::NoteModifiedFlags() {
    for (const qm::EditMode mode : AllEditModes) {
        const bool modified = IsModified(mode);
        bool& shown = saved_[ModeIndex(mode)].ShownModified;
        if (modified != shown) changes_.Modified = true;
        shown = modified;
    }
}

}  // namespace qm
