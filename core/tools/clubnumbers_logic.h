#pragma once
// The data of the club-number reconciliation: the leagues, the master clubs, and per position of a
// league its master number, the master club found for it and the number its first home match
// carries; writing the chosen numbers back to StVereine.DB and Spielplan.DB.
#include <QList>
#include <QPair>
#include <QString>

namespace abgleich {

struct Eintrag {
    int nr = 0;
    QString text;
};

// Leagues, newest season first: "Bezeichnung  Spielzeit".
QList<Eintrag> staffeln();
// Every master club by name.
QList<Eintrag> stammvereine();

struct Position {
    QString name;
    int staffNr = 0;
    int stammNr = 0;
    bool stammGefunden = false; // a master club with stammNr exists
    QString stammName;
    bool heimspiel = false; // the position has a home match
    int heimStamm = 0;      // the master number of its first home match
};
// The clubs of league planId by position.
QList<Position> positionen(int planId);

// Writes the master numbers of league planId: for each (StaffNr, StammNr) the league club's row,
// then Verein1Stamm and Verein2Stamm of every match from its clubs' positions. A match naming a
// position without a pair keeps its number. One transaction.
void zuordnungenSpeichern(int planId, const QList<QPair<int, int>>& stammNachStaffNr);

} // namespace abgleich
