#pragma once
// The competition tables as SQL table references, and the (name, number) lists that the choice
// boxes of several windows are filled from.
#include "platform/db/sql.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace planlisten {

db::TableRef PlanTabelle();      // PlanID.DB
db::TableRef SpielplanTabelle(); // Spielplan.DB
db::TableRef StVereineTabelle(); // StVereine.DB

// The last match day of the plan with a counted game (Spielstand::gezaehlt); 0 when none.
int LetzterGezaehlterSpieltag(int planId);

struct Eintrag {
    QString text;
    int nummer = 0;
};

// Opens the query and reads one entry per row from its `text` and `nummer` columns.
QList<Eintrag> Eintraege(db::Query& q, const QString& text, const QString& nummer);

// Which plans a season list or a competition list takes. A plan without a PlanTyp (or with any
// kind but "S" and "F") counts as a cup round, as loading a competition treats it: it is listed
// with the cups and never with the leagues only. The plan of other matches ("F") is never listed.
enum class Plaene { NurLigen, MitPokalen, NurPokale };

// That rule as a condition on PlanID's columns, for a query that reads more than a list's two
// columns; every list of plans by kind goes through it.
QString ArtBedingung(Plaene plaene);
// The condition for the plans of a season, its value appended to `params`: an empty season is
// the plans stored without one.
QString SpielzeitBedingung(const QString& spielzeit, QVariantList& params);

struct SpielzeitListe {
    Plaene plaene = Plaene::MitPokalen;
    bool neuesteZuerst = true;
    // An empty entry for the plans without a season, where the window lists them under it; else a
    // plan without a season adds none.
    bool mitLeerer = false;
};

// Each season of those plans once, newest first unless told otherwise.
QStringList Spielzeiten(const SpielzeitListe& liste);
QStringList Spielzeiten(Plaene plaene, bool neuesteZuerst = true);

// The competitions of a season by name with their IDNr: the leagues only, the cups only, or with
// `MitPokalen` every plan of the season (the plan of other matches too where it has the season,
// as the statistics and text windows offer it); `ohneArchiv` leaves archived ones out.
QList<Eintrag> Staffeln(const QString& spielzeit, Plaene plaene, bool ohneArchiv = false);
// `nurLigen`: Plaene::NurLigen, else Plaene::MitPokalen.
QList<Eintrag> Staffeln(const QString& spielzeit, bool nurLigen, bool ohneArchiv = false);
// The clubs of a competition by name with their number in it (StaffNr).
QList<Eintrag> Vereine(int planId);
// The master clubs (Vereine.DB) by name with their VLfdNr, without the placeholder club that
// stands for none: the clubs a user can pick for a game or an invitation.
QList<Eintrag> StammVereine();

} // namespace planlisten
