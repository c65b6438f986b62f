/*
 * Shows the waiting updates in a small fixed-size dialog, installs them on request and then hands
 * over to the main program. The constructor builds the widgets and reads the list; a missing or
 * unreadable list ends the updater right there, otherwise the labels show the file count and total
 * size. Installation runs inside the button's click handler and keeps the window responsive by
 * pumping events. Two flags shared with the close query turn closing during that time into a
 * cancel request, and the real close follows once the installer has returned.
 */
#include "updater/start_window.h"

#include "platform/sys/program_folder.h"
#include "platform/ui/cursor.h"
#include "platform/ui/hints.h"
#include "platform/ui/pictures.h"
#include "platform/ui/prompt.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString kCaption = QStringLiteral("Internet-Updates installieren");

std::function<void()>& ende() {
    // Created on the first call, so a replacement set through setUpdaterEnde stays in force for
    // later calls. It must not be empty, because calling an empty std::function throws.
    static std::function<void()> e = [] { QCoreApplication::exit(0); };
    return e;
}

} // namespace

void setUpdaterEnde(std::function<void()> e) {
    ende() = std::move(e);
}

TStart::TStart(const QString& programFolder, QWidget* parent)
    : ui::Window(parent), m_installer(programFolder.isEmpty() ? sys::programFolder() : programFolder) {
    setWindowTitle(QStringLiteral("ZELTRA 6.0 - Internet-Updates installieren"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(528, 195);

    QFont fett(QStringLiteral("Arial"));
    fett.setBold(true);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    for (QLabel* l : {Label1, Label2}) {
        l->setFont(fett);
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
    }
    btnUpdate = new QPushButton(QStringLiteral("Updates installieren"), this);
    btnUpdate->setObjectName(QStringLiteral("btnUpdate"));
    btnEnde = new QPushButton(ui::buttonIcon(ui::pic::Beenden), QString(), this);
    btnEnde->setObjectName(QStringLiteral("btnEnde"));
    btnEnde->setIconSize(QSize(32, 32));
    ui::setHint(btnEnde, QStringLiteral("beenden"));
    G = new QTableWidget(0, 4, this);
    G->setObjectName(QStringLiteral("G"));
    G->setVisible(false);

    auto* l = new QVBoxLayout(this);
    l->addWidget(Label1);
    l->addWidget(Label2);
    l->addStretch();
    auto* unten = new QHBoxLayout;
    unten->addStretch();
    unten->addWidget(btnUpdate);
    unten->addStretch();
    unten->addWidget(btnEnde);
    l->addLayout(unten);
    l->addWidget(G);

    // Without a screen the position is left to the system. With an available area of 1920 x 1040
    // at 0,0 the centres are (959, 519) and (263, 97), so the window moves to (696, 422).
    if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());

    connect(btnUpdate, &QPushButton::clicked, this, &TStart::btnUpdateClick);
    connect(btnEnde, &QPushButton::clicked, this, &QDialog::reject);
    // Must come last: it fills the labels, the button and the table created above, and may already
    // end the updater.
    FormCreate();
}

void TStart::FormCreate() {
    Label1->clear();
    Label2->clear();
    const updater::Installer::Liste liste = m_installer.listeLesen();
    // These messages appear whatever the result of reading was, before it is evaluated.
    for (const QString& m : std::as_const(m_installer.abgebrochen))
        ui::ask(m, kCaption, ui::Icon::Warning, ui::Ok);
    switch (liste) {
    case updater::Installer::Liste::Gelesen:
        break;
    case updater::Installer::Liste::Fehlt:
        btnUpdate->setEnabled(false);
        ui::ask(QStringLiteral(
                    "Es stehen keine Update-Informationen zur Verfügung.\n\nDas Programm wird beendet.\n\n"
                    "ZELTRA 6.0 wird gestartet."),
                kCaption, ui::Icon::Error, ui::Ok);
        hauptprogrammUndEnde();
        return;
    case updater::Installer::Liste::Unlesbar:
        btnUpdate->setEnabled(false);
        ui::ask(QStringLiteral(
                    "Die Update-Informationen können nicht gelesen werden.\n\nSuchen Sie in ZELTRA 6.0 "
                    "mit \"Internet-Updates installieren\" erneut nach Updates.\n\nDas Programm wird "
                    "beendet.\n\nZELTRA 6.0 wird gestartet."),
                kCaption, ui::Icon::Error, ui::Ok);
        hauptprogrammUndEnde();
        return;
    }
    btnUpdate->setEnabled(true);
    G->setRowCount(int(m_installer.zeilen.size()));
    // value(c) yields an empty text for a missing field, so a line with three fields gets an empty
    // fourth cell. The table owns the items.
    for (int r = 0; r < m_installer.zeilen.size(); ++r)
        for (int c = 0; c < 4; ++c)
            G->setItem(r, c, new QTableWidgetItem(m_installer.zeilen[r].value(c)));
    Label1->setText(QStringLiteral("Im Internet stehen ") + QString::number(m_installer.anzahl()) +
                    QStringLiteral(" Dateien zum Download zur Verfügung."));
    Label2->setText(QStringLiteral("Gesamtgröße der zu installierenden Dateien: ") +
                    QString::number(m_installer.summe()) + QStringLiteral(" Bytes"));
}

// The list is not needed any more once the main program takes over: it goes first.
void TStart::hauptprogrammUndEnde() {
    m_installer.listeLoeschen();
    updater::hauptprogrammStarten(m_installer.folder());
    // QCoreApplication::exit does nothing before the event loop runs, as when called from the
    // constructor, so the creator can tell from this flag that the window is finished.
    m_beendet = true;
    ende()();
}

void TStart::btnUpdateClick() {
    updater::Installer::Ergebnis e;
    {
        ui::Hourglass busy;
        // Events are processed during the installation; an enabled button could start a second one
        // inside the first.
        btnUpdate->setEnabled(false);
        m_installiert = true;
        m_abbrechen = false;
        e = m_installer.installieren(
            [this](int i, int n, const QStringList& z) {
                Label2->setText(QStringLiteral("Datei ") + QString::number(i) + QStringLiteral(" von ") +
                                QString::number(n) + QStringLiteral(" wird installiert.     ") + z.value(0) +
                                QStringLiteral("     ") + z.value(2) + QStringLiteral(" Bytes"));
                // Repaints the label and lets a close request reach FormCloseQuery, which sets the
                // flag that the next callback hands to the installer.
                QCoreApplication::processEvents();
            },
            [this] { return m_abbrechen; });
        // Has to be reset before close() below, or FormCloseQuery would refuse again.
        m_installiert = false;
        btnUpdate->setEnabled(true);
    }
    // Tested before the result, so a cancelled run shows no error message.
    if (m_abbrechen) {
        // Closing was asked for: nothing was installed, the window closes now.
        close();
        return;
    }
    // The window stays open with the button enabled again, so the user can retry.
    if (!e.ok) {
        // Says which file failed and why; the message itself is the program's usual one.
        Label2->setText(e.fehler);
        ui::message(QStringLiteral("Download abgebrochen"));
        return;
    }
    ui::ask(QStringLiteral("Die Updates wurden installiert.\n\nZELTRA 6.0 wird gestartet."), kCaption,
            ui::Icon::Information, ui::Ok);
    hauptprogrammUndEnde();
}

// Refuses to close while installing and only records the wish; btnUpdateClick then closes the
// window itself. In the idle state closing also discards the list.
bool TStart::FormCloseQuery() {
    if (m_installiert) {
        m_abbrechen = true;
        return false;
    }
    m_installer.listeLoeschen();
    return true;
}
