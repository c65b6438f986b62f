#pragma once
// "Spielberichte": the report of one played match of a league, a cup or the plan of other
// matches. Opened with BerichtPlanID, BerichtSpielNr and BerichtDirekt set by the opener (kind
// "TBerichtStart1"). Its four pages are stored through the page controller whenever a page, the
// match or the club changes.
#include "matchreports/report/page_controller.h"
#include "matchreports/report/report_logic.h"
#include "platform/ui/runner.h"
#include "platform/ui/window.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;
class TQZComboBox;
class TBerichtAufstellung;
class TBerichtWechsel;
class TBerichtTore;
class TBerichtText;
namespace widgets {
class Grid;
}

class TBerichtStart1 : public ui::Window {
    Q_OBJECT
public:
    // `heimVerein` false opens on the away club (a player's match opened from his records).
    explicit TBerichtStart1(QWidget* parent = nullptr, bool heimVerein = true);
    ~TBerichtStart1() override;

    // Toolbar
    QToolButton *btnDrucken, *btnLoeschen, *btnSpielerUebernehmen, *btnSpielerAuswahl,
        *btnSpielerAusStammdaten, *btnBerichtGrafik, *btnDruckLeer;
    QPushButton *btnHeim, *btnAusw;
    QToolButton *btnErstesSpiel, *btnSpielZurueck, *btnSpielVor, *btnLetztesSpiel, *btnSpiel;
    TQZComboBox *V1Combo, *V2Combo;
    QPushButton* btnSpielSuchen;
    QPushButton *btnBericht, *btnAuswechslungen, *btnTorschuetzen, *btnWeiteres;
    QPushButton *btnAllesMarkieren, *btnMarkierungLoeschen, *btnRueckenNr;
    QComboBox* cmbSpieldauer;
    QPushButton* btnSpieldauerSpeichern;
    QLabel* lblSpiellaenge; // the length of the game shown
    QCheckBox* chkHilfeTexte;
    QPushButton *btnHilfe, *btnEnde;
    // Header
    QLabel *lblSpielart, *SpTagLabel, *DatumLabel, *V1Label, *V2Label, *ErgLabel, *SchiriLabel, *PlatzLabel;
    // Match list (pops up) and pages
    widgets::Grid* SpielListe;
    QStackedWidget* PG;
    TBerichtAufstellung* seite1;
    TBerichtWechsel* seite2;
    TBerichtTore* seite3;
    TBerichtText* seite4;
    QPushButton* btnTorArt; // "Torarten ein-/ausblenden", page 3 only

    bericht::BerichtKontext& kontext() { return k; }
    bericht::SeitenSteuerung& steuerung() { return m_seiten; }
    const QVector<bericht::SpielZeile>& spiele() const { return m_spiele; }
    int AktSeite() const { return m_seiten.aktSeite(); }
    // The page widgets 2 to 4 (placeholders until their pages are built).
    QWidget* seitenWidget(int nr) const;
    // Stores the page shown, as leaving it does.
    bool storeInput() override;

public slots:
    void btnSpielClick();
    void SpielListeClick(int col, int row);
    void btnErstesSpielClick();
    void btnSpielZurueckClick();
    void btnSpielVorClick();
    void btnLetztesSpielClick();
    void btnSpielSuchenClick();
    void btnHeimClick();
    void btnAuswClick();
    void btnBerichtClick();
    void btnAuswechslungenClick();
    void btnTorschuetzenClick();
    void btnWeiteresClick();
    void btnSpieldauerSpeichernClick();
    void btnSpielerAuswahlClick();
    void btnSpielerUebernehmenClick();
    void btnLoeschenClick();
    void btnAllesMarkierenClick();
    void btnMarkierungLoeschenClick();
    void btnRueckenNrClick();
    void btnBerichtGrafikClick();
    void btnSpielerAusStammdatenClick();
    void btnDruckenClick();
    void btnDruckLeerClick();
    void btnHilfeClick();
    void btnEndeClick();

protected:
    bool FormCloseQuery() override;
    void firstShown() override;
    void reactivated() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void FormCreate();
    void FormActivate();
    void SpielListeFuellen();
    void SpielAnzeigen();
    // The game's length beside the competition's, and the card minutes up to it.
    void spiellaengeAnzeigen();
    void spielWaehlen(int zeile); // list row, 1-based
    void BerichtLaden();
    void vereinWaehlen(bool heim);
    void vereinZeigen(bool heim); // buttons, labels and panel title of the chosen club
    void seiteAnzeigen(int nr);
    void nachSeiteEins(); // tools work on page 1
    static void scratchLoeschen();

    bericht::BerichtKontext k;
    bericht::SeitenSteuerung m_seiten;
    QVector<bericht::SpielZeile> m_spiele;
    int m_zeile = 0; // list row shown, 1-based; 0 none
    QString m_oeffnungsMeldung;
    bool m_schliessen = false;
    QWidget* m_seitenWidgets[5] = {};
};
