/*
 * Reads from the database what the text module writes about: a competition with its club names,
 * its last match day with a score, and its list of match days with dates. The window first loads
 * the competition with StaffelLesen and then uses its IDNr for the other two queries. The two mode
 * flags are global state that the window's commands set before they build blocks, and they keep
 * their value between commands.
 */
#include "publishing/text/text_module_logic.h"

#include "core/competition/game_row.h"
#include "core/globals.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"

namespace textmodul {

bool ErgebnisModus = false;
bool KombiModus = false;

namespace {
db::TableRef planTab() { return {SpielplanVerz, QStringLiteral("PlanID")}; }
db::TableRef spielplan() { return {SpielplanVerz, QStringLiteral("Spielplan")}; }
db::TableRef stv() { return {SpielplanVerz, QStringLiteral("StVereine")}; }
db::TableRef termine() { return {SpielplanVerz, QStringLiteral("Termine")}; }

// An empty field gives a null QChar, which matches no plan type in later comparisons.
QChar ersterBuchstabe(const QString& s) { return s.isEmpty() ? QChar() : s.at(0); }
} // namespace

QString TextStaffel::name(int staffNr) const {
    // Numbers outside the list, negative ones included, give an empty name instead of an invalid
    // access.
    return staffNr >= 0 && staffNr < Namen.size() ? Namen[staffNr].Name : QString();
}

bool StaffelLesen(int idnr, TextStaffel& st) {
    db::Query q({planTab()}, QStringLiteral("SELECT * FROM PlanID WHERE IDNr = ?"), {idnr});
    q.open();
    if (q.recordCount() != 1)
        return false;
    TextStaffel s;
    s.IDNr = idnr;
    s.PlanTyp = ersterBuchstabe(q.asString(QStringLiteral("PlanTyp")));
    s.StaffelTyp = ersterBuchstabe(q.asString(QStringLiteral("StaffelTyp")));
    s.Bezeichnung = q.asString(QStringLiteral("Bezeichnung"));
    s.Spielzeit = q.asString(QStringLiteral("Spielzeit"));
    // A negative club count becomes 0, so the resize below still creates index 0.
    s.Vereine = qMax(0, q.asInt(QStringLiteral("Vereine")));
    s.Spieltage = q.asInt(QStringLiteral("Spieltage"));
    s.TorDifferenz = q.asBool(QStringLiteral("Tordifferenz"));
    s.Dreipunkte = q.asBool(QStringLiteral("Dreipunkte"));
    s.Namen.resize(s.Vereine + 1);
    db::Query v({stv()}, QStringLiteral("SELECT StaffNr, Name, StammNr FROM StVereine WHERE PlanID = ? ORDER BY StaffNr"),
                {idnr});
    v.open();
    for (v.first(); !v.eof(); v.next()) {
        // StaffNr is the index itself: gaps in the numbering stay as empty entries, and a number
        // above the club count makes the list longer without changing Vereine.
        const int nr = v.asInt(QStringLiteral("StaffNr"));
        // A row beyond the stored number of clubs still gets its name.
        if (nr < 1)
            continue;
        if (nr >= s.Namen.size())
            s.Namen.resize(nr + 1);
        s.Namen[nr] = {nr, v.asString(QStringLiteral("Name")), v.asInt(QStringLiteral("StammNr"))};
    }
    // Assigned only after both queries have run, so the caller never gets a half-filled
    // competition.
    st = s;
    return true;
}

int LetzterSpieltag(int idnr) {
    db::Query q({spielplan()},
                QStringLiteral("SELECT MAX(Spieltag) AS P FROM Spielplan WHERE PlanID = ? AND ") +
                    TorergebnisBedingung(),
                {idnr});
    q.open();
    return q.isEmpty() ? 0 : qMax(0, q.asInt(QStringLiteral("P")));
}

QList<SpieltagEintrag> Spieltage(int idnr) {
    // The join takes the dates from Termine: a match day with two dates there gives two entries,
    // and one without a row there gives none.
    db::Query q({spielplan(), termine()},
                QStringLiteral("SELECT DISTINCT S.Spieltag AS Spieltag, T.Datum AS Datum FROM Spielplan S "
                               "JOIN Termine T ON T.PlanID = S.PlanID AND T.Spieltag = S.Spieltag "
                               "WHERE S.PlanID = ? ORDER BY S.Spieltag, T.Datum"),
                {idnr});
    q.open();
    QList<SpieltagEintrag> out;
    for (q.first(); !q.eof(); q.next()) {
        SpieltagEintrag e;
        e.Spieltag = q.asInt(QStringLiteral("Spieltag"));
        // Without a positive date value the entry stays in the list, with an empty text and an
        // invalid QDate.
        if (q.asDouble(QStringLiteral("Datum")) > 0) {
            e.datum = q.asDate(QStringLiteral("Datum"));
            e.Datum = e.datum.toString(QStringLiteral("dd.MM.yyyy"));
        }
        out.append(e);
    }
    return out;
}

} // namespace textmodul
