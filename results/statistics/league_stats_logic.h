#pragma once
// League statistics: the key figures of one league read from its fixture rows (games played,
// cancelled and postponed, home wins, draws, away wins, goals, spectators), the three rankings of
// single games, and the print through the 76 formulas of "ZT6_LSTAT.RPT". Plain functions, so
// tests drive them without the window (results/statistics/league_stats_window.h).
#include "platform/ui/prompt.h"
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QVector>

namespace ligastat {

// One row of a ranking: home club, away club, result, goal sum or difference.
struct Rangzeile {
    QString heim, gast, ergebnis, wert;
    bool operator==(const Rangzeile&) const = default;
};

// Every figure as the window shows it.
struct Figuren {
    QString spieleGesamt, ausgetragen, ausgefallen, verlegt;
    QString heimsiege, unentschieden, auswaertssiege;
    QString toreGesamt, toreHeim, toreAusw, toreSchnitt;
    QString zuschauerGesamt, zuschauerSchnitt, zuschauerSpiele;
    QVector<Rangzeile> meisteTore, hoechsteHeimsiege, hoechsteAuswaertssiege;
};

// The figures of plan planId; club names by StaffNr from its StVereine.DB rows.
Figuren Anzeige(int planId);

// The named formulas of the print, in the template's order, each the shown text.
QList<QPair<QString, QString>> Formeln(const Figuren& f, const QString& liga, const QString& spielzeit);

// Runs "ZT6_LSTAT.RPT" with the formulas. False (and the error box through `fragen`) when the template is
// missing.
bool Drucken(const ui::Asker& fragen, const Figuren& f, const QString& liga, const QString& spielzeit,
             QObject* owner);

} // namespace ligastat
