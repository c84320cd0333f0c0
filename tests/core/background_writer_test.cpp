/*
 * Checks that pictures handed to a background writer reach their files whole, and that failures
 * come back as text. Each test works in a temporary directory of its own, passes buffers to Write
 * under a slot number, and lets Flush or the destructor finish the queue before it reads the
 * files. Reading sooner would race with writes still waiting. The last test follows one slot
 * through a failure, a reset and a success to pin down when a message appears.
 */
#include "core/screen/background_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "file_bytes.h"
#include "temp_dir.h"

namespace qm {
namespace {

using test::Bytes;

TEST(BackgroundWriterTest, EachSlotEndsWithItsNewestBytes) {
    test::TempDir dir;
    BackgroundWriter writer("Autosave failed: ");
    Bytes last;
    // Fifty writes may pile up in slot 0; the test asks only that the last one, made with seed 49,
    // is in the file after Flush.
    for (unsigned i = 0; i < 50; ++i) {
        last = test::RandomBytes(6912, i);
        writer.Write(0, dir / "a.scr", last.data(), last.size());
    }
    const Bytes other = test::RandomBytes(13824, 99);
    writer.Write(1, dir / "b.gsc", other.data(), other.size());
    writer.Flush();
    EXPECT_EQ(test::ReadBytes(dir / "a.scr"), last);
    EXPECT_EQ(test::ReadBytes(dir / "b.gsc"), other);
    // Only the targets: no temporary file is left beside them.
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"a.scr", "b.gsc"}));
    EXPECT_TRUE(writer.TakeMessages().empty());
}

// The caller may change its picture as soon as Write returns.
TEST(BackgroundWriterTest, BytesAreCopiedAtTheCall) {
    test::TempDir dir;
    BackgroundWriter writer("");
    Bytes picture(6912, 0x11);
    writer.Write(0, dir / "a.scr", picture.data(), picture.size());
    std::fill(picture.begin(), picture.end(), 0x22);
    writer.Flush();
    EXPECT_EQ(test::ReadBytes(dir / "a.scr"), Bytes(6912, 0x11));
}

TEST(BackgroundWriterTest, DestructionWaitsForQueuedWrites) {
    test::TempDir dir;
    const Bytes picture = test::RandomBytes(6912, 3);
    {
        // The inner scope ends the writer before the files are read. There is no Flush here, so
        // the destructor alone must finish the queue.
        BackgroundWriter writer("");
        for (int slot = 0; slot < BackgroundWriter::SlotCount; ++slot)
            writer.Write(slot, dir / std::to_string(slot), picture.data(), picture.size());
    }
    for (int slot = 0; slot < BackgroundWriter::SlotCount; ++slot)
        EXPECT_EQ(test::ReadBytes(dir / std::to_string(slot)), picture) << slot;
}

TEST(BackgroundWriterTest, FailureIsReportedOnceUntilASuccessOrAReset) {
    test::TempDir dir;
    // A directory under the target's name makes the write fail.
    const std::string blocked = dir / "autosave.scr";
    std::filesystem::create_directory(blocked);
    BackgroundWriter writer("Autosave failed: ");
    const Bytes picture(6912, 1);
    const auto writeAndTake = [&](const std::string& path) {
        writer.Write(0, path, picture.data(), picture.size());
        writer.Flush();
        return writer.TakeMessages();
    };
    EXPECT_FALSE(writer.HasMessages());
    writer.Write(0, blocked, picture.data(), picture.size());
    writer.Flush();
    EXPECT_TRUE(writer.HasMessages());
    EXPECT_EQ(writer.TakeMessages(), std::vector<std::string>{"Autosave failed: " + blocked +
                                                              ": Is a folder, not a file"});
    EXPECT_FALSE(writer.HasMessages());
    EXPECT_TRUE(writeAndTake(blocked).empty());
    writer.ResetFailureReport();
    EXPECT_EQ(writeAndTake(blocked).size(), 1u);
    // This success uses slot 0 too, so it re-arms the report although its path is not the blocked
    // one.
    EXPECT_TRUE(writeAndTake(dir / "fine.scr").empty());
    EXPECT_EQ(writeAndTake(blocked).size(), 1u);
}

}  // namespace
}  // namespace qm
