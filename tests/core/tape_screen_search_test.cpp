#include "core/formats/tape_screen_search.h"

#include <gtest/gtest.h>

#include "spectrum_files.h"

namespace qm {
namespace {

using test::Bytes;
using test::HeaderBlock;

TEST(TapeScreenSearchTest, OnlyACodeHeaderForAScreenAtItsAddressAnnouncesOne) {
    struct Case {
        const char* what;
        Bytes block;
        bool announces;
    };
    Bytes longer = HeaderBlock(3, 6912, 16384);
    longer.push_back(0);
    Bytes dataFlag = HeaderBlock(3, 6912, 16384);
    dataFlag[0] = 0xFF;
    const Case cases[] = {
        {"CODE 6912 at 16384", HeaderBlock(3, 6912, 16384), true},
        {"program", HeaderBlock(0, 6912, 16384), false},
        {"number array", HeaderBlock(1, 6912, 16384), false},
        {"character array", HeaderBlock(2, 6912, 16384), false},
        {"one byte short", HeaderBlock(3, 6911, 16384), false},
        {"elsewhere", HeaderBlock(3, 6912, 16385), false},
        {"attributes only", HeaderBlock(3, 768, 22528), false},
        {"one byte longer block", longer, false},
        {"data flag", dataFlag, false},
        {"empty", {}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(AnnouncesScreen(c.block), c.announces) << c.what;
}

TEST(TapeScreenSearchTest, AnAnnouncedScreenEndsTheSearchAndWinsOverAnEarlierOne) {
    const ScreenImage first = test::RandomScreen(1), second = test::RandomScreen(2);
    const Bytes loose = test::ScreenBlock(first), header = HeaderBlock(3, 6912, 16384),
                announced = test::ScreenBlock(second);
    TapeScreenSearch search;
    EXPECT_FALSE(search.Add(loose));
    EXPECT_EQ(test::BytesOf(search.Result().Screen), test::BytesOf(first));
    EXPECT_FALSE(search.Add(header));
    EXPECT_TRUE(search.Add(announced));
    const ScreenReading reading = search.Result();
    ASSERT_TRUE(reading.Ok());
    EXPECT_EQ(test::BytesOf(reading.Screen), test::BytesOf(second));
}

}  // namespace
}  // namespace qm
