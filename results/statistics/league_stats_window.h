#pragma once
// "Liga - Statistik": the key figures of one league of one season, three rankings of single
// games, and their print. Opened by the results entry window (kind "TErgTabLigaStat"); starts on
// the loaded league when it belongs to the listed seasons.
#include "core/competition_chooser.h"
#include "platform/ui/window.h"
#include "results/statistics/league_stats_logic.h"

class QComboBox;
class QLabel;
class QPushButton;
class TQZComboBox;
namespace widgets {
class Grid;
}

class TErgTabLigaStat : public ui::Window {
    Q_OBJECT
public:
    explicit TErgTabLigaStat(QWidget* parent = nullptr);

    QComboBox* cmbSaison;
    TQZComboBox* cmbStaffel;
    QLabel* LblTitel;
    QPushButton *btnDruck, *btnEnde, *btnEnde2;
    QLabel *lblSpieleGesamt, *lblSpieleAusgetragen, *lblSpieleAusgefallen, *lblSpieleVerlegt;
    QLabel *lblHeimsiege, *lblUnentschieden, *lblAuswaertssiege;
    QLabel *lblToreGesamt, *lblToreHeim, *lblToreAusw, *lblToreSchnitt;
    QLabel *lblZuschauerGesamt, *lblZuschauerSchnitt, *lblZuschauerSpiele;
    widgets::Grid *GMax, *GHMax, *GAMax;

    const ligastat::Figuren& figuren() const { return m_figuren; }

public slots:
    void cmbSaisonClick(const StaffelAuswahl::Auswahl& a);
    void cmbStaffelClick(const StaffelAuswahl::Auswahl& a);
    void btnDruckClick();
    void btnEndeClick();

protected:
    void firstShown() override;

private:
    void Anzeige();
    void titelSetzen();
    StaffelAuswahl* m_wahl = nullptr;
    ligastat::Figuren m_figuren;
};
