#include <QAbstractButton>
#include <QAccessible>
#include <QTest>
#include <QToolBar>

#include "app/panels/swatch.h"
#include "main_window_fixture.h"

// What a screen reader is told about the main window's controls, through Qt's accessibility
// interface.
class AccessibilityTest : public MainWindowTest {
protected:
    static QString text(QObject* object, QAccessible::Text t) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(object);
        EXPECT_NE(a, nullptr) << object->objectName().toStdString();
        return a ? a->text(t) : QString();
    }
    StatusPanel* statusPanel(const char* name) {
        return main->findChild<StatusPanel*>(QString::fromLatin1(name));
    }
};

TEST_F(AccessibilityTest, StatusPanelsTellTheirTextAndFollowIt) {
    StatusPanel* document = statusPanel("StatusPanel0");
    StatusPanel* coordinates = statusPanel("StatusPanel1");
    EXPECT_EQ(text(document, QAccessible::Name), QStringLiteral("ZX Spectrum screen file"));
    EXPECT_EQ(text(coordinates, QAccessible::Name), QStringLiteral("Coordinates:"));
    EXPECT_EQ(text(coordinates, QAccessible::Value), QStringLiteral("Coordinates:"));

    QTest::mouseMove(control("Image2"), QPoint(164, 90));
    EXPECT_EQ(text(coordinates, QAccessible::Name), QStringLiteral("20(2),11(1)"));
    main->onGigaMode();
    EXPECT_EQ(text(document, QAccessible::Name), QStringLiteral("ZX Spectrum GigaScreen file"));
}

TEST_F(AccessibilityTest, SwatchesTellTheirNameAndTheColourChosen) {
    auto* ink = control<Swatch>("Image20");
    auto* paper = control<Swatch>("Image21");
    EXPECT_EQ(text(ink, QAccessible::Name), QStringLiteral("Ink"));
    EXPECT_EQ(text(paper, QAccessible::Name), QStringLiteral("Paper"));
    const QString paperBefore = text(paper, QAccessible::Value);
    editor->SetInk(qm::PenId::Normal, 2);
    main->showChanges();
    EXPECT_EQ(text(ink, QAccessible::Value), QStringLiteral("red"));
    editor->TogglePen(qm::PenId::Normal, qm::PenSwitch::Bright);
    main->showChanges();
    EXPECT_EQ(text(ink, QAccessible::Value), QStringLiteral("bright red"));
    EXPECT_EQ(text(paper, QAccessible::Value), QStringLiteral("bright ") + paperBefore);
    // The choices of the colour page name their own colour.
    auto* choice = control<Swatch>("Image6");  // ink choice 3
    EXPECT_EQ(text(choice, QAccessible::Name), QStringLiteral("Ink choice 3"));
    EXPECT_EQ(text(choice, QAccessible::Value), QStringLiteral("bright magenta"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(choice)->role(), QAccessible::ColorChooser);
}

TEST_F(AccessibilityTest, StripsTellWhichScreenAndTheColourChosen) {
    main->onGigaMode();
    QWidget* screen1Ink = control("Image19");
    QWidget* screen2Paper = control("Image24");
    EXPECT_EQ(text(screen1Ink, QAccessible::Name), QStringLiteral("Screen1 ink"));
    EXPECT_EQ(text(screen2Paper, QAccessible::Name), QStringLiteral("Screen2 paper"));
    editor->SetInk(qm::PenId::Giga1, 4);
    editor->SetPaper(qm::PenId::Giga2, 6);
    main->showChanges();
    EXPECT_EQ(text(screen1Ink, QAccessible::Value), QStringLiteral("green"));
    EXPECT_EQ(text(screen2Paper, QAccessible::Value), QStringLiteral("yellow"));
}

TEST_F(AccessibilityTest, ViewsAndEveryToolButtonHaveNames) {
    EXPECT_EQ(text(control("Image2"), QAccessible::Name), QStringLiteral("Edit view"));
    EXPECT_EQ(text(control("Image1"), QAccessible::Name), QStringLiteral("Preview"));
    QList<QAbstractButton*> buttons = control("ToolBar1")->findChildren<QAbstractButton*>();
    for (const char* name : {"BitBtn4", "BitBtn5", "BitBtn1", "BitBtn2"})
        buttons.append(control<QAbstractButton>(name));
    ASSERT_GE(buttons.size(), 11);
    for (QAbstractButton* b : buttons) {
        // The toolbar's own extension button shows only when the bar is too narrow.
        if (b->objectName() == QStringLiteral("qt_toolbar_ext_button")) continue;
        EXPECT_FALSE(text(b, QAccessible::Name).trimmed().isEmpty())
            << b->objectName().toStdString();
    }
}
