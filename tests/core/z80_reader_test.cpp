#include "core/formats/z80_reader.h"

#include <gtest/gtest.h>

#include "spectrum_files.h"

namespace qm {
namespace {

using test::Append;
using test::Bytes;
using test::FillerPage;
using test::Z80Block;
using test::Z80Header23;

// A screen whose last rows of attributes and the bytes after it are one colour, so that the packed
// memory has a run that starts inside the screen and ends beyond it.
ScreenImage ScreenEndingInARun() {
    ScreenImage screen = test::RandomScreen(51);
    std::fill(screen.Attributes.end() - 100, screen.Attributes.end(), 0x47);
    return screen;
}

Bytes PageWithScreen(const ScreenImage& screen) {
    Bytes page(16384, 0x47);
    std::memcpy(page.data(), &screen, sizeof screen);
    for (std::size_t i = 8000; i < page.size(); ++i) page[i] = static_cast<std::uint8_t>(i / 7);
    return page;
}

// Version 2 or 3, 48K: pages 4 (0x8000), 5 (0xC000) and 8 (0x4000), the screen's page last.
Bytes Z80_48(int extraLength, const ScreenImage& screen) {
    Bytes file = Z80Header23(extraLength, 0);
    Append(file, Z80Block(4, FillerPage(4)));
    Append(file, Z80Block(5, FillerPage(5)));
    Append(file, Z80Block(8, PageWithScreen(screen)));
    return file;
}

// Version 3, 128K: pages 3 to 10 are RAM banks 0 to 7; bank 5 (page 8) holds the screen and is
// stored plainly, as version 3 may; bank 7 holds a decoy screen.
Bytes Z80_128(const ScreenImage& screen) {
    Bytes file = Z80Header23(54, 4);
    for (std::uint8_t page = 3; page <= 10; ++page) {
        if (page == 8)
            Append(file, Z80Block(8, PageWithScreen(screen), true));
        else if (page == 10)
            Append(file, Z80Block(10, PageWithScreen(test::RandomScreen(99))));
        else
            Append(file, Z80Block(page, FillerPage(page)));
    }
    return file;
}

TEST(Z80ReaderTest, FindsTheScreenInEveryVersion) {
    const ScreenImage screen = ScreenEndingInARun();
    const Bytes memory = test::Memory48(screen);
    Bytes flags255 = test::Z80Version1(memory, false);
    flags255[12] = 0xFF;  // read as 1: plain memory
    struct Case {
        const char* what;
        Bytes file;
    };
    const Case cases[] = {
        {"version 1 plain", test::Z80Version1(memory, false)},
        {"version 1 compressed", test::Z80Version1(memory, true)},
        {"version 1, flags 255", flags255},
        {"version 2 48K", Z80_48(23, screen)},
        {"version 3 48K", Z80_48(54, screen)},
        {"version 3 48K, long header", Z80_48(55, screen)},
        {"version 3 128K", Z80_128(screen)},
    };
    for (const Case& c : cases) {
        const ScreenReading reading = ScreenFromZ80(c.file);
        ASSERT_TRUE(reading.Ok()) << c.what << ": " << reading.Error;
        EXPECT_EQ(test::BytesOf(reading.Screen), test::BytesOf(screen)) << c.what;
    }
}

// The run that crosses the screen's end is really in the packed bytes: the fixture shows what it
// claims to.
TEST(Z80ReaderTest, TheFixtureHasARunAcrossTheScreensEnd) {
    const Bytes packed = test::PackZ80(PageWithScreen(ScreenEndingInARun()));
    const Bytes plain = test::BytesOf(ScreenEndingInARun());
    std::size_t out = 0;
    bool crossed = false;
    for (std::size_t i = 0; i < packed.size();) {
        const bool run = i + 3 < packed.size() && packed[i] == 0xED && packed[i + 1] == 0xED;
        const std::size_t length = run ? packed[i + 2] : 1;
        crossed |= run && out < plain.size() && out + length > plain.size();
        out += length;
        i += run ? 4 : 1;
    }
    EXPECT_TRUE(crossed);
}

TEST(Z80ReaderTest, RefusesBrokenSnapshots) {
    const ScreenImage screen = test::RandomScreen(52);
    const Bytes memory = test::Memory48(screen);
    struct Case {
        const char* what;
        Bytes file;
        std::string reason;
    };
    std::vector<Case> cases;
    const auto add = [&cases](const char* what, Bytes file, std::string reason) {
        cases.push_back({what, std::move(file), std::move(reason)});
    };
    add("empty", {}, "Read beyond end of file");
    add("short header", Bytes(29, 1), "Read beyond end of file");

    Bytes plainShort = test::Z80Version1(memory, false);
    plainShort.pop_back();
    add("version 1 plain, cut", plainShort, "Read beyond end of file");
    Bytes packed1 = test::Z80Header1(true);
    Append(packed1, test::PackZ80(memory));
    add("version 1 compressed, no marker", packed1, "");
    packed1.resize(packed1.size() - 10);
    add("version 1 compressed, cut", packed1, "Read beyond end of file");
    Bytes early = test::Z80Header1(true);
    Append(early, test::PackZ80(Bytes(memory.begin(), memory.begin() + 20000)));
    Append(early, {0x00, 0xED, 0xED, 0x00});
    add("version 1 compressed, marker early", early,
        "Not a snapshot: the compressed memory ends before 48 KB");
    Bytes overfull = test::Z80Header1(true);
    Append(overfull, test::PackZ80(Bytes(memory.begin(), memory.end() - 3)));
    Append(overfull, {0xED, 0xED, 0x04, 0x00});
    add("version 1 compressed, overfull", overfull,
        "Not a snapshot: the compressed memory expands past 48 KB");

    Bytes noExtraLength = Z80Header23(23, 0);
    noExtraLength.resize(31);
    add("no extra header length", noExtraLength, "Read beyond end of file");
    add("unknown header length", Z80Header23(30, 0),
        "Not a snapshot: unknown .z80 header length 30");
    Bytes cutHeader = Z80Header23(54, 0);
    cutHeader.pop_back();
    add("extra header cut", cutHeader, "Read beyond end of file");
    Bytes cutBlock = Z80_48(23, screen);
    cutBlock.pop_back();
    add("block cut", cutBlock, "Read beyond end of file");
    Bytes cutPlain = Z80_128(screen);
    const Bytes plainHead{0xFF, 0xFF, 8};
    const auto page8 =
        std::search(cutPlain.begin(), cutPlain.end(), plainHead.begin(), plainHead.end());
    ASSERT_NE(page8, cutPlain.end());
    cutPlain.resize(static_cast<std::size_t>(page8 - cutPlain.begin()) + 3 + 6912);
    add("plain page cut", cutPlain, "Read beyond end of file");
    Bytes blockHead = Z80Header23(23, 0);
    Append(blockHead, {0x10, 0x00});
    add("block head cut", blockHead, "Read beyond end of file");
    Bytes noScreen = Z80Header23(23, 0);
    Append(noScreen, Z80Block(4, FillerPage(4)));
    Append(noScreen, Z80Block(5, FillerPage(5)));
    add("no page 8", noScreen, "Not a snapshot: no memory block holds the screen (page 8)");
    add("no blocks", Z80Header23(54, 0),
        "Not a snapshot: no memory block holds the screen (page 8)");

    const auto withScreenBlock = [&](const Bytes& packed) {
        Bytes file = Z80Header23(23, 0);
        test::PutLe(file, static_cast<std::uint32_t>(packed.size()), 2);
        file.push_back(8);
        Append(file, packed);
        return file;
    };
    const Bytes page = PageWithScreen(screen);
    Bytes runCut = test::PackZ80(Bytes(page.begin(), page.end() - 20));
    Append(runCut, {0xED, 0xED, 20});
    add("run cut by the block's end", withScreenBlock(runCut),
        "Not a snapshot: a compressed block runs past its end");
    Bytes runPast = test::PackZ80(Bytes(page.begin(), page.end() - 20));
    Append(runPast, {0xED, 0xED, 21, 0x00});
    add("run past the page", withScreenBlock(runPast),
        "Not a snapshot: a compressed block expands past its 16 KB page");
    add("block short of its page",
        withScreenBlock(test::PackZ80(Bytes(page.begin(), page.end() - 1))),
        "Not a snapshot: a compressed block fills less than its 16 KB page");

    for (const Case& c : cases) EXPECT_EQ(ScreenFromZ80(c.file).Error, c.reason) << c.what;
}

}  // namespace
}  // namespace qm
