// TfrmErstStart: taking up a stored league for editing.
#include "core/globals.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/list_box.h"
#include "schedule/wizard/wizard_window.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

void waehlen(QComboBox* c, int zahl) {
    const int i = c->findText(QString::number(zahl));
    if (i >= 0) c->setCurrentIndex(i);
}

} // namespace

void TfrmErstStart::BearbeitungUebernehmen(const BearbeitAuswahl& a) {
    BearbeitPlanID = a.BearbeitPlanID;
    PlanWerte = a.Werte;
    ErstVereinListe = a.ErstVereinListe;
    ErstAnzVereine = a.ErstAnzVereine;
    ErstSpielzeit = a.ErstSpielzeit;

    // The set-up page shows the league as a free plan.
    LigaPokalWaehlen(true);
    ArtWaehlen(2);
    EdBezeichnung->setText(a.ErstBezeichnung);
    ErstBezeichnung = a.ErstBezeichnung.trimmed();
    const int s = cmbSpielzeit->findText(a.ErstSpielzeit);
    if (s >= 0) cmbSpielzeit->setCurrentIndex(s);
    waehlen(cmbAnzVer, ErstAnzVereine);
    // The place lists run to the league's club count, so every stored number can be chosen.
    PlatzListenFuellen(ErstAnzVereine);
    cmbPktWertung->setCurrentIndex(PlanWerte.Dreipunkte ? 0 : 1);
    cmbTorWertung->setCurrentIndex(PlanWerte.Tordifferenz ? 0 : 1);
    waehlen(cmbAufsteiger, PlanWerte.Aufsteiger);
    waehlen(cmbAbsteiger, PlanWerte.Absteiger);
    waehlen(cmbRelegation, PlanWerte.Relegation);
    waehlen(cmbRelegationAbstieg, PlanWerte.RelegationAbstieg);
    Edit1->setText(QString::number(PlanWerte.Spieldauer));
    BearbeitModus = true;
    Gespeichert = false;
    // As while a new plan is entered: taking up another league would drop this one's edits unasked.
    btnLigaBearbeiten->setEnabled(false);

    // The club list in StaffNr order; neither list takes clicks while editing.
    Staffelliste->clearItems();
    for (const EVereine& v : ErstVereinListe)
        Staffelliste->addItem(QString::number(v.StammNr) + QLatin1Char(';') + v.Name);
    VereinsSeiteBeschriften();
    StammListeOeffnen(false);

    // The games and the dates as stored.
    const GespeicherteLiga liga = GespeicherteLigaLaden(BearbeitPlanID, ErstVereinListe);
    Plan.uebernehmen(liga.zeilen, liga.anzSpieltage);
    StaffelTyp = QStringLiteral("E");
    Kontrolle = false;
    Termine.leeren();
    Termine.zeilen() = liga.termine;

    btnSpeichern->setEnabled(true);
    btnSpielplan1Click(); // the club column, day 1 and the pairing page
}
