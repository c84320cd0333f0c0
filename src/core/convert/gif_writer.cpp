#include "core/convert/gif_writer.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <memory>

#include "core/convert/gif_lzw.h"

namespace qm {

namespace {

constexpr std::size_t MaxColours = 256;
constexpr std::size_t SubBlockSize = 255;

using ColourTable = std::vector<std::uint32_t>;  // 0xRRGGBB, sorted

// The sorted colours of the pictures, or an empty table when there are more than 256.
ColourTable ColoursOf(std::span<const ViewPicture* const> pictures) {
    ColourTable table;
    for (const ViewPicture* picture : pictures) {
        ColourTable seen(picture->Pixels.begin(), picture->Pixels.end());
        for (auto& c : seen) c &= 0xFFFFFF;
        std::sort(seen.begin(), seen.end());
        seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
        ColourTable merged;
        std::set_union(table.begin(), table.end(), seen.begin(), seen.end(),
                       std::back_inserter(merged));
        if (merged.size() > MaxColours) return {};
        table = std::move(merged);
    }
    return table;
}

// Bits per index of a table: 1 to 8, the table padded to 2^bits entries.
int TableBits(const ColourTable& table) {
    int bits = 1;
    while ((std::size_t{1} << bits) < table.size()) ++bits;
    return bits;
}

class GifBuilder {
public:
    void Byte(unsigned v) { out_.push_back(static_cast<std::uint8_t>(v)); }
    void Word(unsigned v) {
        Byte(v & 0xFF);
        Byte(v >> 8);
    }
    void Text(const char* s) {
        while (*s) Byte(static_cast<unsigned char>(*s++));
    }

    void Screen(const ColourTable* global) {
        Text("GIF89a");
        Word(ScreenWidth);
        Word(ScreenHeight);
        // Table flag, 8 bits of colour resolution, unsorted, table size.
        Byte(global ? 0xF0 | (TableBits(*global) - 1) : 0x70);
        Byte(0);  // background colour
        Byte(0);  // square pixels
        if (global) Table(*global);
    }

    void Table(const ColourTable& table) {
        const std::size_t size = std::size_t{1} << TableBits(table);
        for (std::size_t i = 0; i < size; ++i) {
            const std::uint32_t c = i < table.size() ? table[i] : 0;
            Byte(c >> 16);
            Byte((c >> 8) & 0xFF);
            Byte(c & 0xFF);
        }
    }

    void LoopForever() {
        Byte(0x21);  // application extension
        Byte(0xFF);
        Byte(11);
        Text("NETSCAPE2.0");
        Byte(3);
        Byte(1);
        Word(0);  // repeat count: for ever
        Byte(0);
    }

    void FrameDelay(int centiseconds) {
        Byte(0x21);  // graphic control extension
        Byte(0xF9);
        Byte(4);
        Byte(1 << 2);  // leave the frame in place; no transparency
        Word(static_cast<unsigned>(std::clamp(centiseconds, 0, 0xFFFF)));
        Byte(0);
        Byte(0);
    }

    // The image descriptor, the local table when there is one, and the coded indices.
    void Image(const ViewPicture& picture, const ColourTable& table, bool local) {
        Byte(0x2C);
        Word(0);
        Word(0);
        Word(ScreenWidth);
        Word(ScreenHeight);
        Byte(local ? 0x80 | (TableBits(table) - 1) : 0);
        if (local) Table(table);
        const int minCodeSize = std::max(2, TableBits(table));
        auto indices = std::make_unique<std::array<std::uint8_t, ScreenPixels>>();
        for (int i = 0; i < ScreenPixels; ++i)
            (*indices)[i] = static_cast<std::uint8_t>(
                std::lower_bound(table.begin(), table.end(), picture.Pixels[i] & 0xFFFFFF) -
                table.begin());
        const std::vector<std::uint8_t> code = EncodeGifLzw(*indices, minCodeSize);
        Byte(static_cast<unsigned>(minCodeSize));
        for (std::size_t at = 0; at < code.size(); at += SubBlockSize) {
            const std::size_t n = std::min(SubBlockSize, code.size() - at);
            Byte(static_cast<unsigned>(n));
            out_.insert(out_.end(), code.begin() + at, code.begin() + at + n);
        }
        Byte(0);
    }

    std::vector<std::uint8_t> Finish() {
        Byte(0x3B);
        return std::move(out_);
    }

private:
    std::vector<std::uint8_t> out_;
};

std::string TooManyColours(const std::string& what) {
    return what + " has more than 256 colours, too many for a GIF";
}

}  // namespace

GifEncoding EncodeGif(const ViewPicture& picture) {
    const ViewPicture* const frames[] = {&picture};
    const ColourTable table = ColoursOf(frames);
    if (table.empty()) return {{}, TooManyColours("The picture")};
    GifBuilder gif;
    gif.Screen(&table);
    gif.Image(picture, table, false);
    return {gif.Finish(), {}};
}

GifEncoding EncodeAnimatedGif(std::span<const ViewPicture* const> frames, int delayCentiseconds) {
    if (frames.empty()) return {{}, "No frames to write"};
    const ColourTable global = ColoursOf(frames);
    GifBuilder gif;
    gif.Screen(global.empty() ? nullptr : &global);
    gif.LoopForever();
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const ColourTable local = global.empty() ? ColoursOf(frames.subspan(i, 1)) : ColourTable{};
        if (global.empty() && local.empty())
            return {{}, TooManyColours("Frame " + std::to_string(i + 1))};
        gif.FrameDelay(delayCentiseconds);
        gif.Image(*frames[i], global.empty() ? local : global, global.empty());
    }
    return {gif.Finish(), {}};
}

IoStatus WriteGif(const std::string& path, const ViewPicture& picture) {
    const GifEncoding gif = EncodeGif(picture);
    if (!gif.Error.empty()) return IoStatus::Fail(path, gif.Error);
    return WriteFileAtomic(path, gif.Bytes.data(), gif.Bytes.size());
}

IoStatus WriteAnimatedGif(const std::string& path, std::span<const ViewPicture* const> frames,
                          int delayCentiseconds) {
    const GifEncoding gif = EncodeAnimatedGif(frames, delayCentiseconds);
    if (!gif.Error.empty()) return IoStatus::Fail(path, gif.Error);
    return WriteFileAtomic(path, gif.Bytes.data(), gif.Bytes.size());
}

}  // namespace qm
