#pragma once
// TfrmErstStart: the schedule wizard. One page control with hidden tabs; the buttons move between
// the pages: set-up, choice of the league's clubs, pairing entry, match-day dates and kick-off
// times, saving; for a cup participants, rounds, round dates, saving. The plan itself lives in
// plain classes (league_plan.h, cup_plan.h, wizard_dates.h, wizard_save.h); the window shows them
// and passes clicks on. The class is written in one file per concern: wizard_window.cpp (frame,
// creation, closing), setup_page.cpp, the league's league_*_page.cpp and league_edit.cpp, and
// cup_pages.cpp.
//
// Open it through the modal runner: ui::runModal<TfrmErstStart>(opener);
#include "platform/ui/window.h"
#include "schedule/wizard/cup_plan.h"
#include "schedule/wizard/date_page.h"
#include "schedule/wizard/edit_league_dialog.h"
#include "schedule/wizard/league_plan.h"
#include "schedule/wizard/wizard_dates.h"

#include <QVector>

#include <functional>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class WizardKalender;
namespace widgets {
class Grid;
class ListBox;
class Panel;
} // namespace widgets

class TfrmErstStart : public ui::Window {
    Q_OBJECT
public:
    explicit TfrmErstStart(QWidget* parent = nullptr);

    // ---- Wizard state ----
    QString PlanModus = QStringLiteral("S");
    QString StaffelTyp = QStringLiteral("S");
    bool Kontrolle = true;
    bool PokalModus = false;
    int MaxVereine = 24;
    int ErstAnzVereine = 16;
    QString ErstBezeichnung;
    QString ErstSpielzeit;
    QVector<EVereine> ErstVereinListe; // index 0 is StaffNr 1
    bool Gespeichert = true;
    bool BearbeitModus = false;
    int BearbeitPlanID = 0;
    BearbeitPlanWerte PlanWerte; // BearbeitPlanWerte: the rules of the league being edited
    QString NeuerVereinsname;
    int ZeitVerschiebung = 0; // minutes, negative: earlier
    SpielplanErfassung Plan;  // the whole plan and the pairing matrix
    TerminPlanung Termine;    // the day list and the chosen kick-off scheme
    // The cup: participants, round layout, round dates with the cup page's kick-off scheme.
    TeilnehmerListe Teilnehmer;
    QVector<PokalRunde> PokalRunden;
    TerminPlanung PTermine;

    // Asks for another name when a club would be taken twice under the same name (the rename
    // dialog): gets the name and the explanation, answers the new name or "" (club not taken).
    // By default the rename dialog TFrmErstellenVorh is shown through the modal runner.
    std::function<QString(const QString& name, const QString& erklaerung)> VereinUmbenennen;

    // ---- Pages ----
    QStackedWidget* PageControl1;
    QWidget *TabSheet1, *TabSheet2, *TabSheet4, *TabSheet7, *TabSheet6;
    QWidget *TabSheet9, *TabSheet8, *TabSheet10, *TabSheet11;
    QPushButton *btnHilfe, *btnEnde, *btnLigaBearbeiten;

    // Set-up page
    QRadioButton *RadioButton1, *RadioButton2, *RadioButton3, *RadioButton4, *RadioButton5;
    QLabel* lblArtHinweis;
    QLineEdit* EdBezeichnung;
    QComboBox *cmbSpielzeit, *cmbAnzVer, *cmbPktWertung, *cmbTorWertung;
    QComboBox *cmbAufsteiger, *cmbAbsteiger, *cmbRelegation, *cmbRelegationAbstieg;
    widgets::Panel *lblAufsteiger, *lblAbsteiger, *lblRelegation, *lblRelegationAbstieg;
    QLineEdit* Edit1;
    QPushButton* btnOK1;

    // Club page
    QLabel* lblName;
    widgets::ListBox *StammListe, *Staffelliste;
    QLabel* Label2;
    QProgressBar* Bar1;
    QPushButton *LMDShapeButton1, *btnSpielplan1;

    // Pairing page
    QLabel *SpTagLabel, *SpieleLabel;
    widgets::Grid *PlanGrid, *VGrid;
    QFrame* PnlKnoepfe;
    QPushButton *btnErsterSpieltag, *btnSpieltagZurueck, *btnSpieltagVor, *btnLetzterSpieltag;
    QPushButton *btnSpielHinzufuegen, *btnSpieltagHinzufuegen, *btnSpieltagLoeschen;
    QPushButton *btnZurueck2, *btnSpielplan2;

    // Dates page
    widgets::ListBox* TerminListe;
    WizardKalender* Kalender;
    QComboBox* cmbZeit;
    widgets::Grid* AnstossGrid;
    QPushButton *btnTermineErgaenzen, *btnTermineUebernehmen, *btnTermineLoeschen;
    QPushButton *btnZurueck3, *btnSpeichernSeite;
    QFrame* PnlTermineUebernehmen; // the chooser "Termine übernehmen"
    widgets::ListBox* lstPlaene;
    QPushButton *btnPlanAuswaehlen, *btnPlanAbbrechen;

    // Save page
    QPushButton *btnSpeichern, *btnZurueck4;
    QProgressBar *ProgressBar1, *ProgressBar2;
    QPushButton *btnKopie, *btnWeitererPlan; // "Spielplankopie erstellen", "weiteren Spielplan erstellen"
    QFrame* PnlKopie;                        // the copy panel
    QLineEdit* edKopieName;
    QComboBox *cmbStunden, *cmbMinuten;
    QRadioButton *rbFrueher, *rbSpaeter, *rbGleicheZeit;
    QPushButton *btnKopieSpeichern, *btnKopieAbbrechen;

    // Cup participant page
    QLabel* lblPokalTitel;
    QPushButton *btnStammdaten, *btnStaffel;
    widgets::ListBox *VPokalListe, *PokalTeilnehmerListe;
    QFrame* PnlStaffelWahl; // the chooser "Staffel auswählen"
    widgets::ListBox* lstStaffelWahl;
    QPushButton *btnStaffelAuswaehlen, *btnStaffelAbbrechen;
    QPushButton *btnAlleUebernehmen, *btnTeilnehmerLoeschen, *btnZurueckAnfang9, *btnAustragungsmodus;
    QLabel *lblTeilnehmerZahl, *lblHinweisPokal1, *lblHinweisPokal2;

    // Cup round page
    widgets::ListBox* PokalListe;
    QLineEdit *edRundeName, *edRundeVereine;
    widgets::ListBox* KombiListe;
    QPushButton *btnZurueck8, *btnPokalTermine;

    // Cup dates page
    widgets::ListBox* PTerminListe;
    WizardKalender* Kalender2;
    QPushButton *btnAnstossFestlegen, *btnAnstossSchliessen;
    QFrame* PnlAnstoss2;
    QComboBox* cmbZeit2;
    widgets::Grid* AnstossGrid2;
    QLabel *lblSchema2, *lblStaffel2;
    QPushButton* btnStaffeltermine;
    QFrame* PnlStaffeltermineWahl;
    widgets::ListBox *lstStaffeltermineWahl, *lstStaffeltermine;
    QPushButton *btnStaffeltermineAuswaehlen, *btnStaffeltermineAbbrechen;
    QPushButton *btnZurueck10, *btnPokalSpeichernSeite;

    // Cup save page
    QPushButton *btnPokalSpeichern, *btnZurueck11;
    QProgressBar* ProgressBar3;

public slots:
    void btnHilfeClick();
    void btnEndeClick();
    void btnLigaBearbeitenClick();
    void btnOK1Click();
    void StammListeClick(int index);
    void StaffellisteClick(int index);
    void LMDShapeButton1Click();
    void btnSpielplan1Click();
    void VGridClick(int col, int row);
    void PlanGridDblClick(int col, int row);
    void btnErsterSpieltagClick();
    void btnSpieltagZurueckClick();
    void btnSpieltagVorClick();
    void btnLetzterSpieltagClick();
    void btnSpielHinzufuegenClick();
    void btnSpieltagHinzufuegenClick();
    void btnSpieltagLoeschenClick();
    void btnZurueck2Click();
    void btnSpielplan2Click();
    void cmbZeitChange(int index);
    void KalenderClick(const QDate& datum);
    void TerminListeClick(int index);
    void TerminListeDblClick(int index);
    void btnTermineErgaenzenClick();
    void btnTermineUebernehmenClick();
    void btnPlanAuswaehlenClick();
    void btnTermineLoeschenClick();
    void btnZurueck3Click();
    void btnSpeichernSeiteClick();
    void btnSpeichernClick();
    void btnZurueck4Click();
    void btnKopieClick();
    void btnKopieSpeichernClick();
    void btnKopieAbbrechenClick();
    void btnWeitererPlanClick();

    // Cup
    void btnStammdatenClick();
    void btnStaffelClick();
    void btnStaffelAuswaehlenClick();
    void VPokalListeDblClick(int index);
    void PokalTeilnehmerListeDblClick(int index);
    void btnAlleUebernehmenClick();
    void btnTeilnehmerLoeschenClick();
    void btnAustragungsmodusClick();
    void PokalListeClick(int index);
    void edRundeNameChange(const QString& text);
    void KombiListeClick(int index);
    void btnPokalTermineClick();
    void cmbZeit2Change(int index);
    void Kalender2Click(const QDate& datum);
    void PTerminListeClick(int index);
    void PTerminListeDblClick(int index);
    void btnStaffeltermineClick();
    void btnStaffeltermineAuswaehlenClick();
    void btnPokalSpeichernSeiteClick();
    void btnPokalSpeichernClick();

protected:
    bool FormCloseQuery() override;
    void FormClose() override;
    void firstShown() override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void FormCreate();
    void FormActivate();
    void bauen();
    QWidget* startSeiteBauen();
    QWidget* vereinsSeiteBauen();
    QWidget* paarungsSeiteBauen();
    QWidget* terminSeiteBauen();
    QWidget* speicherSeiteBauen();
    QWidget* teilnehmerSeiteBauen();
    QWidget* rundenSeiteBauen();
    QWidget* pokalTerminSeiteBauen();
    QWidget* pokalSpeicherSeiteBauen();

    void LigaPokalWaehlen(bool liga);
    void ArtWaehlen(int art); // 0 standard, 1 double round, 2 free plan
    void ArtHinweisZeigen();
    void PlatzListenFuellen(int bis);
    void SpielzeitenFuellen();
    void StammListeFuellen();
    void VereinsSeiteBeschriften(); // the club page's heading and column header: plan and season
    void VereineAnzeigen();
    void StammListeOeffnen(bool offen);
    void SpieltagAnzeige();
    void SpieleLabelAktualisieren(bool meldungBeiVollstaendig);
    void TerminSeiteZeigen();
    void TerminListeAnzeigen(int auswahl = -1);
    void Zentrieren();
    // While the rows are written (pending messages run) nothing else may be clicked or closed; a
    // failure passes on once all is free again.
    void gesperrtSchreiben(const std::function<void()>& schreiben);
    // The duplicate check of a club taken into the league or the cup: while `vorhanden` finds the
    // name, the rename question asks for another (NeuerVereinsname). Answers the name to take, ""
    // when the club is not taken.
    QString DoppeltUmbenennen(QString name, const std::function<bool(const QString&)>& vorhanden);

    // Editing, copy, new plan
    void BearbeitungUebernehmen(const BearbeitAuswahl& a);
    void NeuerPlan();         // reset for a new plan (without page change)
    void ZeitListenFuellen(); // the copy panel's hours and minutes at 0

    // Cup
    void TeilnehmerSeiteZeigen();
    void TeilnehmerAnzeigen(int auswahl = -1);
    void TeilnehmerUebernehmen(int quelle);
    void TeilnehmerZaehlen();
    void HinweisFarbe(bool rot);
    void RundenAnzeigen(int auswahl);
    void KombinationenAnzeigen();
    void RundenTermineAbgleichen(); // the round date list after a change of the layout
    void PTerminListeAnzeigen(int auswahl = -1);
    void AnstossGrid2Anzeigen();
    void PokalNeuBeginnen();

    bool m_stammOffen = true;
    TerminSeite m_terminSeite;      // the league's dates page
    TerminSeite m_pokalTerminSeite; // the cup's dates page
    bool m_rundeWaehlen = false;    // the round page is filling its fields
};
