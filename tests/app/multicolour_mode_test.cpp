#include <QComboBox>
#include <QTest>

#include "core/formats/screen_kinds.h"
#include "editor_access.h"
#include "main_window_fixture.h"

namespace {

using MulticolourModeTest = MainWindowTest;

QByteArray FileOf(const qm::SpectrumPicture& picture) {
    const std::vector<std::uint8_t> bytes = qm::WritePicture(picture);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

// The Mode menu opens each multicolour mode with its own panel; Load screen offers its files,
// and a 12288-byte file's layout is shown in the status bar and chosen on the panel's Layout
// page, which reads the same bytes anew without changing the file.
TEST_F(MulticolourModeTest, TheModesPanelsFilesAndLayoutChoiceReachTheUser) {
    const std::pair<const char*, const char*> modes[] = {{"Multicolour1", "MulticolourPanel1"},
                                                         {"Multicolour2", "MulticolourPanel2"},
                                                         {"Multicolour4", "MulticolourPanel4"}};
    for (const auto& [item, panel] : modes) {
        action(item)->trigger();
        EXPECT_TRUE(action(item)->isChecked()) << item;
        EXPECT_FALSE(control(panel)->isHidden()) << panel;
        EXPECT_TRUE(control("ScrollBox2")->isHidden()) << item;
    }
    action("Multicolour1")->trigger();

    qm::SpectrumPicture picture = qm::BlankPicture(qm::ScreenKind::Multicolour8x1);
    for (int i = 0; i < 6144; ++i) picture.Attributes[0][i] = std::uint8_t(i / 32 / 24 * 9 + 1);
    for (int i = 0; i < 6144; ++i) picture.Bitmaps[0][i] = std::uint8_t(i % 3 ? 0xF0 : 0x0F);
    const QByteArray bytes = FileOf(picture);
    writeFile(path("cat.mlt"), bytes);
    fake.openAnswers.push_back(path("cat.mlt"));
    action("Loadscreen1")->trigger();
    ASSERT_FALSE(fake.filtersSeen.isEmpty());
    EXPECT_TRUE(fake.filtersSeen.back().contains(QStringLiteral("*.mlt"))) << fake.filtersSeen.back().toStdString();
    EXPECT_TRUE(status(0).endsWith(QStringLiteral("cat.mlt (linear layout)"))) << status(0).toStdString();

    auto* box = control("MulticolourPanel1")->findChild<QComboBox*>(QStringLiteral("LayoutBox"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->currentIndex(), 0);
    emit box->activated(2);
    EXPECT_EQ(editor->Layout(), qm::MulticolourLayout::MixedOrder);
    EXPECT_TRUE(status(0).endsWith(QStringLiteral("(mixed layout)"))) << status(0).toStdString();
    action("Save1")->trigger();
    EXPECT_EQ(readFile(path("cat.mlt")), bytes);
}

}  // namespace
