#pragma once
// Page 3 "Torschützen" of the match-report window: one row per goal of the final score with
// minute, running score, scorer, goal type, own goal and assist, and the goal-type panel.
#include "matchreports/report/goals_logic.h"
#include "matchreports/report/page_controller.h"
#include "matchreports/report/player_list.h"

#include <QWidget>

class QFrame;
class QLineEdit;
class QListWidget;
class QPushButton;
namespace widgets {
class Grid;
}

class TBerichtTore : public QWidget, public bericht::BerichtSeite {
    Q_OBJECT
public:
    TBerichtTore(bericht::BerichtKontext& kontext, QWidget* parent = nullptr);

    bericht::SpielerListe *GTHeim, *GTAusw;
    widgets::Grid* GTore;
    QFrame* PnlTorart;
    QListWidget* lstTorart;
    QPushButton *LMDShapeButton2, *btnNeueTorart;
    QFrame* PnlNeueTorart;
    QLineEdit* edNeueTorart;
    QPushButton *btnTorArtSpeichern, *btnTorArtAbbrechen;

    void laden() override;
    void speichern() override; // TorschuetzenSpeichern
    void betreten() override;  // TorMarkieren
    void loeschen() override;
    const QVector<bericht::TorZeile>& zeilen() const { return m_z; }
    // Shows or hides the goal-type panel (the window's button "Torarten ein-/ausblenden").
    void torartenUmschalten();
    void TorartenAnzeigen();

public slots:
    void GToreMouseDown(int col, int row);
    void GTHeimMouseDown(int col, int row);
    void GTAuswMouseDown(int col, int row);
    void lstTorartMouseDown();
    void btnNeueTorartClick();
    void btnTorArtSpeichernClick();
    void TorMarkieren();

private:
    void schuetzeGewaehlt(bool heim, int row);
    void anzeigen();
    void minuteGeaendert(int col, int row);

    bericht::BerichtKontext& k;
    QVector<bericht::TorZeile> m_z;
    QVector<bericht::TorartEintrag> m_arten;
    bool m_zeichnet = false;
    bool m_abgelehnt = false; // the last minute typed was refused
};
