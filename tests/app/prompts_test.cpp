#include "app/common/prompts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "qstring_printer.h"

using namespace qm::app;

namespace {

// Each entry carries its patterns in brackets of its own; the dialogs hide those, so the user
// sees every description once, as written.
TEST(PromptsTest, FileFiltersShowEachDescriptionOnce) {
    const struct {
        const char* filter;
        QStringList qtEntries;
        QStringList shown;
    } cases[] = {
        {"ZX Specrum screen files (*.scr)|*.scr;*.SCR|All files|*.*",
         {"ZX Specrum screen files (*.scr) (*.scr)", "All files (*)"},
         {"ZX Specrum screen files (*.scr)", "All files"}},
        {"ZX Specrum GigaScreen files (*.gsc,*.lce)|*.gsc;*.GSC;*.lce;*.LCE",
         {"ZX Specrum GigaScreen files (*.gsc,*.lce) (*.gsc *.lce)"},
         {"ZX Specrum GigaScreen files (*.gsc,*.lce)"}},
        {"BMP files (*.bmp)|*.BMP", {"BMP files (*.bmp) (*.BMP)"}, {"BMP files (*.bmp)"}},
    };
    for (const auto& c : cases) {
        const QString qt = QtFileFilter(QString::fromLatin1(c.filter));
        EXPECT_EQ(qt.split(QStringLiteral(";;")), c.qtEntries) << c.filter;
        QFileDialog dialog;
        dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails);
        dialog.setNameFilter(qt);
        auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        ASSERT_NE(types, nullptr);
        QStringList shown;
        for (int i = 0; i < types->count(); ++i) shown << types->itemText(i);
        EXPECT_EQ(shown, c.shown) << c.filter;
    }
}

// The entry a save takes its format from is the one the dialog reports chosen, as it shows it.
TEST(PromptsTest, ChosenFilterEntryIsTheOneTheDialogReports) {
    const QString filter = QStringLiteral(
        "BitMap files (*.bmp)|*.BMP|GIF image (*.gif)|*.gif|Animated GIF, both screens "
        "(*.gif)|*.gif|All files|*.*");
    QFileDialog dialog;
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails);
    dialog.setNameFilter(QtFileFilter(filter));
    const QStringList entries = QtFileFilter(filter).split(QStringLiteral(";;"));
    for (int i = 0; i < entries.size(); ++i) {
        dialog.selectNameFilter(entries[i]);
        EXPECT_EQ(FilterEntryOf(filter, dialog.selectedNameFilter()), i)
            << entries[i].toStdString();
    }
    EXPECT_EQ(FilterEntryOf(filter, entries[2]), 2);
    EXPECT_EQ(FilterEntryOf(filter, QStringLiteral("PNG image (*.png)")), 0);
    EXPECT_EQ(FilterEntryOf(filter, QString()), 0);
}

// The real save dialog, given an existing file, asks before replacing it; answering No keeps
// the dialog open, so cancelling it then leaves the file alone.
TEST(PromptsTest, SaveDialogAsksBeforeReplacingAFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.scr"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("kept");
    old.close();
    QString asked;
    int ticks = 0;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            asked = box->text();
            box->button(QMessageBox::No)->click();
        } else if (auto* files = qobject_cast<QFileDialog*>(modal)) {
            if (asked.isEmpty() && ticks < 100) {
                files->selectFile(path);
                // Queued, as a click on Save would be: the question it puts runs its own loop,
                // which must not sit inside this timer's call.
                QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection);
            } else {
                files->reject();
            }
        }
        ++ticks;
    });
    answer.start(20);
    const std::optional<QString> chosen = CurrentPrompts().saveFile(
        nullptr, QStringLiteral("ZX Spectrum screen file (*.scr)|*.scr"), path);
    answer.stop();
    EXPECT_TRUE(asked.contains(QStringLiteral("already exists"))) << asked.toStdString();
    EXPECT_EQ(chosen, std::nullopt);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("kept"));
}

}  // namespace
