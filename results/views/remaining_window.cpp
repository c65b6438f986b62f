/*
 * Lets the user pick clubs and a range of match days and passes both to restprogramm::Drucken. The
 * constructor builds and connects the widgets, then FormCreate fills them. The chosen clubs live
 * in m_auswahl; the two lists on the selection side only mirror it, so a handler changes m_auswahl
 * first and then calls auswahlZeigen. The range is not stored but read from the two combo boxes
 * when it is needed. restprogramm::TempLoeschen runs once before the window is filled and again
 * when it is asked to close.
 */
#include "results/views/remaining_window.h"

#include "core/globals.h"
#include "core/help/help_viewer.h"
#include "core/shared_routines.h"
#include "platform/ui/ui.h"
#include "platform/widgets/list_box.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TErgTabRest::TErgTabRest(QWidget* parent) : ui::Window(parent) {
    setWindowTitle(QStringLiteral("Restprogramm"));
    setMinimumSize(420, 456); // two lists of full-length names
    resize(420, 456);
    setHilfeKontext(this, 34);
    ui::setBackground(this, ui::kWindowColour);

    auto* lay = new QVBoxLayout(this);
    auto* listen = new QGridLayout;
    VListe = new widgets::ListBox(this);
    VListe->setSections({{QStringLiteral("Vereine in Staffel"), 190}});
    lstAuswahl = new widgets::ListBox(this);
    lstAuswahl->setSections({{QStringLiteral("gewählte Vereine "), 190}});
    lstVNr = new widgets::ListBox(this);
    lstVNr->setSections({{QString(), 40}});
    lstVNr->hide();
    btnAlleUebernehmen = new QPushButton(QStringLiteral("alle übernehmen"), this);
    btnAlleLoeschen = new QPushButton(QStringLiteral("alle entfernen"), this);
    listen->addWidget(VListe, 0, 0);
    listen->addWidget(lstAuswahl, 0, 1);
    listen->addWidget(btnAlleUebernehmen, 1, 0);
    listen->addWidget(btnAlleLoeschen, 1, 1);
    lay->addLayout(listen, 1);

    auto* bereich = new QHBoxLayout;
    cmbVon = new QComboBox(this);
    cmbBis = new QComboBox(this);
    bereich->addWidget(new QLabel(QStringLiteral("Spieltage von"), this));
    bereich->addWidget(cmbVon);
    bereich->addWidget(new QLabel(QStringLiteral("bis"), this));
    bereich->addWidget(cmbBis);
    bereich->addStretch();
    lay->addLayout(bereich);

    auto* knoepfe = new QHBoxLayout;
    btnDruck = new QPushButton(QStringLiteral("drucken"), this);
    btnHilfe = new QPushButton(QStringLiteral("Hilfe"), this);
    btnBeenden = new QPushButton(QStringLiteral("beenden"), this);
    knoepfe->addWidget(btnDruck);
    knoepfe->addStretch();
    knoepfe->addWidget(btnHilfe);
    knoepfe->addWidget(btnBeenden);
    lay->addLayout(knoepfe);

    connect(VListe, &widgets::ListBox::entryClicked, this, &TErgTabRest::VListeClick);
    connect(lstAuswahl, &widgets::ListBox::entryClicked, this, &TErgTabRest::lstAuswahlClick);
    connect(btnAlleUebernehmen, &QPushButton::clicked, this, &TErgTabRest::btnAlleUebernehmenClick);
    connect(btnAlleLoeschen, &QPushButton::clicked, this, &TErgTabRest::btnAlleLoeschenClick);
    connect(cmbVon, &QComboBox::activated, this, &TErgTabRest::cmbVonClick);
    connect(cmbBis, &QComboBox::activated, this, &TErgTabRest::cmbVonClick);
    connect(btnDruck, &QPushButton::clicked, this, &TErgTabRest::btnDruckClick);
    connect(btnHilfe, &QPushButton::clicked, this, &TErgTabRest::btnHilfeClick);
    connect(btnBeenden, &QPushButton::clicked, this, &TErgTabRest::btnBeendenClick);

    // Filling after the connects is harmless, because QComboBox::activated reports only choices
    // made by the user, not setCurrentIndex.
    FormCreate();
}

void TErgTabRest::FormCreate() {
    restprogramm::TempLoeschen();
    // The row order matters: VListeClick derives a club's position from its row, so this list must
    // stay unsorted and complete.
    for (const QString& n : restprogramm::VereinsNamen())
        VListe->addItem(n);
    // Match day d lands at index d - 1, which von() and bis() undo. With 34 match days the last
    // index is 33 and bis() gives 34.
    for (int d = 1; d <= AktSpieltage; ++d) {
        cmbVon->addItem(QString::number(d));
        cmbBis->addItem(QString::number(d));
    }
    cmbVon->setCurrentIndex(restprogramm::StartVon() - 1);
    cmbBis->setCurrentIndex(AktSpieltage - 1);
}

// An empty box has index -1, so the result is then 0; the same holds for bis().
int TErgTabRest::von() const {
    return cmbVon->currentIndex() + 1;
}
int TErgTabRest::bis() const {
    return cmbBis->currentIndex() + 1;
}

// Rebuilds both lists from m_auswahl in one loop, which keeps row i of each list equal to entry i
// of the selection. lstAuswahlClick relies on that.
void TErgTabRest::auswahlZeigen() {
    lstAuswahl->clearItems();
    lstVNr->clearItems();
    for (int i = 0; i < m_auswahl.count(); ++i) {
        lstAuswahl->addItem(m_auswahl.namen()[i]);
        lstVNr->addItem(QString::number(m_auswahl.positionen()[i]));
    }
}

void TErgTabRest::VListeClick(int index) {
    if (index < 0) return;
    // Positions count from 1, so row 0 is passed as 1. The lists are redrawn only if hinzufuegen
    // reports a change.
    if (m_auswahl.hinzufuegen(index + 1, VListe->item(index))) auswahlZeigen();
}

void TErgTabRest::lstAuswahlClick(int index) {
    if (index < 0) return;
    m_auswahl.entfernen(index);
    auswahlZeigen();
}

void TErgTabRest::btnAlleUebernehmenClick() {
    m_auswahl.alle();
    auswahlZeigen();
}

void TErgTabRest::btnAlleLoeschenClick() {
    m_auswahl.leeren();
    auswahlZeigen();
}

// Serves both boxes, but only the start is adjusted, even after a change of the end. Setting the
// index here does not emit activated, so the handler does not call itself.
void TErgTabRest::cmbVonClick() {
    cmbVon->setCurrentIndex(restprogramm::VonKorrigiert(von(), bis()) - 1);
}

void TErgTabRest::btnDruckClick() {
    restprogramm::Drucken(ui::asker(), m_auswahl, von(), bis(), this);
}

void TErgTabRest::btnHilfeClick() {
    HilfeAnzeigen(34);
}

void TErgTabRest::btnBeendenClick() {
    close();
}

// Returns true in every case, so closing is never held up here.
bool TErgTabRest::FormCloseQuery() {
    restprogramm::TempLoeschen();
    return true;
}
