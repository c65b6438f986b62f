#pragma once
// "ZELTRA 6.0 - Spielerstatistik": what one player did according to the match reports, narrowed
// by season, league and club. The middle panel counts appearances, substitutions, goals, cards
// and minutes, the right panel charts the goals; the detail buttons list the matches behind a
// figure and the print button shows the one-page statistics print. Opened from the main window
// (kind "TSpStatStart").
#include "matchreports/playerstats/stats_logic.h"
#include "platform/report/form_builder.h"
#include "platform/ui/window.h"

#include <QHash>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class TQZComboBox;
class QChartView;

class TSpStatStart : public ui::Window {
    Q_OBJECT
public:
    explicit TSpStatStart(QWidget* parent = nullptr);
    ~TSpStatStart() override;

    QComboBox* cmbSaison;
    TQZComboBox* cmbStaffel;
    TQZComboBox* cmbVereine;
    QCheckBox* chkSonstige;
    QListWidget* lstSpieler;
    QListWidget* lstSpielerNr; // hidden: the player number of each entry
    QLabel *lblInfo, *lblSpielername, *lblText;
    QPushButton *btnDruck, *btnHilfe, *btnEnde;
    QLabel *LblEinsatz, *LblKader, *LblAuswechslungen, *LblEinwechslungen, *LblMinutenGespielt,
        *LblMinSchnitt, *LblTore, *LblToreSchnitt, *LblGelb, *LblGR, *LblRot, *LblZeit;
    QPushButton *btnDetailEinsatz, *btnDetailWechsel, *btnDetailTore, *btnDetailKarten;
    QChartView *C1, *C2, *Chart1;

    // The selection as the lists show it.
    const spielerstat::Auswahl& auswahl() const { return m_auswahl; }
    spielerstat::Auswahl aktuelleAuswahl() const;
    int FilterModus() const { return spielerstat::FilterModus(aktuelleAuswahl()); }
    // Category of the detail window being shown, 0 when none.
    int detailKategorie() const { return m_detailKategorie; }
    // The kept goal counts and goal types of the last computation (for the print).
    const spielerstat::Torstatistik& torstatistik() const { return m_tore; }
    // The bars each chart shows now.
    QVector<report::ChartBar> balken(QChartView* chart) const;
    // How many times the figures were computed (each user action computes them once).
    int berechnungen() const { return m_berechnungen; }
    // The twelve value texts in the print's order.
    QStringList werteTexte() const;

public slots:
    void cmbSaisonClick();
    void cmbStaffelClick();
    void cmbVereineClick();
    void chkSonstigeClick();
    void lstSpielerClick();
    void btnDruckClick();
    void btnHilfeClick();
    void btnEndeClick();
    void btnDetailEinsatzClick();
    void btnDetailWechselClick();
    void btnDetailToreClick();
    void btnDetailKartenClick();

protected:
    void reactivated() override;
    bool FormCloseQuery() override;

private:
    class Aktion;
    void FormCreate();
    void FormActivate();
    void SaisonlisteFuellen();
    void LigalisteFuellen();
    void VereinslisteFuellen(int variante);
    void SpielerlisteFuellen(int modus);
    void StatistikLeeren();
    void StatistikBerechnen();
    void TorstatistikBerechnen();
    void DetailOeffnen(int kategorie);
    void saisonWechsel();
    void ligaWechsel();
    void vereinWechsel();
    void spielerAnzeigen();
    void diagrammeLeeren();
    void platzhalter();
    void setBalken(QChartView* chart, const QVector<report::ChartBar>& bars);

    spielerstat::Auswahl m_auswahl;
    spielerstat::Torstatistik m_tore;
    spielerstat::Statistik m_statistik;
    int m_detailKategorie = 0;
    int m_berechnungen = 0;
    int m_tiefe = 0;         // handlers running; the figures are computed when the outermost ends
    bool m_anzeigen = false; // a player's figures are due
    QHash<QChartView*, QVector<report::ChartBar>> m_balken;
};
