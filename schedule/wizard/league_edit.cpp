// TfrmErstStart: taking up a stored league for editing, the plan copy after a save and the reset
// for a new plan.
#include "core/globals.h"
#include "platform/ui/prompt.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/list_box.h"
#include "schedule/wizard/wizard_window.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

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

    // The club list in StaffNr order; neither list takes clicks while editing.
    Staffelliste->clearItems();
    for (const EVereine& v : ErstVereinListe)
        Staffelliste->addItem(QString::number(v.StammNr) + QLatin1Char(';') + v.Name);
    lblName->setText(QStringLiteral("Auswahl der Vereine für ") + ErstBezeichnung +
                     QStringLiteral("  Spielzeit ") + ErstSpielzeit);
    Staffelliste->headerItem()->setText(1, QStringLiteral("Vereine  ") + ErstBezeichnung);
    StammListeOeffnen(false);
    m_staffelOffen = false;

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

void TfrmErstStart::ZeitListenFuellen() {
    cmbStunden->clear();
    for (int h = 0; h <= 23; ++h)
        cmbStunden->addItem(QString::number(h));
    cmbMinuten->clear();
    for (int m = 0; m <= 59; ++m)
        cmbMinuten->addItem(QString::number(m));
    cmbStunden->setCurrentIndex(0);
    cmbMinuten->setCurrentIndex(0);
}

void TfrmErstStart::NeuerPlan() {
    ErstVereinListe.clear();
    Plan.neu(QLatin1Char('S'), 0);
    PokalModus = false;
    NeuerVereinsname.clear();
    ErstAnzVereine = 16;
    Kontrolle = true;
    StaffelTyp = QStringLiteral("S");
    PlanModus = QStringLiteral("S");
    cmbSpielzeit->setCurrentIndex(1);
    EdBezeichnung->clear();
    ErstBezeichnung.clear();
    RadioButton1->setChecked(true);
    LigaPokalWaehlen(true); // "Standard", the club counts 3 to 24 at "16"
    PlatzListenFuellen(16);
    btnOK1->setEnabled(false);
    Label2->setText(QStringLiteral("0 Vereine übernommen"));
    Staffelliste->clearItems();
    StammListeOeffnen(true);
    m_staffelOffen = true;
    Termine.leeren();
    TerminListe->clearItems();
    for (QProgressBar* b : {ProgressBar1, ProgressBar2, Bar1}) {
        b->setValue(b->minimum());
        b->reset();
    }
    Gespeichert = true;
    BearbeitModus = false;
    btnLigaBearbeiten->setEnabled(true);
}

void TfrmErstStart::btnWeitererPlanClick() {
    NeuerPlan();
    btnSpeichern->setEnabled(true);
    btnKopieSpeichern->setEnabled(true);
    btnKopie->setEnabled(false);
    PnlKopie->hide();
    ZeitVerschiebung = 0;
    ZeitListenFuellen();
    PageControl1->setCurrentWidget(TabSheet1);
}

void TfrmErstStart::btnKopieClick() {
    for (QProgressBar* b : {ProgressBar1, ProgressBar2}) {
        b->setValue(b->minimum());
        b->reset();
    }
    // A plan without kick-off times has nothing to shift.
    const bool zeit = !Termine.zeilen().isEmpty() && !Termine.zeilen().first().zeit.isEmpty();
    for (QWidget* w :
         std::initializer_list<QWidget*>{cmbStunden, cmbMinuten, rbFrueher, rbSpaeter, rbGleicheZeit})
        w->setEnabled(zeit);
    edKopieName->setText(ErstBezeichnung);
    btnZurueck4->setEnabled(false);
    PnlKopie->raise();
    PnlKopie->show();
}

void TfrmErstStart::btnKopieSpeichernClick() {
    const QString name = edKopieName->text().trimmed();
    if (name.isEmpty() || name == ErstBezeichnung) {
        ui::ask(QStringLiteral("Ändern Sie die Bezeichnung der Liga !"),
                QStringLiteral("Spielplankopie speichern"), ui::Icon::Warning, ui::Ok);
        return;
    }
    const int betrag = cmbStunden->currentText().toInt() * 60 + cmbMinuten->currentText().toInt();
    const int verschiebung = !cmbStunden->isEnabled() || rbGleicheZeit->isChecked() ? 0
                             : rbFrueher->isChecked()                               ? -betrag
                                                                                    : betrag;
    // The date stays with its match day, so a kick-off must not be moved out of that day.
    if (const int tag = VerschiebungVerlaesstTag(Termine.zeilen(), Plan.anzSpieltage(), verschiebung)) {
        ui::ask(QStringLiteral("Die Anstoßzeit des %1. Spieltags (%2 Uhr) fiele durch diese Verschiebung auf "
                               "einen anderen Tag.\n\nWählen Sie eine kleinere Verschiebung !")
                    .arg(tag)
                    .arg(Termine.zeilen()[tag - 1].zeit),
                QStringLiteral("Spielplankopie speichern"), ui::Icon::Warning, ui::Ok);
        return;
    }
    ErstBezeichnung = name;
    ZeitVerschiebung = verschiebung;
    btnSpeichernClick();
    NeuerPlan();
    PnlKopie->hide();
    ZeitVerschiebung = 0;
    ZeitListenFuellen();
    rbGleicheZeit->setChecked(true);
    if (ui::ask(QStringLiteral("Möchten Sie einen weiteren Spielplan erstellen ?"),
                QStringLiteral("Spielplan erstellen"), ui::Icon::Question, ui::Yes | ui::No) == ui::Yes) {
        btnSpeichern->setEnabled(true);
        btnKopieSpeichern->setEnabled(true);
        btnZurueck4->setEnabled(true);
        btnKopie->setEnabled(false);
        btnWeitererPlan->setEnabled(false);
        PageControl1->setCurrentWidget(TabSheet1);
    } else {
        close();
    }
}

void TfrmErstStart::btnKopieAbbrechenClick() {
    btnZurueck4->setEnabled(true);
    PnlKopie->hide();
    NeuerPlan();
    btnSpeichern->setEnabled(false);
    btnKopie->setEnabled(false);
    btnWeitererPlan->setEnabled(true);
    btnKopieSpeichern->setEnabled(true);
}
