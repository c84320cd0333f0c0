#pragma once
#include <libspectrum.h>

#include "core/formats/screen_containers.h"

namespace qm {

// How a kind of tape or snapshot is read and written.
enum class ContainerFamily {
    Tape,       // libspectrum reads the blocks; a write patches the screen block's bytes
    Snapshot,   // libspectrum reads the machine state; a write puts it back, when it can
    Recording,  // an .rzx: its first snapshot is read; never written
    SpFile,     // read and patched here (see sp_snapshot.h)
};

// Its extension and names are its row of the format table (format_table.h).
struct ContainerKind {
    ScreenContainer Kind;
    ContainerFamily Family;
    libspectrum_id_t Id;
    bool Writable;  // an existing file can take a screen
};

// Every kind, in the order of ScreenContainer.
inline constexpr ContainerKind ContainerKinds[] = {
    {ScreenContainer::Tap, ContainerFamily::Tape, LIBSPECTRUM_ID_TAPE_TAP, true},
    {ScreenContainer::Tzx, ContainerFamily::Tape, LIBSPECTRUM_ID_TAPE_TZX, true},
    {ScreenContainer::Pzx, ContainerFamily::Tape, LIBSPECTRUM_ID_TAPE_PZX, true},
    {ScreenContainer::Sna, ContainerFamily::Snapshot, LIBSPECTRUM_ID_SNAPSHOT_SNA, true},
    {ScreenContainer::Z80, ContainerFamily::Snapshot, LIBSPECTRUM_ID_SNAPSHOT_Z80, true},
    {ScreenContainer::Szx, ContainerFamily::Snapshot, LIBSPECTRUM_ID_SNAPSHOT_SZX, true},
    {ScreenContainer::Sp, ContainerFamily::SpFile, LIBSPECTRUM_ID_SNAPSHOT_SP, true},
    {ScreenContainer::Snp, ContainerFamily::Snapshot, LIBSPECTRUM_ID_SNAPSHOT_SNP, false},
    {ScreenContainer::Zxs, ContainerFamily::Snapshot, LIBSPECTRUM_ID_SNAPSHOT_ZXS, false},
    {ScreenContainer::Rzx, ContainerFamily::Recording, LIBSPECTRUM_ID_RECORDING_RZX, false},
};

inline const ContainerKind& KindOf(ScreenContainer kind) {
    return ContainerKinds[static_cast<int>(kind)];
}

}  // namespace qm
