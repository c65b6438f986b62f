#pragma once
// The cup pairing planner without its window: all games of the cup (row n is game n), the shown
// round as rows of a home and an away slot, the round's pool, placing a pool line into the current
// slot, giving a slot back (with the question when later rounds are paired), and storing.
//
//   pokal::PlanerLogik p;  p.Oeffnen(1);     // round 1
//   p.setAktuelleZelle(0, 1);  p.VereinListeClick(0);   // the first pool line into game 1's home slot
//   p.btnSpeichernClick();
#include "cup/model/cup_model.h"
#include "platform/db/guarded_write.h"
#include "platform/ui/prompt.h"

#include <QSet>
#include <QVector>

namespace pokal {

// One row of the visible grid: the slots in columns 1 (home) and 2 (away).
struct PlanZeile {
    int SpielNr = 0;
    QString Slot[2];
    int Pos[2] = {0, 0};
    int Stamm[2] = {0, 0};
    int Ref[2] = {0, 0};
    QString ErgText;
    bool Rot = false; // decided: both slot texts in red
};

class PlanerLogik {
public:
    // Who is asked and told (the window: ui::asker()); without one nothing is shown and every
    // question is answered as a box closed without a choice.
    void setFragen(ui::Asker fragen) { m_fragen = std::move(fragen); }

    // Reads the games and the rounds and shows round `runde`.
    void Oeffnen(int runde);

    int aktRunde() const { return m_runde; }
    int rundenZahl() const { return int(m_runden.size()) - 1; }
    const QVector<Runden>& runden() const { return m_runden; }
    const Spiele& gesGrid() const { return m_g; }
    const QVector<PlanZeile>& zeilen() const { return m_zeilen; }
    const QVector<PoolZeile>& pool() const { return m_pool; }
    int letzteGeplanteRunde() const { return m_lgr; }
    QString titel() const;

    // The current cell of the grid: row (0-based game row) and column 0 (number), 1 or 2.
    int zeile() const { return m_zeile; }
    int spalte() const { return m_spalte; }
    void setAktuelleZelle(int zeile, int spalte);

    void RundeAnzeigen();
    void VereinListeClick(int linie);
    void GridDblClick();
    // Stores the pairings changed here; false when it met games another copy changed meanwhile
    // (said, and shown as stored now).
    bool btnSpeichernClick();

    // Navigation stores first.
    void RundeWaehlen(int r);
    void ErsteRunde();
    void TagZurueck();
    void TagVor();
    void LetzteRunde();

private:
    ui::Asker m_fragen;
    void zumErstenFreien();
    void spielLeeren(PokalSpiel& g);

    Spiele m_g;
    Spiele m_gespeichert;   // the games as read or last stored
    db::RowsRead m_gelesen; // their stored rows, for the check before a save writes
    QSet<int> m_angefasst;  // games whose slots the user changed since
    QVector<Runden> m_runden;
    QVector<PlanZeile> m_zeilen;
    QVector<PoolZeile> m_pool;
    QSet<int> m_ergebnisWeg; // games whose results went with the planning of later rounds
    int m_runde = 1;
    int m_lgr = 0;
    int m_zeile = 0;
    int m_spalte = 1;
};

} // namespace pokal
