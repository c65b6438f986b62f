#pragma once
// "Verein - Statistik": one club's figures in one league of one season, its biggest wins and
// defeats and the match days on each place, and their print. Opened by the results entry window
// (kind "TErgTabVereinStat"); starts on the loaded league when it belongs to the listed seasons.
#include "core/competition_chooser.h"
#include "platform/ui/window.h"
#include "results/statistics/club_stats_logic.h"

class QComboBox;
class QLabel;
class QPushButton;
class TQZComboBox;
namespace widgets {
class Grid;
}

class TErgTabVereinStat : public ui::Window {
    Q_OBJECT
public:
    explicit TErgTabVereinStat(QWidget* parent = nullptr);

    QComboBox* cmbSaison;
    TQZComboBox* cmbStaffel;
    TQZComboBox* cmbVereine;
    QLabel* lblVerein;
    QPushButton *btnDruck, *btnEnde;
    QLabel *lblSpieleGesamt, *lblSpieleAusgetragen, *lblSpieleAusgefallen, *lblSpieleVerlegt;
    QLabel *lblHSiege, *lblHUnent, *lblHVerl, *lblASiege, *lblAUnent, *lblAVerl, *lblGSiege, *lblGUnent,
        *lblGVerl;
    QLabel *lblSummeHeimspiele, *lblSummeAuswSpiele, *lblSummeSpiele;
    QLabel *lblGTore, *lblHTore, *lblATore, *lblTGSchnitt, *lblTHSchnitt, *lblTASchnitt;
    QLabel *lblGZusch, *lblHZusch, *lblAZusch, *lblZGSchnitt, *lblZHSchnitt, *lblZASchnitt;
    QLabel *lblSpieler, *lblGelb, *lblGR, *lblRot, *lblZeit;
    // The four ranking blocks: results and opponents, three each ("?" until filled).
    QLabel* ergebnisLabel[4][3];
    QLabel* gegnerLabel[4][3];
    widgets::Grid* GTab;

    const vereinstat::Figuren& figuren() const { return m_figuren; }

public slots:
    void cmbSaisonClick(const StaffelAuswahl::Auswahl& a);
    void cmbStaffelClick(const StaffelAuswahl::Auswahl& a);
    void cmbVereineClick(const StaffelAuswahl::Auswahl& a);
    void btnDruckClick();
    void btnEndeClick();

private:
    void VereinsListe(const StaffelAuswahl::Auswahl& a);
    void VereinStatAnzeigen();
    void keinVerein();
    StaffelAuswahl* m_wahl = nullptr;
    vereinstat::Figuren m_figuren;
    int m_verein = 0;
    int m_anzahl = 0;
};
