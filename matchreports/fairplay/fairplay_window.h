#pragma once
// "Fairplay - Tabelle": the clubs and players of the loaded league ranked by the cards and time
// penalties of the match reports, weighted into points, with the four prints and the quick entry.
// Opened by the main window ("Fairplaytabelle"); deletes Temp.DB when it closes.
#include "matchreports/fairplay/fairplay_logic.h"
#include "platform/ui/window.h"

class QComboBox;
class QLabel;
class QPushButton;
namespace widgets {
class Grid;
class NumberEdit;
} // namespace widgets

class TFairplayStart : public ui::Window {
    Q_OBJECT
public:
    explicit TFairplayStart(QWidget* parent = nullptr);

    QLabel* Panel9;
    QPushButton *btnVerein, *btnSpieler;
    QComboBox* ComboBox1;
    QPushButton *btnGelb, *btnGR, *btnRot, *btnZeit, *btnPunkte, *btnTore;
    QPushButton *btnAb, *btnAuf;
    widgets::NumberEdit* EditN1;
    QPushButton *btnDrucken, *btnVereine, *btnHilfe, *btnEnde;
    widgets::Grid* G;
    QLabel* lblKurzeingabe; // where the quick entries count

    bool Spieleransicht() const { return m_spieler; }
    fairplay::Kategorie GewaehlteKategorie() const { return m_kat; }
    bool Absteigend() const { return m_absteigend; }
    // The rows shown, in their order.
    const QVector<fairplay::Zeile>& Gezeigt() const { return m_gezeigt; }

public slots:
    void btnVereinClick();
    void btnSpielerClick();
    void ComboBox1Click();
    void btnGelbClick();
    void btnGRClick();
    void btnRotClick();
    void btnZeitClick();
    void btnPunkteClick();
    void btnToreClick();
    void btnAbClick();
    void btnDruckenClick();
    void btnVereineClick();
    void btnHilfeClick();
    void btnEndeClick();

protected:
    bool FormCloseQuery() override;

private:
    void FormCreate();
    void KategorieWaehlen(fairplay::Kategorie k);
    void VereineSortieren();
    void SpielerSortieren();
    void SpaltenEinrichten();
    void Anzeigen();

    bool m_spieler = false;
    fairplay::Kategorie m_kat = fairplay::Kategorie::Punkte;
    bool m_absteigend = true;
    QVector<fairplay::Zeile> m_alle;    // the view's rows as read
    QVector<fairplay::Zeile> m_gezeigt; // as shown
};
