#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "core/convert/colour_into_kind.h"
#include "core/formats/screen_kinds.h"
#include "core/formats/screen_pictures.h"
#include "core/render/picture_render.h"
#include "core/screen/screen_address.h"
#include "editor_access.h"
#include "editor_fixture.h"

namespace qm {
namespace {

using MultiGigaEditorTest = test::EditorTest;

struct MultiGigaMode {
    EditMode Mode;
    std::array<PenId, 2> Pens;
    ScreenKind Kind;
    const char* Extension;
};
constexpr MultiGigaMode Modes[] = {
    {EditMode::MultiGiga8x1, {PenId::MultiGiga8x1Screen1, PenId::MultiGiga8x1Screen2},
     ScreenKind::MultiGiga1, ".mg1"},
    {EditMode::MultiGiga8x2, {PenId::MultiGiga8x2Screen1, PenId::MultiGiga8x2Screen2},
     ScreenKind::MultiGiga2, ".mg2"},
    {EditMode::MultiGiga8x4, {PenId::MultiGiga8x4Screen1, PenId::MultiGiga8x4Screen2},
     ScreenKind::MultiGiga4, ".mg4"},
    {EditMode::MultiGiga8x8, {PenId::MultiGiga8x8Screen1, PenId::MultiGiga8x8Screen2},
     ScreenKind::MultiGiga8, ".mg8"},
};

// A file of the kind with random bytes everywhere, the header's signature aside and the flash
// bits clear (the editor clears them in every mode).
test::Bytes RandomFileOf(ScreenKind kind, unsigned seed) {
    SpectrumPicture p = BlankPicture(kind);
    const test::Bytes noise = test::RandomBytes(RowOf(kind).FileSize, seed);
    auto next = noise.begin();
    for (std::size_t i = std::size(MultiGigaSignature) - 1; i < p.Header.size(); ++i)
        p.Header[i] = *next++;
    for (int s = 0; s < 2; ++s) {
        for (auto& b : p.Bitmaps[s]) b = *next++;
        for (auto& a : p.Attributes[s]) a = *next++ & 0x7F;
    }
    return WritePicture(p);
}

// Open a file of each kind from another mode, save it unchanged, then plot one pixel with a pen
// of its own colours on each screen: the file comes back byte for byte, header and all, and the
// plot changes exactly that pixel's bit and the attribute of its 8 x h cell on each screen.
TEST_F(MultiGigaEditorTest, FilesRoundTripAndAPlotChangesOneCellOnEachScreen) {
    for (const MultiGigaMode& m : Modes) {
        SCOPED_TRACE(m.Extension);
        const test::Bytes file = RandomFileOf(m.Kind, ModeIndex(m.Mode));
        test::WriteBytes(dir / (std::string("in") + m.Extension), file);
        e->SetEditMode(EditMode::Normal);
        ASSERT_TRUE(e->LoadScreen(dir / (std::string("in") + m.Extension)));
        ASSERT_EQ(e->Mode(), m.Mode);
        EXPECT_EQ(Saved(dir / (std::string("same") + m.Extension)), file);

        e->SetInk(m.Pens[0], 2);
        e->SetPaper(m.Pens[0], 6);
        e->SetInk(m.Pens[1], 5);
        e->SetPaper(m.Pens[1], 1);
        const int x = 100, y = 77;
        Click(x, y);
        const SpectrumPicture before = PictureIn(file, m.Kind);
        const SpectrumPicture after =
            PictureIn(Saved(dir / (std::string("drawn") + m.Extension)), m.Kind);
        EXPECT_EQ(after.Header, before.Header);
        const int cell = CellIndex(x, y, RowOf(m.Kind).CellHeight);
        for (int s = 0; s < 2; ++s) {
            SCOPED_TRACE(s);
            int bits = 0, attributes = 0;
            for (int i = 0; i < 6144; ++i)
                bits += __builtin_popcount(after.Bitmaps[s][i] ^ before.Bitmaps[s][i]);
            for (std::size_t i = 0; i < after.Attributes[s].size(); ++i)
                attributes += after.Attributes[s][i] != before.Attributes[s][i];
            EXPECT_LE(bits, 1);
            EXPECT_EQ(after.Bitmaps[s][BitmapIndex(x, y)] >> (7 - x % 8) & 1, 1);
            EXPECT_LE(attributes, 1);
            EXPECT_EQ(after.Attributes[s][cell], s == 0 ? (6 << 3 | 2) : (1 << 3 | 5));
        }
    }
}

// New empties both screens in their pens' colours under a new file's header, one undo step that
// Undo takes back to the file as it was read.
TEST_F(MultiGigaEditorTest, NewClearsBothScreensToTheirPensAndUndoes) {
    for (const MultiGigaMode& m : Modes) {
        SCOPED_TRACE(m.Extension);
        const test::Bytes file = RandomFileOf(m.Kind, 40 + ModeIndex(m.Mode));
        test::WriteBytes(dir / (std::string("in") + m.Extension), file);
        ASSERT_TRUE(e->LoadScreen(dir / (std::string("in") + m.Extension)));
        e->SetInk(m.Pens[0], 5);
        e->SetPaper(m.Pens[0], 1);
        e->SetInk(m.Pens[1], 3);
        e->SetPaper(m.Pens[1], 4);
        e->NewDocument(true);
        EXPECT_FALSE(e->IsModified(m.Mode));
        const SpectrumPicture cleared =
            PictureIn(Saved(dir / (std::string("new") + m.Extension)), m.Kind);
        EXPECT_EQ(cleared.Header, BlankPicture(m.Kind).Header);
        for (int s = 0; s < 2; ++s) {
            const std::uint8_t pen = s == 0 ? (1 << 3 | 5) : (4 << 3 | 3);
            EXPECT_TRUE(std::all_of(cleared.Attributes[s].begin(), cleared.Attributes[s].end(),
                                    [&](std::uint8_t a) { return a == pen; }));
            EXPECT_TRUE(std::all_of(cleared.Bitmaps[s].begin(), cleared.Bitmaps[s].end(),
                                    [](std::uint8_t b) { return b == 0; }));
        }
        e->Undo();
        EXPECT_EQ(Saved(dir / (std::string("undone") + m.Extension)), file);
    }
}

// A file the kind's reader refuses is refused with its reason, naming the file; the picture, its
// name and the mode stay as they were.
TEST_F(MultiGigaEditorTest, ShortLongOrHeaderlessFilesChangeNothing) {
    for (const MultiGigaMode& m : Modes) {
        SCOPED_TRACE(m.Extension);
        const test::Bytes good = RandomFileOf(m.Kind, 60 + ModeIndex(m.Mode));
        const std::string kept = dir / (std::string("kept") + m.Extension);
        test::WriteBytes(kept, good);
        ASSERT_TRUE(e->LoadScreen(kept));
        e->TakeChanges();
        test::Bytes shortFile(good.begin(), good.end() - 1), longFile = good, headerless = good;
        longFile.push_back(0);
        headerless[0] = 'X';
        const struct {
            const test::Bytes& Bytes;
            const char* Name;
            const char* Reason;
        } cases[] = {{shortFile, "short", "1 byte short of a MultiGigaScreen"},
                     {longFile, "long", "1 byte longer than a MultiGigaScreen"},
                     {headerless, "headerless", "its header does not start with \"MGH\""}};
        for (const auto& c : cases) {
            const std::string path = dir / (c.Name + std::string(m.Extension));
            test::WriteBytes(path, c.Bytes);
            e->SetEditMode(EditMode::Giga);
            EXPECT_FALSE(e->LoadScreen(path));
            const EditorChanges changes = e->TakeChanges();
            ASSERT_EQ(changes.Messages.size(), 1u);
            EXPECT_EQ(changes.Messages[0].rfind(path + ": ", 0), 0u) << changes.Messages[0];
            EXPECT_NE(changes.Messages[0].find(c.Reason), std::string::npos) << changes.Messages[0];
            EXPECT_EQ(e->Mode(), EditMode::Giga);
            EXPECT_EQ(SpaceOf(e).Document(m.Mode).Name, kept);
        }
        // Any name at all: a MultiGigaScreen mode reads nothing without its header.
        test::WriteBytes(dir / "noname", headerless);
        e->SetEditMode(m.Mode);
        EXPECT_FALSE(e->LoadScreen(dir / "noname"));
        e->SetEditMode(m.Mode);
        EXPECT_EQ(Saved(dir / (std::string("again") + m.Extension)), good);
    }
}

// A GigaScreen .img keeps both bitmaps before both sets of attributes: the GigaScreen mode opens
// it as the same picture a .gsc holds, and writes each order back.
TEST_F(MultiGigaEditorTest, GigaScreenOpensAndSavesImgInItsOwnOrder) {
    GigaImage giga{};
    const test::Bytes noise = test::RandomBytes(sizeof giga, 7);
    test::FillFrom(giga, noise);
    for (ScreenImage* screen : {&giga.Screen1, &giga.Screen2})
        for (auto& a : screen->Attributes) a &= 0x7F;
    const test::Bytes gsc = test::BytesOf(giga);
    test::Bytes img;
    for (const ScreenImage* screen : {&giga.Screen1, &giga.Screen2})
        img.insert(img.end(), screen->Bitmap.begin(), screen->Bitmap.end());
    for (const ScreenImage* screen : {&giga.Screen1, &giga.Screen2})
        img.insert(img.end(), screen->Attributes.begin(), screen->Attributes.end());
    test::WriteBytes(dir / "in.img", img);
    ASSERT_TRUE(e->LoadScreen(dir / "in.img"));
    EXPECT_EQ(e->Mode(), EditMode::Giga);
    EXPECT_EQ(Saved(dir / "out.gsc"), gsc);
    EXPECT_EQ(Saved(dir / "out.img"), img);

    test::WriteBytes(dir / "short.img", test::Bytes(img.begin(), img.end() - 2));
    EXPECT_FALSE(e->LoadScreen(dir / "short.img"));
    EXPECT_EQ(Saved(dir / "still.gsc"), gsc);
}

// Convert from another mode: into a kind that holds the picture it is unchanged as seen (a
// GigaScreen picture into 8×8, 8×8 into 8×1); into one that holds less (8×1 into GigaScreen) it
// goes through the GigaScreen colour conversion as one undo step.
TEST_F(MultiGigaEditorTest, ConvertFromWidensIntoFinerCellsAndConvertsIntoCoarser) {
    GigaImage giga{};
    test::FillFrom(giga, test::RandomBytes(sizeof giga, 11));
    for (ScreenImage* screen : {&giga.Screen1, &giga.Screen2})
        for (auto& a : screen->Attributes) a &= 0x7F;
    test::WriteBytes(dir / "in.gsc", test::BytesOf(giga));
    ASSERT_TRUE(e->LoadScreen(dir / "in.gsc"));
    const SpectrumPicture source = PictureOfGiga(GigaPicture(e));
    const std::vector<TColor> seen = SeenColours(source, e->Palette());

    const struct {
        EditMode From, Into;
        ScreenKind Kind;
        const char* File;
    } widenings[] = {{EditMode::Giga, EditMode::MultiGiga8x8, ScreenKind::MultiGiga8, "a.mg8"},
                     {EditMode::MultiGiga8x8, EditMode::MultiGiga8x1, ScreenKind::MultiGiga1, "a.mg1"}};
    for (const auto& w : widenings) {
        SCOPED_TRACE(w.File);
        e->SetEditMode(w.Into);
        e->ConvertFrom(w.From);
        const SpectrumPicture into = PictureIn(Saved(dir / w.File), w.Kind);
        EXPECT_EQ(SeenColours(into, e->Palette()), seen);
        EXPECT_EQ(into.Header, BlankPicture(w.Kind).Header);
    }

    e->SetEditMode(EditMode::MultiGiga8x1);
    Click(3, 3);  // a pixel at 8x1 cells the GigaScreen picture cannot hold as it is
    e->SetEditMode(EditMode::Giga);
    const test::Bytes before = Saved(dir / "before.gsc");
    const int steps = e->UndoCount();
    e->ConvertFrom(EditMode::MultiGiga8x1);
    EXPECT_EQ(e->UndoCount(), steps + 1);
    EXPECT_NE(Saved(dir / "converted.gsc"), before);
    e->Undo();
    EXPECT_EQ(Saved(dir / "back.gsc"), before);
}

// Import in a MultiGigaScreen mode: "GigaScreen colour" makes the kind's own cells on both
// screens, "Colour" one screen at the kind's cells shown on both; either replaces the mode's
// picture (its header kept) as one undo step.
TEST_F(MultiGigaEditorTest, ImportsConvertAtTheModesCells) {
    std::array<TColor, ScreenPixels> photo{};
    for (int i = 0; i < ScreenPixels; ++i)
        photo[i] = TColor(((i * 37) & 0xFF) | ((i * 11) & 0xFF) << 8 | ((i / 256) & 0xFF) << 16);
    for (const MultiGigaMode& m : Modes) {
        SCOPED_TRACE(m.Extension);
        const SpectrumPicture colour = ConvertColourIntoKind(
            photo, m.Kind, e->Palette(), DitherMethod::FloydSteinberg, MaxDitherStrength);
        EXPECT_EQ(colour.Kind, m.Kind);
        EXPECT_EQ(colour.Bitmaps[0], colour.Bitmaps[1]);
        EXPECT_EQ(colour.Attributes[0], colour.Attributes[1]);
        EXPECT_EQ(colour.Attributes[0].size(), std::size_t(AttributeCount(RowOf(m.Kind).CellHeight)));

        const test::Bytes file = RandomFileOf(m.Kind, 80 + ModeIndex(m.Mode));
        test::WriteBytes(dir / (std::string("in") + m.Extension), file);
        ASSERT_TRUE(e->LoadScreen(dir / (std::string("in") + m.Extension)));
        e->SetEditMode(EditMode::Normal);
        e->ApplyKindImport(colour);
        EXPECT_EQ(e->Mode(), m.Mode);
        const SpectrumPicture imported =
            PictureIn(Saved(dir / (std::string("imported") + m.Extension)), m.Kind);
        EXPECT_EQ(imported.Header, PictureIn(file, m.Kind).Header);
        EXPECT_EQ(imported.Attributes, colour.Attributes);
        EXPECT_EQ(imported.Bitmaps, colour.Bitmaps);
        e->Undo();
        EXPECT_EQ(Saved(dir / (std::string("undone") + m.Extension)), file);
    }
}

// A session's work in a MultiGigaScreen mode is autosaved whole and recovered by the next one;
// an autosave spoiled on the disk is refused with the reason and changes nothing.
TEST_F(MultiGigaEditorTest, AutosavesAreRecoveredAndSpoiledOnesRefused) {
    const MultiGigaMode& m = Modes[0];
    e->SetEditMode(m.Mode);
    Click(5, 5);
    e->FlushAutosave();
    const test::Bytes drawn = Saved(dir / "drawn.mg1");
    Start();  // the session before never ended
    const auto& left = e->LeftOverAutosaves();
    const auto found = std::find_if(left.begin(), left.end(),
                                    [&](const AutosaveFile& f) { return f.mode == m.Mode; });
    ASSERT_NE(found, left.end());
    const std::string crashed = found->path;
    EXPECT_EQ(test::ReadBytes(crashed), drawn);

    test::Bytes spoiled = drawn;
    spoiled[1] = 0;
    test::WriteBytes(crashed, spoiled);
    e->SetEditMode(m.Mode);
    const test::Bytes fresh = Saved(dir / "fresh.mg1");
    e->TakeChanges();
    EXPECT_FALSE(e->RecoverAutosave());
    const EditorChanges changes = e->TakeChanges();
    ASSERT_EQ(changes.Messages.size(), 1u);
    EXPECT_EQ(changes.Messages[0].rfind(crashed + ": ", 0), 0u) << changes.Messages[0];
    EXPECT_NE(changes.Messages[0].find("header"), std::string::npos) << changes.Messages[0];
    EXPECT_EQ(Saved(dir / "unchanged.mg1"), fresh);

    test::WriteBytes(crashed, drawn);
    ASSERT_TRUE(e->RecoverAutosave());
    EXPECT_EQ(Saved(dir / "recovered.mg1"), drawn);
}

}  // namespace
}  // namespace qm
