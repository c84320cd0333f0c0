#include "core/formats/tape_reading.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "core/formats/libspectrum_use.h"
#include "core/formats/tape_kind_search.h"
#include "core/formats/tape_screen_search.h"

namespace qm {

namespace {

struct Signature {
    libspectrum_id_t Type;
    std::string_view Bytes;
    const char* Refusal;
};

// libspectrum says only "wrong signature"; the program names what it looked for.
constexpr Signature Signatures[] = {
    {LIBSPECTRUM_ID_TAPE_TZX, std::string_view("ZXTape!\x1A", 8),
     "Not a TZX tape: it does not begin with \"ZXTape!\""},
    {LIBSPECTRUM_ID_TAPE_PZX, "PZXT", "Not a PZX tape: it does not begin with \"PZXT\""},
};

const char* SignatureRefusal(libspectrum_id_t type, std::span<const std::uint8_t> bytes) {
    for (const Signature& s : Signatures) {
        if (s.Type != type) continue;
        if (bytes.size() < s.Bytes.size()) return ReadBeyondEndReason;
        if (!std::equal(s.Bytes.begin(), s.Bytes.end(), bytes.begin())) return s.Refusal;
    }
    return nullptr;
}

bool CarriesBytes(libspectrum_tape_type type) {
    return type == LIBSPECTRUM_TAPE_BLOCK_ROM || type == LIBSPECTRUM_TAPE_BLOCK_TURBO ||
           type == LIBSPECTRUM_TAPE_BLOCK_PURE_DATA || type == LIBSPECTRUM_TAPE_BLOCK_DATA_BLOCK;
}

std::span<const std::uint8_t> BytesOf(libspectrum_tape_block* block) {
    const libspectrum_byte* data = libspectrum_tape_block_data(block);
    if (!data) return {};
    return {data, libspectrum_tape_block_data_length(block)};
}

bool ChecksumFails(std::span<const std::uint8_t> block) {
    std::uint8_t sum = 0;
    for (const std::uint8_t b : block) sum ^= b;
    return !block.empty() && sum != 0;
}

std::string TapeRefusal() {
    const std::string message = LibspectrumMessage();
    if (message.find("not enough") != std::string::npos) return ReadBeyondEndReason;
    return NotATape(message.empty() ? "libspectrum cannot read it" : message);
}

// The tape read by libspectrum, or nullptr with the reason.
TapePtr ReadTape(libspectrum_id_t type, std::span<const std::uint8_t> bytes, std::string& error) {
    const char* refusal = SignatureRefusal(type, bytes);
    if (!refusal) refusal = CompressedRefusal(bytes);
    if (refusal) {
        error = refusal;
        return nullptr;
    }
    EnsureLibspectrum();
    ClearLibspectrumMessage();
    TapePtr tape(libspectrum_tape_alloc());
    if (libspectrum_tape_read(tape.get(), bytes.data(), bytes.size(), type, nullptr) !=
        LIBSPECTRUM_ERROR_NONE) {
        error = TapeRefusal();
        return nullptr;
    }
    return tape;
}

// Gives the search each block that carries bytes, in order, until it has found what it looks
// for; the warnings of every standard-speed block whose bytes do not XOR to zero.
template <typename Search>
std::vector<std::string> SearchBlocks(libspectrum_tape* tape, Search& search) {
    std::vector<std::string> warnings;
    std::size_t number = 0;
    bool found = false;
    libspectrum_tape_iterator it;
    for (auto* block = libspectrum_tape_iterator_init(&it, tape); block;
         block = libspectrum_tape_iterator_next(&it)) {
        ++number;
        const auto kind = libspectrum_tape_block_type(block);
        if (!CarriesBytes(kind)) continue;
        const auto data = BytesOf(block);
        if (kind == LIBSPECTRUM_TAPE_BLOCK_ROM && ChecksumFails(data))
            warnings.push_back("block " + std::to_string(number) + ": checksum mismatch");
        if (!found) found = search.Add(data);
    }
    return warnings;
}

}  // namespace

TapeScreen ReadTapeScreen(libspectrum_id_t type, std::span<const std::uint8_t> bytes) {
    TapeScreen result;
    std::string error;
    const TapePtr tape = ReadTape(type, bytes, error);
    if (!tape) {
        result.Reading = ScreenReading::Refused(error);
        return result;
    }
    TapeScreenSearch search;
    std::vector<std::string> warnings = SearchBlocks(tape.get(), search);
    result.Reading = search.Result();
    if (!result.Reading.Ok()) return result;
    result.Reading.Warnings = std::move(warnings);
    const auto chosen = search.Chosen();
    result.Block.assign(chosen.begin(), chosen.end());
    libspectrum_tape_iterator it;
    for (auto* block = libspectrum_tape_iterator_init(&it, tape.get()); block;
         block = libspectrum_tape_iterator_next(&it)) {
        if (!CarriesBytes(libspectrum_tape_block_type(block))) continue;
        const auto data = BytesOf(block);
        if (data.data() == chosen.data()) break;
        if (std::ranges::equal(data, chosen)) ++result.Copy;
    }
    return result;
}

TapeKindPicture ReadTapeKindPicture(libspectrum_id_t type, std::span<const std::uint8_t> bytes) {
    TapeKindPicture result;
    const TapePtr tape = ReadTape(type, bytes, result.Error);
    if (!tape) return result;
    TapeKindSearch search;
    std::vector<std::string> warnings = SearchBlocks(tape.get(), search);
    if (!search.Kind()) {
        result.Error = NoScreenInTapeReason;
        return result;
    }
    result.Kind = search.Kind();
    const auto picture = search.Picture();
    result.Bytes.assign(picture.begin(), picture.end());
    result.Warnings = std::move(warnings);
    return result;
}

bool TapeDataBlocks(libspectrum_id_t type, std::span<const std::uint8_t> bytes,
                    std::vector<std::vector<std::uint8_t>>& blocks) {
    std::string error;
    const TapePtr tape = ReadTape(type, bytes, error);
    if (!tape) return false;
    blocks.clear();
    libspectrum_tape_iterator it;
    for (auto* block = libspectrum_tape_iterator_init(&it, tape.get()); block;
         block = libspectrum_tape_iterator_next(&it)) {
        if (!CarriesBytes(libspectrum_tape_block_type(block))) continue;
        const auto data = BytesOf(block);
        blocks.emplace_back(data.begin(), data.end());
    }
    return true;
}

}  // namespace qm
