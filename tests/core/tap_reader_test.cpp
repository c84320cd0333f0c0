#include "core/formats/tap_reader.h"

#include <gtest/gtest.h>

#include "spectrum_files.h"

namespace qm {
namespace {

using test::Bytes;
using test::HeaderBlock;
using test::ScreenBlock;
using test::Tap;
using test::TapeBlock;

const ScreenImage First = test::RandomScreen(11);
const ScreenImage Second = test::RandomScreen(12);
const Bytes CodeHeader = HeaderBlock(3, 6912, 16384);

Bytes Screen6913() {
    return TapeBlock(0xFF, test::RandomBytes(6913, 5));
}
Bytes Screen6911() {
    return TapeBlock(0xFF, test::RandomBytes(6911, 6));
}

TEST(TapReaderTest, FindsTheScreenPreferringOneUnderItsOwnHeader) {
    struct Case {
        const char* what;
        Bytes tap;
        const ScreenImage* want;
    };
    Bytes cutAfterScreen = Tap({CodeHeader, ScreenBlock(Second)});
    test::Append(cutAfterScreen, {0x10, 0x27, 0xFF});  // a block cut short after the screen
    const Case cases[] = {
        {"header and screen", Tap({CodeHeader, ScreenBlock(First)}), &First},
        {"screen alone", Tap({ScreenBlock(First)}), &First},
        {"the first of two loose screens", Tap({ScreenBlock(First), ScreenBlock(Second)}), &First},
        {"a later screen under its header",
         Tap({ScreenBlock(First), CodeHeader, ScreenBlock(Second)}), &Second},
        {"a program's header does not count",
         Tap({HeaderBlock(0, 6912, 16384), ScreenBlock(First), CodeHeader, ScreenBlock(Second)}),
         &Second},
        {"a header for another address does not count",
         Tap({HeaderBlock(3, 6912, 32768), ScreenBlock(First), ScreenBlock(Second)}), &First},
        {"the header must come right before",
         Tap({CodeHeader, Screen6913(), ScreenBlock(First), CodeHeader, ScreenBlock(Second)}),
         &Second},
        {"blocks one byte off are passed over",
         Tap({Screen6913(), Screen6911(), TapeBlock(0xFF, {}), ScreenBlock(Second)}), &Second},
        {"any flag", Tap({ScreenBlock(First, 0x42)}), &First},
        {"the rest of the tape is not read once found", cutAfterScreen, &Second},
    };
    for (const Case& c : cases) {
        const ScreenReading reading = ScreenFromTap(c.tap);
        ASSERT_TRUE(reading.Ok()) << c.what << ": " << reading.Error;
        EXPECT_EQ(test::BytesOf(reading.Screen), test::BytesOf(*c.want)) << c.what;
    }
}

TEST(TapReaderTest, RefusesTapesWithoutAWholeScreen) {
    struct Case {
        const char* what;
        Bytes tap;
        const char* reason;
    };
    Bytes truncatedScreen = Tap({CodeHeader, ScreenBlock(First)});
    truncatedScreen.pop_back();
    Bytes oddByte = Tap({CodeHeader});
    oddByte.push_back(0x13);
    Bytes cutAfterLooseScreen = Tap({ScreenBlock(First), CodeHeader});
    cutAfterLooseScreen.resize(cutAfterLooseScreen.size() - 3);
    const Case cases[] = {
        {"empty", {}, "No screen in this tape"},
        {"only a header", Tap({CodeHeader}), "No screen in this tape"},
        {"blocks one byte off", Tap({CodeHeader, Screen6913(), Screen6911()}),
         "No screen in this tape"},
        {"screen block cut short", truncatedScreen, "Read beyond end of file"},
        {"half a length", oddByte, "Read beyond end of file"},
        {"a length past the end", Bytes{0x00, 0x10, 0xFF}, "Read beyond end of file"},
        {"cut while looking for a header", cutAfterLooseScreen, "Read beyond end of file"},
    };
    for (const Case& c : cases) EXPECT_EQ(ScreenFromTap(c.tap).Error, c.reason) << c.what;
}

}  // namespace
}  // namespace qm
