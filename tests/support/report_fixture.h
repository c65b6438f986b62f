#pragma once
// Players and matches for the match-report tests: master players, a league's register and the
// single plan of other matches.
#include <QDate>
#include <QString>
#include <QVariant>

namespace testsupport {

// Appends a row to a table of the current program folder; returns its AutoInc value.
int appendRow(const QString& folder, const QString& table, const QList<QPair<QString, QVariant>>& values);

// A master player of club `verein` (master number); returns Spieler.LfdNr.
int masterPlayer(int verein, const QString& name, const QString& vorname, const QString& pass = QString());
// A master player taken into the register of a league at club position staffNr; returns the
// master number (StSpieler.StammNr).
int registerPlayer(int planId, int staffNr, int vereinStamm, const QString& name, const QString& vorname,
                   const QString& season = QStringLiteral("2026/2027"));

// The plan of other matches ("F") with one match between two master clubs on `datum`
// (invalid: no date); returns the plan number. The match gets number `spielNr`.
int otherMatchPlan(int heimStamm, int gastStamm, int spielNr, const QDate& datum, int toreV1 = 2, int toreV2 = 1);

// The home report of match spielNr of club staffNr (master number vereinStamm), its minutes counted
// with a game of `laenge` minutes: "Adler" played through, "Berg" went off at 60 for "Czech", all
// three in the register. Returns the three master numbers.
QList<int> substitutionReport(int planId, int spielNr, int staffNr, int vereinStamm, int laenge,
                              const QString& season);
// "a/b/c": the stored MinutenGespielt of those players in match spielNr.
QString storedMinutes(int planId, int spielNr, const QList<int>& players);

} // namespace testsupport
