#pragma once
// "Spielermeldeliste": the register of one club in one competition with the suspensions of the
// rulings, corrections of pass numbers and dates, new players, removal, the print, and the three
// companion windows. Opened by the main window while a league is loaded; deletes the appearance
// grid's scratch table when it closes.
#include "core/competition_chooser.h"
#include "matchreports/registration/registration_logic.h"
#include "platform/ui/pending_edits.h"
#include "platform/ui/window.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class TQZComboBox;
namespace widgets {
class Grid;
} // namespace widgets
namespace meldeliste {
class DatumFeld;
} // namespace meldeliste

class TSpMeldStart : public ui::Window {
    Q_OBJECT
public:
    explicit TSpMeldStart(QWidget* parent = nullptr);

    QComboBox* cmbSpielzeit;
    TQZComboBox* cmbStaffel;
    TQZComboBox* cmbVereine;
    widgets::Grid* G;
    QLineEdit* EdPassnummer;
    meldeliste::DatumFeld *EdGebDat, *EdSpBer;
    QCheckBox* CheckBox1;
    QPushButton *btnDruck, *btnLoesch, *btnSpieler, *btnSpEinsatz, *btnEinsatz, *btnMeldeStamm, *btnEnde;
    QStatusBar* StatusBar1;
    QLabel* StatusText; // panel 0

    // Entry panel of a new player.
    QGroupBox* SpielerPanel;
    QLineEdit *edNeuPassnummer, *edNeuName, *edNeuVorname;
    QComboBox* VereinCombo1;
    QStringList VereinNrListe1, VereinStammNrListe1;
    meldeliste::DatumFeld *edNeuGebDat, *edNeuSpBerPflicht, *edNeuSpBerFreund;
    QCheckBox* edNeuAktiv;
    QPushButton *btnStammStaffel, *btnStamm, *btnBeenden;

    int PlanNr() const { return m_plan; }
    // The season, competition and club shown (the club by its StaffNr), and the club's master
    // number: the windows opened from here show the same.
    StaffelAuswahl::Auswahl Gewaehlt() const;
    int VereinStammNr() const;
    bool Geaendert() const { return m_geaendert; }

public slots:
    // A season or competition was chosen: its rulings and clubs are read, the first club's
    // register is shown.
    void cmbStaffelClick(const StaffelAuswahl::Auswahl& a);
    void cmbVereineClick();
    void GClick();
    void btnDruckClick();
    void btnLoeschClick();
    void btnSpielerClick();
    void btnSpEinsatzClick();
    void btnEinsatzClick();
    void btnMeldeStammClick();
    void btnEndeClick();
    void btnStammStaffelClick();
    void btnStammClick();
    void btnBeendenClick();
    void VereinCombo1Click();

protected:
    bool FormCloseQuery() override;

private:
    void FormCreate();
    // Saves the edit of the row being left (GSelectCell).
    void ZeileSpeichern();
    void ZeileWechseln(int row);
    void EdPassnummerChange(const QString& text);
    bool DatumVerlassen(meldeliste::DatumFeld* feld, int spalte);
    void DatumGewaehlt(int spalte, const QDate& d);
    bool VereinGewaehlt(const QString& caption);
    int StaffNr() const;
    // Checks and stores the entry panel; the master number, or 0 when nothing was stored.
    int SpielerStammSpeichern();

    StaffelAuswahl* m_auswahl;
    int m_plan = 0;
    meldeliste::Plan m_planDaten;
    QVector<meldeliste::Klub> m_klubs;
    QVector<meldeliste::Urteil> m_urteile;
    QVector<meldeliste::RegZeile> m_zeilen;
    bool m_geaendert = false;
    int m_zeile = 0; // grid row last selected, 0 none
    bool m_laedt = false;
    // A new player typed into the entry panel and not stored: asked before the panel or the window
    // closes.
    ui::PendingEdits m_neuOffen;
};
