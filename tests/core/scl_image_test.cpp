#include "core/formats/scl_image.h"

#include <gtest/gtest.h>

#include "trdos_builder.h"

namespace qm {
namespace {

using test::Bytes;
using test::DiskFile;

std::vector<DiskFile> SampleFiles() {
    return {
        {"boot", 'B', 120, test::RandomBytes(130, 1)},
        {"gone", 'C', 0, test::RandomBytes(10, 2), true},
        {"pic", 'C', 16384, test::RandomBytes(6912, 3)},
        {"data", 'D', 0, test::RandomBytes(700, 4)},
    };
}

Bytes BytesOfFile(const Bytes& scl, const TrdosFile& file) {
    const auto bytes = FileBytes(scl, file);
    return Bytes(bytes.begin(), bytes.end());
}

TEST(SclImageTest, ListsTheLiveFilesOfAHandBuiltFile) {
    const auto files = SampleFiles();
    const Bytes scl = test::Scl(files);
    const TrdosListing listing = ListScl(scl);
    ASSERT_TRUE(listing.Ok()) << listing.Error;
    EXPECT_TRUE(listing.Warnings.empty());
    ASSERT_EQ(listing.Files.size(), 3u);
    const int live[] = {0, 2, 3};
    for (int i = 0; i < 3; ++i) {
        const DiskFile& made = files[live[i]];
        EXPECT_EQ(listing.Files[i].Name, made.Name);
        EXPECT_EQ(listing.Files[i].Type, made.Type);
        EXPECT_EQ(listing.Files[i].Start, made.Start);
        EXPECT_EQ(listing.Files[i].Sectors, (made.Data.size() + 255) / 256);
        EXPECT_EQ(BytesOfFile(scl, listing.Files[i]), made.Data);
    }
    // After 9 + 4 * 14 bytes of headers: boot's sector, the deleted file's sector, then pic.
    EXPECT_EQ(listing.Files[1].Offset, 9u + 4 * 14 + 2 * 256);
}

TEST(SclImageTest, AWrongOrMissingSumIsAWarningAndTheFilesAreStillRead) {
    Bytes wrongSum = test::Scl(SampleFiles());
    wrongSum.back() ^= 1;
    Bytes longer = test::Scl(SampleFiles());
    longer.push_back(0);
    const std::pair<Bytes, const char*> cases[] = {
        {wrongSum, "Wrong checksum"},
        {test::Scl(SampleFiles(), false), "without its checksum"},
        {longer, "1 bytes after the checksum"},
    };
    for (const auto& [scl, warning] : cases) {
        const TrdosListing listing = ListScl(scl);
        ASSERT_TRUE(listing.Ok()) << listing.Error;
        ASSERT_EQ(listing.Warnings.size(), 1u) << warning;
        EXPECT_NE(listing.Warnings[0].find(warning), std::string::npos) << listing.Warnings[0];
        ASSERT_EQ(listing.Files.size(), 3u);
        EXPECT_EQ(BytesOfFile(scl, listing.Files[1]), SampleFiles()[2].Data);
    }
}

TEST(SclImageTest, RefusesFilesWhoseHeadersDoNotFitTheirBytes) {
    const Bytes good = test::Scl(SampleFiles());
    Bytes noSignature = good;
    noSignature[0] = 'Z';
    Bytes longerThanSectors = good;
    longerThanSectors[9 + 2 * 14 + 13] = 26;  // pic in 26 sectors
    const std::pair<Bytes, const char*> cases[] = {
        {noSignature, "no SINCLAIR signature"},
        {Bytes(good.begin(), good.begin() + 9 + 3 * 14), "headers run beyond the end"},
        {longerThanSectors, "longer than its 26 sectors"},
        {Bytes(good.begin(), good.begin() + 9 + 4 * 14 + 3 * 256), "'pic.C' lies beyond the end"},
        {Bytes(good.begin(), good.begin() + 5), "no SINCLAIR signature"},
    };
    for (const auto& [scl, reason] : cases) {
        const TrdosListing listing = ListScl(scl);
        EXPECT_NE(listing.Error.find(reason), std::string::npos) << reason << ": " << listing.Error;
        EXPECT_TRUE(listing.Files.empty());
    }
}

TEST(SclImageTest, NoCutFileIsReadOutOfBounds) {
    const Bytes good = test::Scl(SampleFiles());
    for (std::size_t size = 0; size <= good.size(); ++size) {
        const Bytes scl(good.begin(), good.begin() + size);
        const TrdosListing listing = ListScl(scl);
        for (const TrdosFile& f : listing.Files) ASSERT_LE(f.Offset + f.Length, size) << size;
    }
}

TEST(SclImageTest, WritingReplacesOrAddsACodeFileAndKeepsTheOthers) {
    const Bytes screen = test::RandomBytes(6912, 9);
    const Bytes giga = test::RandomBytes(13824, 10);
    auto replaced = SampleFiles();
    replaced[2].Data = screen;
    auto added = SampleFiles();
    added.push_back({"newpic", 'C', 16384, giga});
    // The data file is not a CODE file: a CODE file of its name is added beside it.
    auto beside = SampleFiles();
    beside.push_back({"data", 'C', 16384, screen});
    struct Case {
        const char* name;
        Bytes bytes;
        Bytes expected;
    };
    const Case cases[] = {
        {"pic", screen, test::Scl(replaced)},
        {"newpic", giga, test::Scl(added)},
        {"data", screen, test::Scl(beside)},
    };
    for (const Case& c : cases) {
        Bytes scl = test::Scl(SampleFiles());
        ASSERT_EQ(PutFileInScl(scl, c.name, c.bytes), "");
        EXPECT_EQ(scl, c.expected) << c.name;
        EXPECT_TRUE(ListScl(scl).Warnings.empty());
    }
}

TEST(SclImageTest, WritingRefusesAFullOrDamagedFile) {
    const Bytes full = test::Scl(std::vector<DiskFile>(255, DiskFile{"f", 'C', 0, Bytes(1, 1)}));
    Bytes damaged = test::Scl(SampleFiles());
    damaged.resize(damaged.size() - 600);
    for (const Bytes& original : {full, damaged}) {
        Bytes scl = original;
        EXPECT_NE(PutFileInScl(scl, "new", Bytes(6912, 1)), "");
        EXPECT_EQ(scl, original);
    }
    Bytes blank = BlankScl();
    ASSERT_EQ(PutFileInScl(blank, "pic", Bytes(6912, 3)), "");
    EXPECT_EQ(blank, test::Scl({{"pic", 'C', 16384, Bytes(6912, 3)}}));
}

}  // namespace
}  // namespace qm
