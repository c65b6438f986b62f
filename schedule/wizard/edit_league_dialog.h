#pragma once
// TfrmErstellenBearbeiten: picks a stored league of a season for editing in the schedule wizard
// and lets the user add master clubs up to 24 in all (a club whose name the league has already
// must be renamed). Its results go to a BearbeitAuswahl the wizard hands in.
//
// Also the loading of a stored league back into the wizard's plan (GespeicherteLiga).
#include "platform/ui/window.h"
#include "schedule/wizard/league_plan.h"
#include "schedule/wizard/wizard_dates.h"

#include <QStringList>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class TQZComboBox;
namespace widgets {
class ListBox;
}

// The rules of the league being edited.
struct BearbeitPlanWerte {
    bool Dreipunkte = true;
    bool Tordifferenz = false;
    int Aufsteiger = 0, Absteiger = 0, Relegation = 0, RelegationAbstieg = 0;
    int Spieldauer = 0;
};

struct BearbeitAuswahl {
    int BearbeitPlanID = 0;
    BearbeitPlanWerte Werte;
    QVector<EVereine> ErstVereinListe; // index 0 is StaffNr 1
    int ErstAnzVereine = 0;
    QString ErstBezeichnung;
    QString ErstSpielzeit;
    bool BearbeitenAbgebrochen = false;
};

// A stored league as the wizard takes it up: its games in (match day, game number) order with
// the names from `vereine`, the last match day, and its day list.
struct GespeicherteLiga {
    QVector<PlanZeile> zeilen;
    int anzSpieltage = 0;
    QVector<TerminZeile> termine;
};
GespeicherteLiga GespeicherteLigaLaden(int planId, const QVector<EVereine>& vereine);

// The number of games of a plan and of those already played.
QPair<int, int> LigaSpielZahlen(int planId);

class TfrmErstellenBearbeiten : public ui::Window {
    Q_OBJECT
public:
    explicit TfrmErstellenBearbeiten(BearbeitAuswahl* ergebnis, QWidget* parent = nullptr);

    static constexpr int MaxVereine = 24;

    QComboBox* cmbSpielzeit;
    TQZComboBox* cmbLiga;
    QLabel *lblLigaName, *lblAnzVereine, *lblStaffelTyp, *lblKontrolle, *lblSpiele, *lblAusgetragen;
    QLabel* lblSpieleAusgetragen;
    widgets::ListBox* LstStammVerein; // multi-select, master clubs by name
    QStringList lstStammNr;           // their master numbers, in the same order
    QLabel* LblMax;
    QPushButton *btnAbbrechen, *btnWeiter, *btnHilfe;
    QFrame* PnlVereinVorhanden;
    QLabel* lblVorhandenName;
    QLineEdit* edNeuerName;
    QPushButton *btnNichtUebernehmen, *btnOK;

    int freiePlaetze() const { return m_frei; }

public slots:
    void cmbSpielzeitChange(int index);
    void cmbLigaChange(int index);
    void LstStammVereinClick(int index);
    void btnNichtUebernehmenClick();
    void btnOKClick();
    void btnWeiterClick();
    void btnAbbrechenClick();

protected:
    void FormClose() override;

private:
    void LigenLaden();
    void sperren(bool gesperrt);

    BearbeitAuswahl* m_erg;
    int m_frei = 0;
    int m_geklickt = -1; // the club whose name is being changed
    bool m_weiter = false;
    QFrame* m_auswahl = nullptr;
    QFrame* m_hinzu = nullptr;
};
