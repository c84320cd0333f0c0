#include "app/settings/settings_dialog.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "app/common/panel_fonts.h"
#include "app/common/prompts.h"
#include "app/common/view_host.h"
#include "app/panels/swatch.h"
#include "core/editor.h"
#include "picture_io/qt_colour.h"

namespace qm::app {

SettingsDialog::SettingsDialog(qm::Editor& editor, ViewHost& host)
    : QDialog(host.hostWindow(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                     Qt::WindowCloseButtonHint),
      editor_(editor),
      host_(host) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Settings"));
    setModal(false);
    setFixedSize(322, 150);
    setFont(PanelFont());
    auto* group = Place<QGroupBox>(this, "GroupBox1", 8, 8, 305, 105, "Palette");
    Place<QLabel>(group, "Label4", 8, 29, 88, 20, "Bright OFF:")->setFont(PanelFont(16));
    Place<QLabel>(group, "Label1", 8, 61, 88, 20, "Bright ON:")->setFont(PanelFont(16));
    const qm::PaletteTable& palette = editor_.Palette();
    for (int k = 0; k < 16; ++k) {
        const QByteArray name = "Image" + QByteArray::number(k + 1);
        const int x = 96 + 24 * (k % 8);
        const int y = k < 8 ? 24 : 56;
        swatches_[k] =
            Place<Swatch>(group, name.constData(), x, y, 25, 25, palette, [k] { return k; });
        swatches_[k]->setAccessibleName(QStringLiteral("Palette entry %1").arg(k));
        connect(swatches_[k], &Swatch::clicked, this, [this, k] { onSwatchClick(k); });
    }
    auto* defaults = Place<QPushButton>(this, "Button2", 80, 120, 75, 25, "Default");
    auto* ok = Place<QPushButton>(this, "Button1", 160, 120, 75, 25, "OK");
    auto* cancel = Place<QPushButton>(this, "Button3", 240, 120, 75, 25, "Cancel");
    connect(defaults, &QPushButton::clicked, this, &SettingsDialog::onDefault);
    connect(ok, &QPushButton::clicked, this, &SettingsDialog::onOk);
    connect(cancel, &QPushButton::clicked, this, &SettingsDialog::onCancel);
    FitLabels(this);
}

void SettingsDialog::paintSwatches() {
    for (Swatch* s : swatches_) s->update();
}

// Opened again while open, it keeps the palette it first opened with.
void SettingsDialog::showSettings() {
    if (!isVisible()) opened_ = editor_.Palette();
    paintSwatches();
    show();
    raise();
    activateWindow();
}

void SettingsDialog::onSwatchClick(int index) {
    const QColor shown = qm::picture_io::ToQColor(editor_.Palette().PaletteColour(index));
    const std::optional<QColor> picked = CurrentPrompts().pickColour(this, shown);
    if (!picked) return;
    editor_.SetPaletteEntry(index, qm::picture_io::ToTColor(picked->rgb()));
    host_.showChanges();
}

void SettingsDialog::onCancel() {
    hide();
    if (editor_.Palette().Entries != opened_.Entries) {
        editor_.SetPalette(opened_);
    }
    host_.showChanges();
}

void SettingsDialog::onDefault() {
    editor_.SetDefaultPalette();
    host_.showChanges();
}

// A palette that could not be written keeps the dialog open, so the user can try again.
void SettingsDialog::onOk() {
    if (editor_.SaveSettings()) hide();
    host_.showChanges();
}

}  // namespace qm::app
