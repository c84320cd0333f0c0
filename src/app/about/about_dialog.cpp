/*
 * Builds the "About..." window from child widgets at fixed places and wires up its two links and
 * its button. The constructor does the work in order: the dialog's own size and font, then the
 * labels, then the click handlers. The homepage and e-mail functions supply both the text shown
 * and the address opened, so the two always agree.
 */
#include "app/about/about_dialog.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QUrl>

#include "app/common/panel_fonts.h"
#include "app/panels/click_label.h"
#include "quillmark_version.h"

namespace qm::app {

namespace {

// The program's icon: a Spectrum-style rainbow stripe on black.
QPixmap ProgramIcon() {
    QPixmap icon(41, 41);
    icon.fill(Qt::black);
    QPainter p(&icon);
    const QColor stripes[4] = {QColor(0xCC, 0, 0), QColor(0xEE, 0xEE, 0), QColor(0, 0xCC, 0),
                               QColor(0, 0xDD, 0xDD)};
    // Each stripe is 6 pixels wide and 6 taller than the one before, all ending at the same bottom
    // edge: i = 0 starts at x 12, y 28 with height 12, and i = 3 at x 30, y 10 with height 30.
    for (int i = 0; i < 4; ++i) {
        const int x = 12 + 6 * i;
        p.fillRect(QRect(x, 40 - 6 * i - 12, 6, 12 + 6 * i), stripes[i]);
    }
    return icon;
}

ClickLabel* Link(QWidget* parent, const char* name, int x, int y, const QString& text) {
    auto* link = Place<ClickLabel>(parent, name, x, y, 220, 16, text);
    link->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
    link->setCursor(Qt::PointingHandCursor);
    return link;
}

}  // namespace

QString AboutDialog::homepage() {
    return QStringLiteral("https://quillmark.example.org");
}
QString AboutDialog::email() {
    return QStringLiteral("quillmark@example.org");
}

// CustomizeWindowHint turns off the default title bar hints, so just the title, system menu and
// close button listed here are asked for.
AboutDialog::AboutDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("About..."));
    setModal(false);
    setFixedSize(354, 188);
    setFont(PanelFont());
    Place<QLabel>(this, "Image1", 16, 12, 41, 41)->setPixmap(ProgramIcon());
    Place<QLabel>(this, "Label5", 72, 8, 260, 24, "Quillmark")->setFont(PanelFont(19));
    Place<QLabel>(this, "Label6", 72, 36, 260, 16,
                  QStringLiteral("Version %1").arg(QString::fromLatin1(Version)));
    Place<QLabel>(this, "Label7", 72, 54, 260, 16, "The Quillmark developers");
    Place<QLabel>(this, "Label3", 16, 80, 66, 16, "Homepage:");
    ClickLabel* web = Link(this, "Label4", 84, 80, homepage());
    Place<QLabel>(this, "Label1", 16, 98, 66, 16, "E-mail:");
    ClickLabel* mail = Link(this, "Label2", 84, 98, email());
    Place<QLabel>(this, "Label8", 16, 116, 66, 16, "FIDO: ");
    Place<QLabel>(this, "Label9", 84, 116, 220, 16, "2:0/0");
    auto* ok = Place<QPushButton>(this, "Button1", 16, 144, 75, 25, "OK");
    connect(web, &ClickLabel::clicked, this, [] { QDesktopServices::openUrl(QUrl(homepage())); });
    connect(mail, &ClickLabel::clicked, this,
            [] { QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + email())); });
    // Closing hides the dialog without deleting it, as WA_DeleteOnClose is not set here.
    connect(ok, &QPushButton::clicked, this, &QDialog::close);
}

}  // namespace qm::app
