#pragma once
// The matches behind one figure of the player statistics (appearances, substitutions, goals or
// cards): one row per match with its flags; a marked row opens that match's report, the list
// prints through "ZT6_SpielerStat.RPT". Opened by the statistics window with its selection and
// the figure's category (kind "TSpStatDetail"); the list is read again each time the window
// becomes active, so a changed match report shows.
#include "matchreports/playerstats/stats_logic.h"
#include "platform/ui/window.h"

class QLabel;
class QPushButton;
namespace widgets {
class Grid;
}

class TSpStatDetail : public ui::Window {
    Q_OBJECT
public:
    // `kategorie`: 1 appearances, 2 substitutions, 3 goals, 4 cards.
    TSpStatDetail(const spielerstat::Auswahl& auswahl, int kategorie, QWidget* parent = nullptr);

    QLabel *lblSpielername, *lblText;
    widgets::Grid* G;
    // Hidden: filter mode, category, plan and match number of the marked row.
    QLabel *lblAuswahl, *lblDruck, *Label1, *Label2;
    QPushButton *btnDruck, *btnSpielbericht, *btnHilfe, *btnEnde;

    const QVector<spielerstat::DetailZeile>& zeilen() const { return m_zeilen; }

public slots:
    void GClick(int col, int row);
    void btnSpielberichtClick();
    void btnDruckClick();
    void btnHilfeClick();
    void btnEndeClick();

protected:
    void firstShown() override;
    void reactivated() override;
    bool FormCloseQuery() override;

private:
    void FormCreate();
    void FormActivate();
    void DetailAbfrage();
    void DetailListeFuellen(int row, const spielerstat::DetailZeile& z);
    void SpaltenHinweiseSetzen();

    const spielerstat::Auswahl m_auswahl; // the statistics window's, with its box "Sonstige Spiele"
    const int m_kategorie;
    QVector<spielerstat::DetailZeile> m_zeilen;
};
