#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "editor_fixture.h"
#include "editor_access.h"

namespace qm {
namespace {

using test::Bytes;

// Sizes of each mode's own file, as Save screen writes it.
std::size_t FileSizeOf(EditMode mode) {
    return TraitsOf(mode).FileSize;
}

class UnsavedTest : public test::EditorTest {
protected:
    // A picture of the mode read from a file of its own, so that the document starts unchanged.
    std::string LoadRandom(EditMode mode, const std::string& name = "doc", unsigned seed = 1) {
        e->SetEditMode(mode);
        const std::string path = RandomFile(name, FileSizeOf(mode), seed);
        EXPECT_TRUE(e->LoadScreen(path));
        e->TakeChanges();
        return path;
    }
};

// What a sequence of commands leaves: the document modified or not. Every sequence starts from a
// picture just read from a file in the case's mode.
struct FlagCase {
    const char* what;
    EditMode mode;
    std::function<void(const std::string& file)> steps;  // on the editor e
    bool modified;
};

TEST_F(UnsavedTest, FlagFollowsTheCommands) {
    const auto stroke = [this](auto&&...) { Click(10, 10); };
    const FlagCase cases[] = {
        {"read", EditMode::Normal, [](auto&) {}, false},
        {"stroke", EditMode::Normal, stroke, true},
        {"stroke in GigaScreen", EditMode::Giga, stroke, true},
        {"stroke in IFLI", EditMode::Ifli, stroke, true},
        {"stroke, undo", EditMode::Normal, [&](auto&) { stroke(), e->Undo(); }, false},
        {"stroke, undo, redo", EditMode::Giga, [&](auto&) { stroke(), e->Undo(), e->Redo(); },
         true},
        {"stroke, save", EditMode::Normal, [&](auto& f) { stroke(), e->SaveScreen(f); }, false},
        {"stroke, save, undo", EditMode::Ifli,
         [&](auto& f) { stroke(), e->SaveScreen(f), e->Undo(); }, true},
        {"stroke, save, undo, redo", EditMode::Normal,
         [&](auto& f) { stroke(), e->SaveScreen(f), e->Undo(), e->Redo(); }, false},
        {"stroke, failed save", EditMode::Normal,
         [&](auto&) { stroke(), e->SaveScreen(dir / "nowhere/x.scr"); }, true},
        {"stroke, load", EditMode::Giga, [&](auto& f) { stroke(), e->LoadScreen(f); }, false},
        {"stroke, new", EditMode::Normal, [&](auto&) { stroke(), e->NewDocument(true); }, false},
        {"clear screen", EditMode::Flash, [&](auto&) { e->ClearScreen(true); }, true},
        {"chunking", EditMode::Normal, [&](auto&) { e->ChunkNormal4x4(); }, true},
        {"IFLI mask", EditMode::Ifli, [&](auto&) { e->SetMaskPreset(qm::MaskPreset::Alternate); }, true},
        {"clear one half", EditMode::Giga, [&](auto&) { e->ClsHalf(EditMode::Giga, 2); }, true},
        {"recovered autosave", EditMode::Normal,
         [&](auto& f) { stroke(), e->LoadScreen(f), e->RecoverAutosave(); }, true},
        {"every mode shown in turn", EditMode::Ifli,
         [&](auto&) {
             for (const EditMode m : AllEditModes) e->SetEditMode(m);
         },
         false},
    };
    for (const FlagCase& c : cases) {
        Start();  // a history of its own: loading a picture is no undo step
        const std::string file = LoadRandom(c.mode, "doc", ModeIndex(c.mode) + 1);
        c.steps(file);
        EXPECT_EQ(e->IsModified(c.mode), c.modified) << c.what;
    }
}

// A stroke marks its own mode's document only.
TEST_F(UnsavedTest, EachModeHasItsOwnFlag) {
    for (const EditMode mode : AllEditModes) EXPECT_FALSE(e->IsModified(mode)) << mode;
    e->SetEditMode(EditMode::Giga);
    Click(5, 5);
    for (const EditMode mode : AllEditModes)
        EXPECT_EQ(e->IsModified(mode), mode == EditMode::Giga) << mode;
}

// The change record says when the flag turns, and only then.
TEST_F(UnsavedTest, ChangeRecordSaysWhenTheFlagTurns) {
    LoadRandom(EditMode::Normal);
    Click(10, 10);
    EXPECT_TRUE(e->TakeChanges().Modified);
    Click(20, 20);
    EXPECT_FALSE(e->TakeChanges().Modified);
    e->Undo();
    EXPECT_FALSE(e->TakeChanges().Modified);
    e->Undo();
    EXPECT_TRUE(e->TakeChanges().Modified);
    EXPECT_FALSE(e->IsModified(EditMode::Normal));
}

TEST_F(UnsavedTest, DocumentHasAFileOnceReadOrSaved) {
    EXPECT_FALSE(e->HasFile(EditMode::Normal));
    EXPECT_FALSE(e->SaveScreen(dir / "nowhere/x.scr"));
    EXPECT_TRUE(e->SaveDocument(EditMode::Giga, dir / "g.gsc"));
    EXPECT_TRUE(e->HasFile(EditMode::Giga));
    LoadRandom(EditMode::Ifli);
    EXPECT_TRUE(e->HasFile(EditMode::Ifli));
}

// A file longer than its picture: what was left unread is named in a note, not a failure, and a
// save over that file says how much it would drop.
struct LongerCase {
    EditMode mode;
    std::size_t fileSize;
    const char* note;  // "" for none
    std::uint64_t dropped;
};

TEST_F(UnsavedTest, LongerFilesAreReadAndTheRestIsNamed) {
    const LongerCase cases[] = {
        {EditMode::Normal, 6976, "long.bin: 64 bytes longer than a screen; they were not read", 64},
        {EditMode::Normal, 6912, "", 0},
        {EditMode::Giga, 13825,
         "long.bin: 1 byte longer than a GigaScreen picture; it was not read", 1},
        {EditMode::Flash, 7000,
         "long.bin: 88 bytes longer than a FlashColor picture; they were "
         "not read",
         88},
        // An IFLI file may end before its trailer, or hold it whole: neither is longer.
        {EditMode::Ifli, 14016, "", 0},
        {EditMode::Ifli, 14080, "", 0},
        {EditMode::Ifli, 14090,
         "long.bin: 10 bytes longer than an IFLI picture; they were not read", 10},
    };
    for (const LongerCase& c : cases) {
        e->SetEditMode(c.mode);
        const std::string path = RandomFile("long.bin", c.fileSize, 7);
        ASSERT_TRUE(e->LoadScreen(path));
        const EditorChanges changes = e->TakeChanges();
        EXPECT_EQ(changes.Note, c.note) << c.mode << " " << c.fileSize;
        EXPECT_TRUE(changes.Messages.empty());
        EXPECT_FALSE(e->IsModified(c.mode));
        EXPECT_EQ(e->BytesSaveWouldDrop(c.mode, path), c.dropped);
        EXPECT_EQ(e->BytesSaveWouldDrop(c.mode, dir / "other.bin"), 0u);
    }
}

// Saving over the longer file shortens it to the picture, and then nothing more would be dropped.
TEST_F(UnsavedTest, SaveOverTheLongerFileShortensIt) {
    e->ToggleAutosave();
    const std::string path = RandomFile("long.scr", 7000, 3);
    ASSERT_TRUE(e->LoadScreen(path));
    const std::string sameFile = dir / "./long.scr";
    EXPECT_EQ(e->BytesSaveWouldDrop(EditMode::Normal, sameFile), 88u);
    ASSERT_TRUE(e->SaveScreen(path));
    EXPECT_EQ(std::filesystem::file_size(path), 6912u);
    EXPECT_EQ(e->BytesSaveWouldDrop(EditMode::Normal, path), 0u);
}

TEST_F(UnsavedTest, LongerHalfIsNamedToo) {
    const std::string path = RandomFile("half.scr", 6913, 4);
    ASSERT_TRUE(e->LoadHalf(EditMode::Giga, 2, path));
    EXPECT_EQ(e->TakeChanges().Note, "half.scr: 1 byte longer than a screen; it was not read");
    EXPECT_TRUE(e->IsModified(EditMode::Giga));
}

}  // namespace
}  // namespace qm
