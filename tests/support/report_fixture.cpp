/*
 * Writes players, matches and match reports straight into the tables, with appendRow as the step
 * the writers share. Master players come first, because the register and report rows refer to them
 * by the number that appendRow returns. substitutionReport builds a whole case from these parts,
 * and storedMinutes reads back the minutes such a report holds. A test can therefore change the
 * report in between and compare the two states.
 */
#include "tests/support/report_fixture.h"

#include "core/globals.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"

namespace testsupport {

// Fields are set in list order, so a field named twice keeps its last value; fields not named are
// left as append() made them.
int appendRow(const QString& folder, const QString& table, const QList<QPair<QString, QVariant>>& values) {
    db::Table t(folder, table);
    t.open();
    t.append();
    for (const auto& [f, v] : values) t.setValue(f, v);
    t.post();
    // Read after post(), when the row has been stored, and before close().
    const int id = int(t.rowId());
    t.close();
    return id;
}

int masterPlayer(int verein, const QString& name, const QString& vorname, const QString& pass) {
    return appendRow(StammVerz, QStringLiteral("Spieler"),
                     {{QStringLiteral("Verein"), verein},
                      {QStringLiteral("Name"), name},
                      {QStringLiteral("Vorname"), vorname},
                      {QStringLiteral("Passnummer"), pass},
                      {QStringLiteral("Aktiv"), true}});
}

int registerPlayer(int planId, int staffNr, int vereinStamm, const QString& name, const QString& vorname,
                   const QString& season) {
    // The pass number is built from the name, "Adler" giving "PAdler", and is the same in the
    // master and the register row. Two players of one name therefore share a pass number.
    const int nr = masterPlayer(vereinStamm, name, vorname, QStringLiteral("P%1").arg(name));
    appendRow(SpielplanVerz, QStringLiteral("StSpieler"),
              {{QStringLiteral("PlanID"), planId},
               {QStringLiteral("Spielzeit"), season},
               {QStringLiteral("StammNr"), nr},
               {QStringLiteral("VereinStamm"), vereinStamm},
               {QStringLiteral("VereinStaff"), staffNr},
               {QStringLiteral("Name"), name},
               {QStringLiteral("Vorname"), vorname},
               {QStringLiteral("Passnummer"), QStringLiteral("P%1").arg(name)},
               {QStringLiteral("Aktiv"), true}});
    // The master number, not the id of the register row: reports and goals name players by it.
    return nr;
}

// Each call appends a plan of its own, so calling it twice in one folder leaves two "F" plans.
int otherMatchPlan(int heimStamm, int gastStamm, int spielNr, const QDate& datum, int toreV1, int toreV2) {
    const int plan = appendRow(SpielplanVerz, QStringLiteral("PlanID"),
                               {{QStringLiteral("Bezeichnung"), QStringLiteral("sonstige Spiele")},
                                {QStringLiteral("PlanTyp"), QStringLiteral("F")},
                                {QStringLiteral("StaffelTyp"), QStringLiteral("0")},
                                {QStringLiteral("Spieldauer"), 90}});
    // The clubs have no league position here, so Verein1 and Verein2 are 0 and the master numbers
    // alone identify them. The half-time goals are -1 rather than 0, which would read as a real
    // 0:0.
    QList<QPair<QString, QVariant>> v{{QStringLiteral("PlanID"), plan},
                                      {QStringLiteral("Spieltag"), 0},
                                      {QStringLiteral("Verein1"), 0},
                                      {QStringLiteral("Verein2"), 0},
                                      {QStringLiteral("Verein1Stamm"), heimStamm},
                                      {QStringLiteral("Verein2Stamm"), gastStamm},
                                      {QStringLiteral("ToreV1"), toreV1},
                                      {QStringLiteral("ToreV2"), toreV2},
                                      {QStringLiteral("ToreHzV1"), -1},
                                      {QStringLiteral("ToreHzV2"), -1},
                                      {QStringLiteral("SpielNr"), spielNr},
                                      {QStringLiteral("Spielart"), 1}};
    // Without a valid date the field is left out altogether instead of being given an invalid
    // value.
    if (datum.isValid()) v.append({QStringLiteral("DatumAngesetzt"), datum});
    appendRow(SpielplanVerz, QStringLiteral("Spielplan"), v);
    return plan;
}

// The result is in the order Adler, Berg, Czech, which storedMinutes keeps when it is passed on.
// `laenge` has to be at least 60, or Czech would get negative minutes.
QList<int> substitutionReport(int planId, int spielNr, int staffNr, int vereinStamm, int laenge,
                              const QString& season) {
    QList<int> s;
    for (const char* n : {"Adler", "Berg", "Czech"})
        s << registerPlayer(planId, staffNr, vereinStamm, QString::fromLatin1(n), QString(), season);
    // Entry i holds what differs for player s[i]. With laenge 90 the minutes are 90, 60 and 30;
    // with 80 they are 80, 60 and 20.
    const QList<QList<QPair<QString, QVariant>>> zeilen{
        {{QStringLiteral("MinutenGespielt"), laenge}},
        {{QStringLiteral("Ausgewechselt"), true}, {QStringLiteral("MinAus"), 60}, {QStringLiteral("MinutenGespielt"), 60}},
        {{QStringLiteral("Eingewechselt"), true}, {QStringLiteral("MinEin"), 60}, {QStringLiteral("MinutenGespielt"), laenge - 60}}};
    for (int i = 0; i < 3; ++i) {
        QList<QPair<QString, QVariant>> f{{QStringLiteral("PlanID"), planId},     {QStringLiteral("SpielNr"), spielNr},
                                          {QStringLiteral("BerichtLfdNr"), i + 1}, {QStringLiteral("SpielerNr"), s[i]},
                                          {QStringLiteral("VereinStamm"), vereinStamm},
                                          {QStringLiteral("VereinStaff"), staffNr},
                                          {QStringLiteral("HeimAusw"), QStringLiteral("H")},
                                          {QStringLiteral("Eingesetzt"), true}};
        // The common fields come first, then those of this player.
        appendRow(SpielplanVerz, QStringLiteral("Bericht"), f + zeilen[i]);
    }
    // The substitution itself, in agreement with the rows above: s[2] (Czech) comes on and s[1]
    // (Berg) goes off in minute 60. HeimAusw is a boolean in this table, but the letter "H" in
    // Bericht.
    appendRow(SpielplanVerz, QStringLiteral("Auswechslungen"),
              {{QStringLiteral("PlanID"), planId},
               {QStringLiteral("SpielNr"), spielNr},
               {QStringLiteral("Minute"), 60},
               {QStringLiteral("HeimAusw"), true},
               {QStringLiteral("SpStammEin"), s[2]},
               {QStringLiteral("SpStammAus"), s[1]},
               {QStringLiteral("VereinStamm"), vereinStamm},
               {QStringLiteral("VereinStaff"), staffNr}});
    return s;
}

// One query per player keeps the order of `players`, so the three of substitutionReport with
// laenge 90 read "90/60/30" as stored.
QString storedMinutes(int planId, int spielNr, const QList<int>& players) {
    QStringList m;
    for (int nr : players) {
        db::Query q({{SpielplanVerz, QStringLiteral("Bericht")}},
                    QStringLiteral("SELECT MinutenGespielt FROM Bericht WHERE PlanID = ? AND SpielNr = ? AND "
                                   "SpielerNr = ?"),
                    {planId, spielNr, nr});
        q.open();
        m << q.asString(QStringLiteral("MinutenGespielt"));
    }
    return m.join(QLatin1Char('/'));
}

} // namespace testsupport
