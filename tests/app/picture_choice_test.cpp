#include <cstring>

#include "../core/spectrum_files.h"
#include "app/start_up.h"
#include "main_window_fixture.h"
#include "trdos_builder.h"
#include "editor_access.h"

namespace {

using qm::test::Bytes;
using qm::test::BytesOf;

QByteArray Raw(const Bytes& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}

using PictureChoiceTest = MainWindowTest;

// Load screen on a disk with several screens lists them; the one picked opens in its mode once
// that mode's unsaved work is settled, and cancelling the list opens nothing.
TEST_F(PictureChoiceTest, LoadScreenAsksWhichScreenOfTheDisk) {
    const Bytes normal = BytesOf(qm::test::RandomScreen(1));
    const Bytes giga = qm::test::RandomBytes(sizeof(qm::GigaImage), 2);
    const QString disk = path("two.trd");
    writeFile(
        disk,
        Raw(qm::test::Trd({{.Name = "pic", .Data = normal}, {.Name = "giga", .Data = giga}})));
    fake.openAnswers.push_back(disk);
    action("Loadscreen1")->trigger();  // the list cancelled
    ASSERT_EQ(fake.itemListsSeen.size(), 1);
    EXPECT_EQ(fake.itemListsSeen[0], QStringList({QStringLiteral("pic.C (Normal screen)"),
                                                  QStringLiteral("giga.C (GigaScreen)")}));
    EXPECT_NE(editor->DocumentName(), disk.toStdString());

    // Unsaved GigaScreen work is settled first: cancelled, the document stays as it was.
    GigaDoc(editor).Image.Screen1.Bitmap[0] ^= 1;
    const Bytes unsaved = BytesOf(GigaPicture(editor));
    fake.openAnswers.push_back(disk);
    fake.itemAnswers.push_back(1);
    fake.unsavedAnswers.push_back(UnsavedAnswer::Cancel);
    action("Loadscreen1")->trigger();
    EXPECT_EQ(fake.questionsSeen.size(), 1);
    EXPECT_EQ(SpaceOf(editor).Mode, qm::EditMode::Normal);
    EXPECT_EQ(BytesOf(GigaPicture(editor)), unsaved);

    fake.openAnswers.push_back(disk);
    fake.itemAnswers.push_back(1);
    action("Loadscreen1")->trigger();  // the work discarded
    EXPECT_TRUE(fake.errorsSeen.isEmpty());
    EXPECT_EQ(SpaceOf(editor).Mode, qm::EditMode::Giga);
    EXPECT_EQ(BytesOf(GigaPicture(editor)), giga);
    EXPECT_EQ(editor->DocumentName(), disk.toStdString());
}

// A 128K snapshot named at start with a picture in both pages asks which; one with a disk of a
// single screen asks nothing.
TEST_F(PictureChoiceTest, FileNamedAtStartAsksWhichPage) {
    const std::vector<Bytes> banks = qm::test::Banks128();
    const QString snapshot = path("game.z80");
    writeFile(snapshot, Raw(qm::test::Z80Version3For128(banks, 0x08)));
    fake.itemAnswers.push_back(2);
    OpenNamedFile(*main, *editor, snapshot.toStdString().c_str());
    ASSERT_EQ(fake.itemListsSeen.size(), 1);
    EXPECT_EQ(fake.itemListsSeen[0],
              QStringList({QStringLiteral("Page 7"), QStringLiteral("Page 5"),
                           QStringLiteral("Both as GigaScreen")}));
    EXPECT_EQ(SpaceOf(editor).Mode, qm::EditMode::Giga);
    EXPECT_EQ(std::memcmp(&GigaDoc(editor).Image.Screen1, banks[5].data(), 6912), 0);
    EXPECT_EQ(std::memcmp(&GigaDoc(editor).Image.Screen2, banks[7].data(), 6912), 0);

    const Bytes screen = BytesOf(qm::test::RandomScreen(3));
    const QString single = path("one.scl");
    writeFile(single, Raw(qm::test::Scl({{.Name = "pic", .Data = screen}})));
    OpenNamedFile(*main, *editor, single.toStdString().c_str());
    EXPECT_EQ(fake.itemListsSeen.size(), 1);
    EXPECT_EQ(SpaceOf(editor).Mode, qm::EditMode::Normal);
    EXPECT_EQ(BytesOf(NormalDoc(editor).Image.Screen1), screen);
    EXPECT_EQ(status(0), single);
}

}  // namespace
