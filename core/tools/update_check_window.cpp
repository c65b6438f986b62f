/*
 * Builds the update window and leads the user from the check to the updater. A click runs
 * UpdatePruefung::pruefen, and its result selects a message, a filled grid or the questions of
 * installieren. That method writes the list, starts the updater, waits for its mark and ends the
 * program. m_beendet tells FormClose whether the lists in TempVerz are still this window's to
 * delete.
 */
#include "core/tools/update_check_window.h"

#include "core/globals.h"
#include "core/help/help_viewer.h"
#include "core/settings/settings.h"
#include "core/shared_routines.h"
#include "platform/net/update_list.h"
#include "platform/text/file_names.h"
#include "platform/ui/cursor.h"
#include "platform/ui/pictures.h"
#include "platform/ui/prompt.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
const QString kCaption = QStringLiteral("Internet-Updates installieren");
} // namespace

TIUpdate::TIUpdate(QWidget* parent) : ui::Window(parent) {
    setHilfeKontext(this, 67);
    setWindowTitle(QStringLiteral("Internet-Updates überprüfen und installieren"));
    setMinimumSize(420, 160);
    auto* l = new QVBoxLayout(this);
    btnPruefen = new QPushButton(QStringLiteral("auf Updates prüfen"), this);
    btnPruefen->setObjectName(QStringLiteral("btnPruefen"));
    lblVerbindung = new QLabel(QStringLiteral("es muss eine Verbindung zum Internet bestehen"), this);
    lblVerbindung->setObjectName(QStringLiteral("lblVerbindung"));
    lblVerbindung->setStyleSheet(QStringLiteral("color: red;"));
    lblVerbindung->setAlignment(Qt::AlignCenter);
    btnHilfe = new QPushButton(ui::buttonIcon(ui::pic::Hilfe), QStringLiteral("Hilfe"), this);
    btnHilfe->setObjectName(QStringLiteral("btnHilfe"));
    btnEnde = new QPushButton(ui::buttonIcon(ui::pic::Beenden), QStringLiteral("beenden"), this);
    btnEnde->setObjectName(QStringLiteral("btnEnde"));
    Grid1 = new QTableWidget(0, 8, this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setVisible(false);

    l->addWidget(btnPruefen, 0, Qt::AlignHCenter);
    l->addWidget(lblVerbindung);
    l->addStretch();
    auto* unten = new QHBoxLayout;
    unten->addStretch();
    unten->addWidget(btnHilfe);
    unten->addWidget(btnEnde);
    l->addLayout(unten);
    l->addWidget(Grid1);

    connect(btnPruefen, &QPushButton::clicked, this, &TIUpdate::btnPruefenClick);
    connect(btnHilfe, &QPushButton::clicked, this, &TIUpdate::btnHilfeClick);
    connect(btnEnde, &QPushButton::clicked, this, &QDialog::reject);

    // Lists left over from an earlier run are gone before the first check.
    UpdateListenLoeschen();
}

void TIUpdate::btnHilfeClick() {
    HilfeAnzeigen(67);
}

// m_beendet turns true just before installieren closes the window; until then closing removes both
// lists.
void TIUpdate::FormClose() {
    // After the updater took over the list stays for it.
    if (!m_beendet) UpdateListenLoeschen();
}

void TIUpdate::gridFuellen(const UpdatePruefung& p) {
    Grid1->setRowCount(int(p.zeilen.size()));
    for (int r = 0; r < p.zeilen.size(); ++r)
        for (int c = 0; c < 8; ++c) {
            // The table takes ownership of the item. A row that is due gets all eight cells in
            // red.
            auto* item = new QTableWidgetItem(p.zeilen[r].value(c));
            if (p.faellig.value(r)) item->setBackground(Qt::red);
            Grid1->setItem(r, c, item);
        }
}

void TIUpdate::btnPruefenClick() {
    UpdatePruefung p;
    UpdatePruefung::Ergebnis e;
    {
        // The window waits for the download and cannot be closed meanwhile.
        ui::Hourglass busy;
        setCloseBlocked(true);
        btnPruefen->setEnabled(false);
        // Lifts the block in its destructor, so the window can be closed and the button used again
        // even when pruefen throws. The scope ends before the switch, so no message appears under
        // the hourglass.
        struct Freigabe {
            TIUpdate* w;
            ~Freigabe() {
                w->setCloseBlocked(false);
                w->btnPruefen->setEnabled(true);
            }
        } freigabe{this};
        // Empties the grid first, so a failed check does not leave the rows of the previous one.
        Grid1->setRowCount(0);
        e = p.pruefen();
    }
    switch (e) {
    case UpdatePruefung::DownloadAbgebrochen:
        ui::message(QStringLiteral("Download abgebrochen"));
        return;
    case UpdatePruefung::KeineListe:
        ui::ask(QStringLiteral(
                    "Keine Update-Informationen gefunden oder es besteht keine Verbindung zum Internet !"),
                QStringLiteral("Internet-Updates"), ui::Icon::Error, ui::Ok);
        return;
    case UpdatePruefung::KeineUpdates:
        gridFuellen(p);
        ui::ask(QStringLiteral(
                    "Im Internet stehen keine Updates zum Download zur Verfügung.\n\nIhr Programmsystem ist "
                    "aktuell."),
                kCaption, ui::Icon::Information, ui::Ok);
        close();
        return;
    case UpdatePruefung::UpdatesVorhanden:
        gridFuellen(p);
        installieren(p);
        return;
    }
}

// Until the updater has started, each early return leaves the program running and the window open,
// so the user can check again.
void TIUpdate::installieren(const UpdatePruefung& p) {
    const QString frage = QStringLiteral("Im Internet stehen ") + QString::number(p.anzahl) +
                          QStringLiteral(" neue Versionen zum Download zur Verfügung.") +
                          QStringLiteral("\n") + QStringLiteral("Gesamtgröße der Downloaddateien: ") +
                          QString::number(p.summe) + QStringLiteral(" Bytes.") + QStringLiteral("\n\n") +
                          QStringLiteral("Sollen die neuen Versionen installiert werden ?");
    if (ui::ask(frage, kCaption, ui::Icon::Question, ui::Yes | ui::No) != ui::Yes) {
        // Declining here removes the lists at once; cancelling the next question leaves them to
        // FormClose.
        UpdateListenLoeschen();
        return;
    }
    if (ui::ask(QStringLiteral("Zur Installation der neuen Dateiversionen wird ZELTRA 6.0 jetzt beendet."),
                kCaption, ui::Icon::Warning, ui::Ok | ui::Cancel) != ui::Ok)
        return;
    QString fehler;
    // The list has to be on disk before the updater starts, because the updater reads it.
    if (!p.updateListeSchreiben(&fehler)) {
        ui::errorBox(QStringLiteral("Die Update-Liste kann nicht geschrieben werden: %1").arg(fehler));
        return;
    }
    IniSpeichern();
    // An old mark would make aufUpdaterWarten succeed at once. It goes before the start, since
    // deleting it later could hit the mark of the new updater.
    text::removeAll(TempVerz, QString::fromLatin1(net::kUpdateReadyFile));
    const QString updater = ProgrammDateiPfad(ProgVerz + QStringLiteral("ZT6_Update2.exe"));
    // A missing file and a failed start end in the same message. m_beendet is still false then, so
    // closing the window deletes the unused list.
    if (!QFileInfo(updater).isFile() || !updaterStarten(updater)) {
        ui::errorBox(QStringLiteral("Das Programm \"%1\" kann nicht gestartet werden").arg(updater));
        return;
    }
    // The wait runs an event loop in which a close request could still arrive. The block has to be
    // lifted again before the close() below.
    setCloseBlocked(true);
    const bool gemeldet = aufUpdaterWarten(updaterWartezeit());
    setCloseBlocked(false);
    // A timeout only adds this warning: the updater has already been started, so the program ends
    // either way.
    if (!gemeldet)
        ui::ask(QStringLiteral(
                    "Das Update-Programm hat sich nicht gemeldet.\n\nZELTRA 6.0 wird trotzdem beendet. "
                    "Erscheint das Fenster \"ZELTRA 6.0 - Internet-Updates installieren\" nicht, starten "
                    "Sie ZELTRA 6.0 neu und suchen Sie erneut nach Updates."),
                kCaption, ui::Icon::Warning, ui::Ok);
    // Has to be set before close(), or FormClose would delete the list that the updater works
    // from.
    m_beendet = true;
    close();
    programmBeenden();
}
