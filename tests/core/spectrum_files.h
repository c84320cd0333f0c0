#pragma once
// Tapes and snapshots built from the formats' published layouts, for the readers' tests.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/screen/screen_image.h"
#include "file_bytes.h"
#include "temp_dir.h"

namespace qm::test {

inline ScreenImage RandomScreen(unsigned seed) {
    ScreenImage screen;
    FillFrom(screen, RandomBytes(sizeof screen, seed));
    return screen;
}

inline void Append(Bytes& out, const Bytes& more) {
    out.reserve(out.size() + more.size());  // GCC 12 misjudges insert's growth at -O3
    out.insert(out.end(), more.begin(), more.end());
}

// A block as on tape: flag, data, the XOR of both.
inline Bytes TapeBlock(std::uint8_t flag, const Bytes& data) {
    Bytes block{flag};
    Append(block, data);
    std::uint8_t checksum = 0;
    for (std::uint8_t b : block) checksum ^= b;
    block.push_back(checksum);
    return block;
}

// A header block: type, ten-character name, length, two parameters.
inline Bytes HeaderBlock(std::uint8_t type, std::uint16_t length, std::uint16_t start,
                         const std::string& name = "picture   ") {
    Bytes data{type};
    for (std::size_t i = 0; i < 10; ++i) data.push_back(i < name.size() ? name[i] : ' ');
    PutLe(data, length, 2);
    PutLe(data, start, 2);
    PutLe(data, 32768, 2);
    return TapeBlock(0x00, data);
}

inline Bytes ScreenBlock(const ScreenImage& screen, std::uint8_t flag = 0xFF) {
    return TapeBlock(flag, BytesOf(screen));
}

// A .tap: each block after its length.
inline Bytes Tap(const std::vector<Bytes>& blocks) {
    Bytes out;
    for (const Bytes& b : blocks) {
        PutLe(out, static_cast<std::uint32_t>(b.size()), 2);
        Append(out, b);
    }
    return out;
}

// A .tzx: signature, version 1.20, then the blocks as given (id and body).
inline Bytes Tzx(const std::vector<Bytes>& blocks) {
    Bytes out{'Z', 'X', 'T', 'a', 'p', 'e', '!', 0x1A, 1, 20};
    for (const Bytes& b : blocks) Append(out, b);
    return out;
}

// TZX 0x10: pause, length, tape bytes.
inline Bytes TzxStandard(const Bytes& tapeBytes) {
    Bytes out{0x10};
    PutLe(out, 1000, 2);
    PutLe(out, static_cast<std::uint32_t>(tapeBytes.size()), 2);
    Append(out, tapeBytes);
    return out;
}

// TZX 0x11: pilot, sync, zero and one pulses, pilot length, used bits, pause, 3-byte length.
inline Bytes TzxTurbo(const Bytes& tapeBytes) {
    Bytes out{0x11};
    for (std::uint32_t w : {2168u, 667u, 735u, 855u, 1710u, 3223u}) PutLe(out, w, 2);
    out.push_back(8);
    PutLe(out, 1000, 2);
    PutLe(out, static_cast<std::uint32_t>(tapeBytes.size()), 3);
    Append(out, tapeBytes);
    return out;
}

// TZX 0x14: zero and one pulses, used bits, pause, 3-byte length.
inline Bytes TzxPureData(const Bytes& tapeBytes) {
    Bytes out{0x14};
    PutLe(out, 855, 2);
    PutLe(out, 1710, 2);
    out.push_back(8);
    PutLe(out, 0, 2);
    PutLe(out, static_cast<std::uint32_t>(tapeBytes.size()), 3);
    Append(out, tapeBytes);
    return out;
}

// The .z80 run-length code as published: runs of five or more equal bytes, and runs of two or
// more EDs, become ED ED count byte (at most 255 a code); a byte right after a lone ED is never
// the start of a run.
inline Bytes PackZ80(const Bytes& data) {
    Bytes out;
    bool afterLoneEd = false;
    for (std::size_t i = 0; i < data.size();) {
        std::size_t run = 1;
        while (i + run < data.size() && run < 255 && data[i + run] == data[i]) ++run;
        if (!afterLoneEd && (run >= 5 || (data[i] == 0xED && run >= 2))) {
            Append(out, {0xED, 0xED, static_cast<std::uint8_t>(run), data[i]});
            i += run;
            afterLoneEd = false;
        } else {
            out.push_back(data[i]);
            afterLoneEd = data[i] == 0xED;
            ++i;
        }
    }
    return out;
}

// 48K of memory from 16384 with the screen at its start and a pattern after it that packs into
// runs, plain bytes and ED sequences.
inline Bytes Memory48(const ScreenImage& screen) {
    Bytes memory = BytesOf(screen);
    memory.resize(49152);
    for (std::size_t i = sizeof screen; i < memory.size(); ++i)
        memory[i] = (i / 300) % 3 == 0 ? 0xED : (i / 700) % 2 ? 0x00 : static_cast<std::uint8_t>(i);
    return memory;
}

// A version 1 header: program counter 0x8000, the packed flag in byte 12 as asked.
inline Bytes Z80Header1(bool packed) {
    Bytes header(30, 0);
    header[6] = 0x00;
    header[7] = 0x80;
    header[12] = packed ? 0x20 : 0x00;
    return header;
}

inline Bytes Z80Version1(const Bytes& memory, bool packed) {
    Bytes file = Z80Header1(packed);
    if (packed) {
        Append(file, PackZ80(memory));
        Append(file, {0x00, 0xED, 0xED, 0x00});
    } else {
        Append(file, memory);
    }
    return file;
}

// A version 2 (extra header of 23 bytes) or 3 (54 or 55) header: program counter 0 in the first
// 30 bytes, the real one and the hardware mode after.
inline Bytes Z80Header23(int extraLength, std::uint8_t hardwareMode) {
    Bytes header(30, 0);
    PutLe(header, static_cast<std::uint32_t>(extraLength), 2);
    Bytes extra(static_cast<std::size_t>(extraLength), 0);
    extra[0] = 0x00;  // program counter 0x8000
    extra[1] = 0x80;
    extra[2] = hardwareMode;
    Append(header, extra);
    return header;
}

// A memory block: length of the packed bytes, page, packed bytes; plain when asked (length
// 0xFFFF, version 3 only).
inline Bytes Z80Block(std::uint8_t page, const Bytes& content, bool plain = false) {
    Bytes block;
    const Bytes body = plain ? content : PackZ80(content);
    PutLe(block, plain ? 0xFFFF : static_cast<std::uint32_t>(body.size()), 2);
    block.push_back(page);
    Append(block, body);
    return block;
}

// A 16K page of filler unlike any screen, so a reader taking the wrong page is caught.
inline Bytes FillerPage(std::uint8_t seed) {
    Bytes page = RandomBytes(16384, seed);
    for (std::size_t i = 0; i < page.size(); i += 64) std::memset(&page[i], seed, 8);
    return page;
}

}  // namespace qm::test
