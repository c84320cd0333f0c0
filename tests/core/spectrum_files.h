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

// A .pzx: the PZXT header (version 1.0), then a DATA block for each block of bytes, coded with
// the ROM's two-pulse bits.
inline Bytes Pzx(const std::vector<Bytes>& blocks) {
    Bytes out{'P', 'Z', 'X', 'T'};
    PutLe(out, 2, 4);
    Append(out, {1, 0});
    for (const Bytes& b : blocks) {
        Append(out, {'D', 'A', 'T', 'A'});
        PutLe(out, static_cast<std::uint32_t>(8 + 8 + b.size()), 4);
        PutLe(out, static_cast<std::uint32_t>(8 * b.size()), 4);  // bits, starting low
        PutLe(out, 945, 2);                                       // tail pulse
        Append(out, {2, 2});
        for (std::uint32_t pulse : {855u, 855u, 1710u, 1710u}) PutLe(out, pulse, 2);
        Append(out, b);
    }
    return out;
}

// A 48K .sna: 27 bytes of registers (SP 0xFF00 and the program counter on the stack), then
// memory from 16384.
inline Bytes Sna48(const Bytes& memory48) {
    Bytes out(27, 0);
    out[23] = 0x00;
    out[24] = 0xFF;
    Append(out, memory48);
    return out;
}

// A 128K machine's eight RAM banks, each unlike the others.
inline std::vector<Bytes> Banks128() {
    std::vector<Bytes> banks;
    for (std::uint8_t b = 0; b < 8; ++b)
        banks.push_back(FillerPage(static_cast<std::uint8_t>(40 + b)));
    return banks;
}

// A 128K .sna: registers, banks 5, 2 and the paged one, the program counter, port 0x7FFD, TR-DOS,
// then the other banks in order: six of them when the paged one is 2 or 5, so that one is held
// twice.
inline Bytes Sna128(const std::vector<Bytes>& banks, std::uint8_t port7ffd) {
    const int paged = port7ffd & 7;
    Bytes out(27, 0);
    Append(out, banks[5]);
    Append(out, banks[2]);
    Append(out, banks[paged]);
    Append(out, {0x00, 0x80, port7ffd, 0});
    for (int b = 0; b < 8; ++b)
        if (b != 2 && b != 5 && b != paged) Append(out, banks[b]);
    return out;
}

// A version 3 .z80 of a 128K machine (hardware mode 4): banks n in pages n + 3.
inline Bytes Z80Version3For128(const std::vector<Bytes>& banks, std::uint8_t port7ffd) {
    Bytes out = Z80Header23(54, 4);
    out[30 + 2 + 3] = port7ffd;
    for (int b = 0; b < 8; ++b) Append(out, Z80Block(static_cast<std::uint8_t>(b + 3), banks[b]));
    return out;
}

// A version 2 .z80 of a 48K machine: memory 16384-32767 in page 8, then pages 4 and 5.
inline Bytes Z80Version2For48(const Bytes& memory48) {
    Bytes out = Z80Header23(23, 0);
    const std::uint8_t pages[] = {8, 4, 5};
    for (int i = 0; i < 3; ++i)
        Append(out, Z80Block(pages[i], Bytes(memory48.begin() + 16384 * i,
                                             memory48.begin() + 16384 * (i + 1))));
    return out;
}

// An .szx (version 1.4) with its RAM in plain RAMP chunks and port 0x7FFD in SPCR.
inline Bytes Szx(std::uint8_t machine, const std::vector<std::pair<int, Bytes>>& pages,
                 std::uint8_t port7ffd) {
    Bytes out{'Z', 'X', 'S', 'T', 1, 4, machine, 0};
    Append(out, {'S', 'P', 'C', 'R'});
    PutLe(out, 8, 4);
    Append(out, {0, port7ffd, 0, 0, 0, 0, 0, 0});
    for (const auto& [page, bytes] : pages) {
        Append(out, {'R', 'A', 'M', 'P'});
        PutLe(out, static_cast<std::uint32_t>(3 + bytes.size()), 4);
        Append(out, {0, 0, static_cast<std::uint8_t>(page)});
        Append(out, bytes);
    }
    return out;
}

// An .sp: "SP", the memory's length and start, registers to byte 38, the memory.
inline Bytes Sp(const Bytes& memory, std::uint16_t start = 16384) {
    Bytes out{'S', 'P'};
    PutLe(out, static_cast<std::uint32_t>(memory.size()), 2);
    PutLe(out, start, 2);
    out.resize(38, 0);
    Append(out, memory);
    return out;
}

// An .snp: 48K of memory from 16384, then 31 bytes of registers.
inline Bytes Snp(const Bytes& memory48) {
    Bytes out = memory48;
    out.resize(out.size() + 31, 0);
    return out;
}

// An .rzx (version 0.13) holding one snapshot, uncompressed, of the given kind ("SNA", "Z80").
inline Bytes Rzx(const Bytes& snapshot, const char* kind) {
    Bytes out{'R', 'Z', 'X', '!', 0, 13};
    PutLe(out, 0, 4);
    out.push_back(0x30);
    PutLe(out, static_cast<std::uint32_t>(5 + 12 + snapshot.size()), 4);
    PutLe(out, 0, 4);  // flags: held here, uncompressed
    for (int i = 0; i < 4; ++i) out.push_back(i < 3 ? kind[i] : 0);
    PutLe(out, static_cast<std::uint32_t>(snapshot.size()), 4);
    Append(out, snapshot);
    return out;
}

}  // namespace qm::test
