#pragma once
// The competition tables as SQL table references, and the (name, number) lists that the choice
// boxes of several windows are filled from.
#include "platform/db/sql.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace planlisten {

db::TableRef PlanTabelle();      // PlanID.DB
db::TableRef SpielplanTabelle(); // Spielplan.DB
db::TableRef StVereineTabelle(); // StVereine.DB

struct Eintrag {
    QString text;
    int nummer = 0;
};

// Opens the query and reads one entry per row from its `text` and `nummer` columns.
QList<Eintrag> Eintraege(db::Query& q, const QString& text, const QString& nummer);

// Which plans a season list or a competition list takes. A plan without a PlanTyp counts as a
// cup round, as loading a competition treats it: it is listed with the cups and never with the
// leagues only. The plan of other matches ("F") is never listed.
enum class Plaene { NurLigen, MitPokalen };

// Each season of those plans once, newest first unless told otherwise; a plan without a season
// adds none (an empty season could not be chosen).
QStringList Spielzeiten(Plaene plaene, bool neuesteZuerst = true);

// The competitions of a season by name with their IDNr: the leagues only, or leagues and cups;
// `ohneArchiv` leaves archived ones out.
QList<Eintrag> Staffeln(const QString& spielzeit, bool nurLigen, bool ohneArchiv = false);
// The clubs of a competition by name with their number in it (StaffNr).
QList<Eintrag> Vereine(int planId);

} // namespace planlisten
