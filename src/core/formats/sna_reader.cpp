#include "core/formats/sna_reader.h"

namespace qm {

ScreenReading ScreenFromSna(std::span<const std::uint8_t> bytes) {
    const std::size_t size = bytes.size();
    if (size < Sna48Size) return ScreenReading::Refused(ReadBeyondEndReason);
    if (size != Sna48Size && size != Sna128Size && size != Sna128DoubledBankSize)
        return ScreenReading::Refused(
            NotASnapshot(std::to_string(size) +
                         " bytes, where a 48K .sna has 49179 and a 128K one 131103 or 147487"));
    return ScreenReading::Found(bytes.subspan<SnaHeaderSize, sizeof(ScreenImage)>());
}

}  // namespace qm
