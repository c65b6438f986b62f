/*
 * Reads clubs, referees, competitions, games and addresses from the master and fixture tables, and
 * writes one thing back: the referee number of a game. The reading functions keep nothing between
 * calls; they return lists, or fill a struct and report by bool whether the record was found.
 * Knopfregeln is the part with state: the window feeds it one call per event and reads the flags
 * back through knoepfe(). An event changes just the flags it concerns, so the result depends on
 * the order of the calls.
 */
#include "publishing/invitations/invitations_logic.h"

#include "core/globals.h"
#include "core/shared_routines.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"

namespace einladung {

namespace {
db::TableRef schiriTabelle() {
    return {StammVerz, QStringLiteral("Schiri")};
}
} // namespace

QList<Eintrag> Vereine() {
    return planlisten::StammVereine();
}

QList<Eintrag> Schiris() {
    // SRLfdNr as the last sort key gives referees of the same name a fixed order.
    db::Query q(
        {schiriTabelle()},
        QStringLiteral("SELECT SRLfdNr, SRName, SRVorname FROM Schiri ORDER BY SRName, SRVorname, SRLfdNr"));
    q.open();
    QList<Eintrag> out;
    for (q.first(); !q.eof(); q.next()) {
        const QString vorname = q.asString(QStringLiteral("SRVorname"));
        QString text = q.asString(QStringLiteral("SRName"));
        // The comma comes with the first name, so a referee without one is listed by the bare
        // surname.
        if (!vorname.isEmpty()) text += QStringLiteral(", ") + vorname;
        out.append({text, q.asInt(QStringLiteral("SRLfdNr"))});
    }
    return out;
}

QList<Eintrag> StaffelnDerSaison(const QString& spielzeit) {
    return planlisten::Staffeln(spielzeit, planlisten::Plaene::MitPokalen);
}

QList<Spiel> Spiele(const QList<int>& plaene, int heim, int ausw) {
    QList<Spiel> out;
    // An empty list would produce "IN ()", which is not valid SQL.
    if (plaene.isEmpty()) return out;
    QStringList marks;
    QVariantList params;
    // One placeholder per competition: for plaene {3, 7}, heim 12 and ausw 5 the text has "IN (?,
    // ?)" and the parameters are 3, 7, 12, 5. The clubs are appended last because their
    // placeholders follow the IN list.
    for (int nr : plaene) {
        marks << QStringLiteral("?");
        params << nr;
    }
    params << heim << ausw;
    // Verein1 and Verein2 are matched to StaffNr within the competition, while the filter uses the
    // master numbers in Verein1Stamm and Verein2Stamm. The inner joins drop a game whose clubs are
    // not both entered; the left joins keep one without a pitch or competition name.
    db::Query q({planlisten::SpielplanTabelle(),
                 planlisten::PlanTabelle(),
                 planlisten::StVereineTabelle(),
                 {StammVerz, QStringLiteral("Platz")}},
                QStringLiteral(
                    "SELECT DISTINCT s.PlanID, s.SpielNr, s.DatumAngesetzt, s.Zeit, s.PlatzNr, s.SchiriNr, "
                    "p.Bezeichnung, h.Name AS HeimName, g.Name AS AuswName, pl.PlBezeichnung "
                    "FROM Spielplan s "
                    "JOIN StVereine h ON h.PlanID = s.PlanID AND h.StaffNr = s.Verein1 "
                    "JOIN StVereine g ON g.PlanID = s.PlanID AND g.StaffNr = s.Verein2 "
                    "LEFT JOIN PlanID p ON p.IDNr = s.PlanID "
                    "LEFT JOIN Platz pl ON pl.PlLfdNr = s.PlatzNr "
                    "WHERE s.PlanID IN (") +
                    marks.join(QStringLiteral(", ")) +
                    QStringLiteral(") AND s.Verein1Stamm = ? AND s.Verein2Stamm = ? "
                                   "ORDER BY s.DatumAngesetzt, s.Zeit, p.Bezeichnung, s.SpielNr"),
                params);
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        Spiel s;
        s.staffel = q.asString(QStringLiteral("Bezeichnung"));
        const double tag = q.asDouble(QStringLiteral("DatumAngesetzt"));
        // A value of 0 or below leaves the date invalid, which the window shows as an empty cell.
        if (tag > 0) s.datum = db::Table::dateOf(tag);
        s.zeit = q.asString(QStringLiteral("Zeit"));
        s.heim = q.asString(QStringLiteral("HeimName"));
        s.ausw = q.asString(QStringLiteral("AuswName"));
        s.platz = q.asString(QStringLiteral("PlBezeichnung"));
        s.schiriNr = q.asInt(QStringLiteral("SchiriNr"));
        s.planId = q.asInt(QStringLiteral("PlanID"));
        s.spielNr = q.asInt(QStringLiteral("SpielNr"));
        out.append(s);
    }
    return out;
}

bool VereinsAnschrift(int vlfdNr, bool vereinsanschrift, Anschrift& a) {
    db::Table t(StammVerz, QStringLiteral("Vereine"));
    t.open();
    if (!t.findKey({vlfdNr})) return false;
    // Both addresses lie in the same record and differ in the field prefix: the surname is VName
    // or PName.
    const QString p = vereinsanschrift ? QStringLiteral("V") : QStringLiteral("P");
    a.anrede = t.asString(p + QStringLiteral("Anrede"));
    a.vorname = t.asString(p + QStringLiteral("Vorname"));
    a.name = t.asString(p + QStringLiteral("Name"));
    a.strasse = t.asString(p + QStringLiteral("Strasse"));
    a.plz = t.asString(p + QStringLiteral("PLZ"));
    a.ort = t.asString(p + QStringLiteral("Ort"));
    return true;
}

bool SchiriAnschrift(int srLfdNr, Anschrift& a) {
    db::Table t(StammVerz, QStringLiteral("Schiri"));
    t.open();
    if (!t.findKey({srLfdNr})) return false;
    a.anrede = t.asString(QStringLiteral("SRAnrede"));
    a.vorname = t.asString(QStringLiteral("SRVorname"));
    a.name = t.asString(QStringLiteral("SRName"));
    a.strasse = t.asString(QStringLiteral("SRStrasse"));
    a.plz = t.asString(QStringLiteral("SRPLZ"));
    a.ort = t.asString(QStringLiteral("SROrt"));
    return true;
}

// Any word but "Herr" or "Frau" yields just the neutral lines, and without neutrale an empty list,
// for which the window then selects no salutation.
QStringList Anreden(const QString& anredeWort, const QString& name, bool neutrale) {
    QStringList out;
    if (anredeWort == QLatin1String("Herr")) {
        out << QStringLiteral("Sehr geehrter Herr ") + name << QStringLiteral("Werter Sportkamerad ") + name;
    } else if (anredeWort == QLatin1String("Frau")) {
        out << QStringLiteral("Sehr geehrte Frau ") + name << QStringLiteral("Werte Sportkameradin ") + name;
    }
    if (neutrale)
        out << QStringLiteral("Sehr geehrte Damen und Herren") << QStringLiteral("Werte Sportkameraden");
    return out;
}

bool SchiriSpeichern(int planId, int spielNr, int srLfdNr) {
    db::Table t(SpielplanVerz, QStringLiteral("Spielplan"));
    t.open();
    // The index has to be chosen before findKey, which is given PlanID and SpielNr in this order.
    t.setIndex(QStringLiteral("IdxPlanIDSpielNr"));
    if (!t.findKey({planId, spielNr})) return false;
    t.setInt(QStringLiteral("SchiriNr"), srLfdNr);
    t.post();
    return true;
}

// The one place that switches sammel on: 2 games enable it, 0 or 1 do not.
void Knopfregeln::spieleAngezeigt(int anzahl) {
    m_k.sammel = anzahl >= 2;
    m_k.einzel = false;
    m_k.schiri = false;
}

// schiri is not touched here; it is switched on in nameGeaendert, once the referee's name arrives.
void Knopfregeln::markiert(bool hatHeimName, bool schiedsrichter) {
    m_k.einzel = hatHeimName;
    if (schiedsrichter) {
        m_k.sammel = false;
        m_k.einzel = false;
    }
}

// sammel keeps its value: if a referee as recipient has switched it off, it stays off until the
// games are listed anew.
void Knopfregeln::markeEntfernt() {
    m_k.einzel = false;
    m_k.schiri = false;
}

void Knopfregeln::empfaengerSchiedsrichter() {
    m_k.sammel = false;
    m_k.einzel = false;
}

void Knopfregeln::nameGeaendert(const QString& name, bool markiert, bool schiedsrichter) {
    // An empty name clears the three flags. A name entered afterwards can bring back schiri, but
    // not sammel or einzel.
    if (name.isEmpty()) {
        m_k = Knoepfe{};
        return;
    }
    m_k.schiri = markiert && schiedsrichter;
}

} // namespace einladung
