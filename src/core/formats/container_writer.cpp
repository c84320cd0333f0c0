// WriteScreenToContainer: the screen put back where it would be read from.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/formats/container_kinds.h"
#include "core/formats/format_table.h"
#include "core/formats/screen_containers.h"
#include "core/formats/snapshot_reading.h"
#include "core/formats/sp_snapshot.h"
#include "core/formats/tap_writer.h"
#include "core/formats/tape_reading.h"
#include "core/formats/tape_screen_search.h"
#include "core/formats/whole_file.h"

namespace qm {

namespace {

using Bytes = std::vector<std::uint8_t>;

bool Missing(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) != 0 && errno == ENOENT;
}

// The screen block as it will be: the old flag, the screen, and the XOR of them.
Bytes NewScreenBlock(std::uint8_t flag, const ScreenImage& screen) {
    Bytes block(TapeScreenBlockSize);
    block[0] = flag;
    std::memcpy(block.data() + 1, &screen, sizeof screen);
    std::uint8_t sum = 0;
    for (std::size_t i = 0; i + 1 < block.size(); ++i) sum ^= block[i];
    block.back() = sum;
    return block;
}

// True when the patched tape reads as the old one with only the screen block changed.
bool OnlyScreenChanged(libspectrum_id_t type, const Bytes& before, const Bytes& after,
                       const Bytes& oldBlock, const Bytes& newBlock) {
    std::vector<Bytes> was, is;
    if (!TapeDataBlocks(type, before, was) || !TapeDataBlocks(type, after, is)) return false;
    if (was.size() != is.size()) return false;
    std::size_t changed = 0;
    for (std::size_t i = 0; i < was.size(); ++i) {
        if (was[i] == is[i]) continue;
        if (was[i] != oldBlock || is[i] != newBlock) return false;
        ++changed;
    }
    return changed <= 1;
}

// The screen block's bytes replaced where they lie in the file. libspectrum gives a block's
// bytes but not where they are, and its writers would rewrite the other blocks, so the block is
// looked for among the file's bytes (the same copy of it, counted from the start) and the result
// read back to be sure only that block changed.
IoStatus PatchTape(const std::string& path, libspectrum_id_t type, const Bytes& bytes,
                   const TapeScreen& found, const ScreenImage& screen) {
    const Bytes block = NewScreenBlock(found.Block[0], screen);
    std::size_t copy = 0;
    for (auto at = bytes.begin();; ++at) {
        at = std::search(at, bytes.end(), found.Block.begin(), found.Block.end());
        if (at == bytes.end()) break;
        if (copy++ < found.Copy) continue;
        Bytes patched = bytes;
        std::copy(block.begin(), block.end(), patched.begin() + (at - bytes.begin()));
        if (OnlyScreenChanged(type, bytes, patched, found.Block, block))
            return WriteFileAtomic(path, patched.data(), patched.size());
    }
    return IoStatus::Fail(path, "The screen block could not be found among the tape's bytes");
}

IoStatus WriteIntoTape(const std::string& path, const ContainerKind& kind,
                       const ScreenImage& screen) {
    Bytes bytes;
    if (IoStatus status = ReadWholeFile(path, bytes); !status) return status;
    const TapeScreen found = ReadTapeScreen(kind.Id, bytes);
    if (!found.Reading.Ok()) return IoStatus::Fail(path, found.Reading.Error);
    return PatchTape(path, kind.Id, bytes, found, screen);
}

// A new .tzx holding what a new .tap holds, each block standard speed with a second's pause.
IoStatus WriteNewTzx(const std::string& path, const ScreenImage& screen) {
    const Bytes tap = EncodeTap(screen, TapeName(path));
    EnsureLibspectrum();
    const TapePtr tape(libspectrum_tape_alloc());
    if (libspectrum_tape_read(tape.get(), tap.data(), tap.size(), LIBSPECTRUM_ID_TAPE_TAP,
                              nullptr) != LIBSPECTRUM_ERROR_NONE)
        return IoStatus::Fail(path, "libspectrum cannot make the tape");
    libspectrum_byte* buffer = nullptr;
    std::size_t length = 0;
    if (libspectrum_tape_write(&buffer, &length, tape.get(), LIBSPECTRUM_ID_TAPE_TZX) !=
        LIBSPECTRUM_ERROR_NONE)
        return IoStatus::Fail(path, "libspectrum cannot write the tape");
    const BufferPtr written(buffer);
    return WriteFileAtomic(path, buffer, length);
}

// libspectrum reads a snapshot that lacks some of the machine's RAM pages, and then crashes
// writing it: its writers take every page of the machine for granted.
bool HoldsAllMemory(libspectrum_snap* snap) {
    const libspectrum_machine machine = libspectrum_snap_machine(snap);
    const bool paged =
        libspectrum_machine_capabilities(machine) & LIBSPECTRUM_MACHINE_CAPABILITY_128_MEMORY;
    const std::vector<int> pages = paged ? std::vector{0, 1, 2, 3, 4, 5, 6, 7}
                                   : machine == LIBSPECTRUM_MACHINE_16 ? std::vector{5}
                                                                       : std::vector{0, 2, 5};
    return std::all_of(pages.begin(), pages.end(),
                       [&](int p) { return libspectrum_snap_pages(snap, p) != nullptr; });
}

IoStatus WriteIntoSnapshot(const std::string& path, const ContainerKind& kind,
                           const ScreenImage& screen, int page) {
    Bytes bytes;
    if (IoStatus status = ReadWholeFile(path, bytes); !status) return status;
    std::string error;
    const SnapPtr snap = ReadSnap(kind.Id, bytes, error);
    if (!snap) return IoStatus::Fail(path, error);
    // libspectrum 1.5's writers follow a null page on some 16K snapshots (found by fuzzing).
    if (libspectrum_snap_machine(snap.get()) == LIBSPECTRUM_MACHINE_16)
        return IoStatus::Fail(path, "A 16K Spectrum's snapshot cannot be written back");
    if (!HoldsAllMemory(snap.get()))
        return IoStatus::Fail(path,
                              "This snapshot lacks part of its machine's memory: it "
                              "cannot be written back");
    const int target = page == ShownScreenPage ? ShownPage(snap.get()) : page;
    libspectrum_byte* memory = libspectrum_snap_pages(snap.get(), target);
    if (!memory) return IoStatus::Fail(path, NotASnapshot("it holds no screen page"));
    std::memcpy(memory, &screen, sizeof screen);
    libspectrum_byte* buffer = nullptr;
    std::size_t length = 0;
    int lost = 0;
    if (libspectrum_snap_write(&buffer, &length, &lost, snap.get(), kind.Id, nullptr, 0) !=
        LIBSPECTRUM_ERROR_NONE)
        return IoStatus::Fail(path, "libspectrum cannot write this snapshot back");
    const BufferPtr written(buffer);
    // A 48K .sna keeps the program counter on the machine's stack: where the stack is in the
    // screen, writing it back changes the screen. What would not read back as written is refused.
    const SnapPtr back = ReadSnap(kind.Id, {buffer, length}, error);
    const libspectrum_byte* shown =
        back ? libspectrum_snap_pages(back.get(),
                                      page == ShownScreenPage ? ShownPage(back.get()) : page)
             : nullptr;
    if (!shown || std::memcmp(shown, &screen, sizeof screen) != 0)
        return IoStatus::Fail(path,
                              "The screen would not survive a write into this snapshot (its "
                              "stack is in the screen)");
    return WriteFileAtomic(path, buffer, length);
}

IoStatus WriteIntoSp(const std::string& path, const ScreenImage& screen) {
    Bytes bytes;
    if (IoStatus status = ReadWholeFile(path, bytes); !status) return status;
    std::string error;
    const auto offset = SpScreenOffset(bytes, error);
    if (!offset) return IoStatus::Fail(path, error);
    std::memcpy(bytes.data() + *offset, &screen, sizeof screen);
    return WriteFileAtomic(path, bytes.data(), bytes.size());
}

std::string CannotWrite(const ContainerKind& kind) {
    return "A screen cannot be written into a " + std::string(FileKindOf(kind.Kind).Extension) +
           " file: it can only be read";
}

}  // namespace

IoStatus WriteScreenToContainer(const std::string& path, const ScreenImage& screen, int page) {
    const auto found = ScreenContainerOf(path);
    if (!found) return IoStatus::Fail(path, "Not a tape or snapshot file");
    const ContainerKind& kind = KindOf(*found);
    if (!kind.Writable) return IoStatus::Fail(path, CannotWrite(kind));
    if (kind.Family == ContainerFamily::Tape && Missing(path)) {
        if (kind.Kind == ScreenContainer::Tap) return WriteTap(path, screen);
        if (kind.Kind == ScreenContainer::Tzx) return WriteNewTzx(path, screen);
        return IoStatus::Fail(path, "A new tape can only be a .tap or a .tzx");
    }
    // A snapshot is a whole machine: a screen alone cannot make one.
    if (kind.Family != ContainerFamily::Tape && Missing(path))
        return IoStatus::Fail(path,
                              "No such snapshot to write the screen into: a snapshot is not "
                              "made from a screen alone (save it as .scr or .tap)");
    switch (kind.Family) {
        case ContainerFamily::Tape:
            return WriteIntoTape(path, kind, screen);
        case ContainerFamily::Snapshot:
            return WriteIntoSnapshot(path, kind, screen, page);
        case ContainerFamily::SpFile:
            return WriteIntoSp(path, screen);
        case ContainerFamily::Recording:
            break;
    }
    return IoStatus::Fail(path, CannotWrite(kind));
}

}  // namespace qm
