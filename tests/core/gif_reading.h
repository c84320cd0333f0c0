/*
 * ReadGif walks the bytes once, front to back, through one shared cursor, and hands each image's
 * joined data to DecodeGifLzw, whose indices it then turns into colours. Graphic control values
 * wait in a pending frame until the next image takes them. Nothing here raises a test failure:
 * container trouble is left in GifFile::Error and code trouble in LzwDecoding, so a test has to
 * check those fields before it relies on the pixels.
 */
#pragma once
// A small GIF reader written from the GIF89a description, for checking the writer without Qt.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "file_bytes.h"
#include "temp_dir.h"

namespace qm::test {

// When the bits run out before an end code, Ended and Invalid both stay false and BytesUsed stays
// 0; Indices then holds what was decoded so far.
struct LzwDecoding {
    Bytes Indices;
    bool Ended = false;    // the end-of-information code was read
    bool Invalid = false;  // a code that names no string yet
    int Clears = 0;        // clear codes, the first one included
    int WidestCode = 0;
    std::size_t BytesUsed = 0;  // up to and including the byte that holds the end code
};

// For minCodeSize 2 the clear code is 4, the end code 5, the first free code 6 and the first width
// 3 bits.
inline LzwDecoding DecodeGifLzw(const Bytes& code, int minCodeSize) {
    const int clear = 1 << minCodeSize, end = clear + 1;
    LzwDecoding d;
    std::vector<Bytes> table;
    int width = 0, previous = -1;
    const auto reset = [&] {
        table.clear();
        for (int i = 0; i < clear; ++i) table.push_back({static_cast<std::uint8_t>(i)});
        // The two empty slots keep a code equal to its index in the table, so the first string
        // added gets clear + 2.
        table.resize(clear + 2);  // the clear and end codes name no string
        width = minCodeSize + 1;
        previous = -1;
    };
    reset();
    std::size_t bit = 0;
    while (bit + width <= code.size() * 8) {
        int c = 0;
        // Codes are packed from the lowest bit up: the low three bits of 0x84 are 100, the clear
        // code 4.
        for (int i = 0; i < width; ++i, ++bit) c |= ((code[bit / 8] >> (bit % 8)) & 1) << i;
        d.WidestCode = std::max(d.WidestCode, width);
        if (c == clear) {
            ++d.Clears;
            reset();
            continue;
        }
        if (c == end) {
            d.Ended = true;
            d.BytesUsed = (bit + 7) / 8;
            break;
        }
        Bytes entry;
        if (c < int(table.size()) && (c < clear || c > end)) {
            entry = table[c];
        } else if (c == int(table.size()) && previous >= 0) {
            // The code names the string this very step is about to add, which is the previous
            // string plus its own first index. After clear, the codes 0, 6 give 0 and then 00.
            entry = table[previous];
            entry.push_back(table[previous][0]);
        } else {
            d.Invalid = true;
            break;
        }
        d.Indices.insert(d.Indices.end(), entry.begin(), entry.end());
        // The first code after a clear has no previous string and adds nothing. A full table stays
        // as it is until the next clear.
        if (previous >= 0 && table.size() < 4096) {
            Bytes added = table[previous];
            added.push_back(entry[0]);
            table.push_back(std::move(added));
        }
        // This must follow the addition: once entry 7 is in, the table has 8 entries and the next
        // code takes four bits.
        if (int(table.size()) == (1 << width) && width < 12) ++width;
        previous = c;
    }
    return d;
}

struct GifFrame {
    int DelayCentiseconds = -1;  // -1: no graphic control extension
    int Disposal = -1;
    bool Transparent = false;
    int Left = -1, Top = -1, Width = 0, Height = 0;
    std::vector<std::uint32_t> LocalTable;
    int MinCodeSize = 0;
    LzwDecoding Code;
    std::vector<std::uint32_t> Rgb;  // the decoded pixels, 0xRRGGBB
};

struct GifFile {
    std::string Signature;
    int Width = 0, Height = 0;
    bool HasGlobalTable = false;
    std::vector<std::uint32_t> GlobalTable;
    int LoopCount = -1;  // -1: no NETSCAPE2.0 block
    std::vector<GifFrame> Frames;
    bool Trailer = false;
    std::string Error;
};

// A read past the end gives 0, sets Error and leaves the cursor alone; the block in hand is still
// finished before the loop looks at Error.
inline GifFile ReadGif(const Bytes& b) {
    GifFile g;
    std::size_t at = 0;
    const auto need = [&](std::size_t n) { return at + n <= b.size(); };
    const auto byte = [&] { return need(1) ? int(b[at++]) : (g.Error = "short", 0); };
    const auto word = [&] {
        // The low byte needs its own statement, as the operands of | have no fixed order of
        // evaluation.
        const int lo = byte();
        return lo | byte() << 8;
    };
    // The size field holds one less than the power of two: 0 means 2 colours, 7 means 256.
    const auto table = [&](int bits) {
        std::vector<std::uint32_t> t;
        for (int i = 0; i < (1 << (bits + 1)); ++i) {
            const std::uint32_t r = byte(), gr = byte(), bl = byte();
            t.push_back(r << 16 | gr << 8 | bl);
        }
        return t;
    };
    const auto subBlocks = [&] {
        Bytes data;
        for (int n = byte(); n > 0 && g.Error.empty(); n = byte())
            for (int i = 0; i < n; ++i) data.push_back(static_cast<std::uint8_t>(byte()));
        return data;
    };
    for (int i = 0; i < 6; ++i) g.Signature += static_cast<char>(byte());
    g.Width = word();
    g.Height = word();
    const int packed = byte();
    byte();
    byte();
    g.HasGlobalTable = packed & 0x80;
    if (g.HasGlobalTable) g.GlobalTable = table(packed & 7);
    GifFrame pending;
    while (g.Error.empty()) {
        const int kind = byte();
        if (kind == 0x3B) {
            g.Trailer = true;
            break;
        }
        if (kind == 0x21) {
            const int label = byte();
            const Bytes data = subBlocks();
            if (label == 0xF9 && data.size() == 4) {
                pending.Disposal = (data[0] >> 2) & 7;
                pending.Transparent = data[0] & 1;
                pending.DelayCentiseconds = data[1] | data[2] << 8;
            } else if (label == 0xFF && data.size() == 14 &&
                       std::string(data.begin(), data.begin() + 11) == "NETSCAPE2.0") {
                // The 11 name bytes are followed by an id byte at 11, then the count, low byte
                // first.
                g.LoopCount = data[12] | data[13] << 8;
            }
            continue;
        }
        if (kind != 0x2C) {
            g.Error = "unknown block " + std::to_string(kind);
            break;
        }
        GifFrame f = pending;
        // An image without its own control block must show the -1 defaults, not the values of the
        // frame before.
        pending = {};
        f.Left = word();
        f.Top = word();
        f.Width = word();
        f.Height = word();
        const int flags = byte();
        if (flags & 0x80) f.LocalTable = table(flags & 7);
        f.MinCodeSize = byte();
        const Bytes code = subBlocks();
        f.Code = DecodeGifLzw(code, f.MinCodeSize);
        const auto& colours = (flags & 0x80) ? f.LocalTable : g.GlobalTable;
        for (std::uint8_t index : f.Code.Indices)
            f.Rgb.push_back(index < colours.size() ? colours[index] : 0xDEADBEEF);
        g.Frames.push_back(std::move(f));
    }
    return g;
}

}  // namespace qm::test
