#pragma once
// Page 2 "Auswechslungen" of the match-report window: the players of both line-ups and the
// substitution grid, stored when the page is left.
#include "matchreports/report/page_controller.h"
#include "matchreports/report/player_list.h"

#include <QWidget>

namespace widgets {
class Grid;
}

class TBerichtWechsel : public QWidget, public bericht::BerichtSeite {
    Q_OBJECT
public:
    TBerichtWechsel(bericht::BerichtKontext& kontext, QWidget* parent = nullptr);

    bericht::SpielerListe *GHeim, *GAusw;
    widgets::Grid* GEinAus;

    void laden() override;
    void speichern() override; // AuswechslungenSpeichern
    void loeschen() override;
    // The line-up stored when page 1 was left may hold new players: the lists follow it.
    void betreten() override;
    const QVector<bericht::WechselZeile>& zeilen() const { return m_z; }

public slots:
    void GEinAusClick(int col, int row);
    void GHeimMouseDown(int col, int row);
    void GAuswMouseDown(int col, int row);
    void AuswechslungMarkieren();

private:
    void spielerGewaehlt(bool heim, int row);
    void anzeigen();
    void minuteGeaendert(int col, int row);

    bericht::BerichtKontext& k;
    QVector<bericht::WechselZeile> m_z;
    QVector<bericht::WechselZeile> m_gespeichert; // as last loaded or stored
    bool m_zeichnet = false;
};
