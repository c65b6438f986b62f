/*
 * Moves players between the master table "Spieler" and the register "StSpieler" of one plan. A
 * register row holds its own copy of name, pass number and dates, and its StammNr is the LfdNr of
 * the master row. The bulk methods repeat the single ones inside a transaction and return how many
 * rows they changed. A quick entry takes two steps in fixed order: StammSpeichern yields the
 * number that StaffelSpeichern needs.
 */
#include "matchreports/register/register_logic.h"

#include "core/globals.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "platform/db/transaction.h"

namespace stamm {
namespace {

const QString kSpieler = QStringLiteral("Spieler");
const QString kStSpieler = QStringLiteral("StSpieler");

// Taking over reads one table and writes the other, so the transaction names both.
QList<db::TableRef> beide() {
    return {{StammVerz, kSpieler}, {SpielplanVerz, kStSpieler}};
}

// A missing date has no positive day number; the target field is then left unset instead of
// receiving a false date.
void datumUebernehmen(const db::Table& von, db::Table& nach, const QString& feld) {
    if (von.asDayNumber(feld) > 0) nach.setDayNumber(feld, von.asDayNumber(feld));
}

// An invalid QDate stands for a date not entered and leaves the field untouched.
void datumSetzen(db::Table& t, const QString& feld, const QDate& d) {
    if (d.isValid()) t.setDate(feld, d);
}

// Shared by both ways of creating a register row, so a new player starts with the same counters at
// 0 either way.
void zaehlerNull(db::Table& t) {
    for (const char* f :
         {"WarGesperrt", "NochGesperrt", "Einsaetze", "Tore", "Gelb", "GelbRot", "Rot", "Zeit", "Note"})
        t.setInt(QString::fromLatin1(f), 0);
}

} // namespace

// The number stands last, so it can be found behind the last semicolon even if a name contains
// one.
QString SpielerZeile::zeile() const {
    return Name + QLatin1Char(';') + Vorname + QLatin1Char(';') + Passnummer + QLatin1Char(';') +
           QString::number(Nr);
}

// Entries without a positive position or without a name are left out. The stable sort keeps the
// order of the global list for equal positions.
QVector<StammVerein> geladeneVereine() {
    QVector<StammVerein> v;
    for (const Vereine& e : AktVereinListe)
        if (e.StaffNr > 0 && !e.Name.isEmpty()) v.append({e.StaffNr, e.StammNr, e.Name});
    std::stable_sort(v.begin(), v.end(),
                     [](const StammVerein& a, const StammVerein& b) { return a.StaffNr < b.StaffNr; });
    return v;
}

// The counterpart of geladeneVereine for a plan that need not be loaded: it reads the table,
// sorted by position, and drops rows without a name.
QVector<StammVerein> planVereine(int planId) {
    db::Query q(
        {{SpielplanVerz, QStringLiteral("StVereine")}},
        QStringLiteral("SELECT StaffNr, StammNr, Name FROM StVereine WHERE PlanID = ? ORDER BY StaffNr"),
        {planId});
    q.open();
    QVector<StammVerein> v;
    for (; !q.eof(); q.next())
        if (!q.asString(QStringLiteral("Name")).isEmpty())
            v.append({q.asInt(QStringLiteral("StaffNr")), q.asInt(QStringLiteral("StammNr")),
                      q.asString(QStringLiteral("Name"))});
    return v;
}

// An unknown plan number gives an empty string.
QString planSpielzeit(int planId) {
    db::Query q({{SpielplanVerz, QStringLiteral("PlanID")}},
                QStringLiteral("SELECT Spielzeit FROM PlanID WHERE IDNr = ?"), {planId});
    q.open();
    return q.isEmpty() ? QString() : q.asString(QStringLiteral("Spielzeit"));
}

// Lists the club's players from the master data; with nurAktive a second condition is added to the
// club filter. Nr is the master number, which SpielerHinzuFuegen expects.
QVector<SpielerZeile> Spielerregister::stammListe(int vereinStamm, bool nurAktive) const {
    db::Table t(StammVerz, kSpieler);
    t.open();
    t.setIndex(QStringLiteral("IdxLfdNr"));
    QList<db::Filter> f{{QStringLiteral("Verein"), db::Filter::Eq, vereinStamm}};
    if (nurAktive) f.append({QStringLiteral("Aktiv"), db::Filter::Eq, 1});
    t.setFilter(f);
    QVector<SpielerZeile> v;
    for (t.first(); !t.eof(); t.next())
        v.append({t.asString(QStringLiteral("Name")), t.asString(QStringLiteral("Vorname")),
                  t.asString(QStringLiteral("Passnummer")), t.asInt(QStringLiteral("LfdNr"))});
    return v;
}

// Club number and position must both match, so a club standing at two positions of a plan has a
// separate list for each. Nr is again the master number, here from StammNr, and so can be compared
// with that of stammListe.
QVector<SpielerZeile> Spielerregister::staffelListe(const StammVerein& verein) const {
    db::Table t(SpielplanVerz, kStSpieler);
    t.open();
    t.setIndex(QStringLiteral("IdxPlanIDStammNr"));
    t.setFilter({{QStringLiteral("PlanID"), db::Filter::Eq, m_planId},
                 {QStringLiteral("VereinStamm"), db::Filter::Eq, verein.StammNr},
                 {QStringLiteral("VereinStaff"), db::Filter::Eq, verein.StaffNr}});
    QVector<SpielerZeile> v;
    for (t.first(); !t.eof(); t.next())
        v.append({t.asString(QStringLiteral("Name")), t.asString(QStringLiteral("Vorname")),
                  t.asString(QStringLiteral("Passnummer")), t.asInt(QStringLiteral("StammNr"))});
    return v;
}

// The key values follow the index: plan first, then master number. The club plays no part.
bool Spielerregister::imRegister(int stammNr) const {
    db::Table t(SpielplanVerz, kStSpieler);
    t.open();
    t.setIndex(QStringLiteral("IdxPlanIDStammNr"));
    return t.findKey({m_planId, stammNr});
}

// Returns false and writes nothing if the number is not positive, is unknown in the master data or
// is already in this plan's register, even under another club. The club comes from the argument,
// not from the master row.
bool Spielerregister::SpielerHinzuFuegen(int stammNr, const StammVerein& verein) {
    if (stammNr <= 0) return false;
    db::Table m(StammVerz, kSpieler);
    m.open();
    m.setIndex(QStringLiteral("IdxLfdNr"));
    if (!m.findKey({stammNr})) return false;
    db::Table r(SpielplanVerz, kStSpieler);
    r.open();
    r.setIndex(QStringLiteral("IdxPlanIDStammNr"));
    if (r.findKey({m_planId, stammNr})) return false;
    r.append();
    r.setInt(QStringLiteral("PlanID"), m_planId);
    r.setString(QStringLiteral("Spielzeit"), m_spielzeit);
    r.setInt(QStringLiteral("StammNr"), stammNr);
    r.setInt(QStringLiteral("VereinStamm"), verein.StammNr);
    r.setInt(QStringLiteral("VereinStaff"), verein.StaffNr);
    for (const char* f : {"Name", "Vorname", "Passnummer"})
        r.setString(QString::fromLatin1(f), m.asString(QString::fromLatin1(f)));
    for (const char* f : {"GebDat", "SpielBerPflicht", "SpielBerFreund"})
        datumUebernehmen(m, r, QString::fromLatin1(f));
    r.setBool(QStringLiteral("Aktiv"), m.asBool(QStringLiteral("Aktiv")));
    // Must come before post(), which writes the row.
    zaehlerNull(r);
    r.post();
    return true;
}

// Players already registered are skipped and not counted: with 20 in the master list and 5 of them
// registered the result is 15, and a second run gives 0.
int Spielerregister::alleUebernehmen(const StammVerein& verein, bool nurAktive) {
    db::Transaction tr(beide());
    int n = 0;
    for (const SpielerZeile& z : stammListe(verein.StammNr, nurAktive))
        if (SpielerHinzuFuegen(z.Nr, verein)) ++n;
    tr.commit();
    return n;
}

// The outer transaction spans all clubs, while alleUebernehmen opens its own inside it. If two
// entries share a StammNr, the first one gets the players and the second adds none.
int Spielerregister::alleVereineUebernehmen(const QVector<StammVerein>& vereine, bool nurAktive) {
    db::Transaction tr(beide());
    int n = 0;
    for (const StammVerein& v : vereine)
        n += alleUebernehmen(v, nurAktive);
    tr.commit();
    return n;
}

// Deletes the register row only; the master row stays, so the player can be added again, with
// counters at 0.
bool Spielerregister::SpielerEntfernen(int stammNr) {
    db::Table r(SpielplanVerz, kStSpieler);
    r.open();
    r.setIndex(QStringLiteral("IdxPlanIDStammNr"));
    if (!r.findKey({m_planId, stammNr})) return false;
    r.remove();
    return true;
}

// Uses the same three conditions as staffelListe, so it deletes just the rows which that list
// shows.
int Spielerregister::alleEntfernen(const StammVerein& verein) {
    return db::execSql(
        {{SpielplanVerz, kStSpieler}},
        QStringLiteral("DELETE FROM StSpieler WHERE PlanID = ? AND VereinStamm = ? AND VereinStaff = ?"),
        {m_planId, verein.StammNr, verein.StaffNr});
}

int Spielerregister::alleVereineEntfernen(const QVector<StammVerein>& vereine) {
    db::Transaction tr({{SpielplanVerz, kStSpieler}});
    int n = 0;
    for (const StammVerein& v : vereine)
        n += alleEntfernen(v);
    tr.commit();
    return n;
}

// An empty result means the number is free, and an empty pass number is not looked up at all. With
// several holders the one with the lowest LfdNr is named. The blank between the names keeps the
// result non-empty even for a holder without a name.
QString Spielerregister::passnummerVergeben(const QString& passnummer) {
    if (passnummer.isEmpty()) return {};
    db::Query q({{StammVerz, kSpieler}},
                QStringLiteral("SELECT Name, Vorname FROM Spieler WHERE Passnummer = ? ORDER BY LfdNr"),
                {passnummer});
    q.open();
    if (q.isEmpty()) return {};
    return q.asString(QStringLiteral("Name")) + QLatin1Char(' ') + q.asString(QStringLiteral("Vorname"));
}

// LfdNr is not set here but read back after post(), when the row has its number. The caller needs
// it for StaffelSpeichern.
int Spielerregister::StammSpeichern(const Schnellerfassung& e) {
    db::Table t(StammVerz, kSpieler);
    t.open();
    t.append();
    t.setString(QStringLiteral("Passnummer"), e.Passnummer);
    t.setString(QStringLiteral("Name"), e.Name);
    t.setString(QStringLiteral("Vorname"), e.Vorname);
    t.setInt(QStringLiteral("Verein"), e.verein.StammNr);
    datumSetzen(t, QStringLiteral("GebDat"), e.GebDat);
    datumSetzen(t, QStringLiteral("SpielBerFreund"), e.SpielBerFreund);
    datumSetzen(t, QStringLiteral("SpielBerPflicht"), e.SpielBerPflicht);
    t.setBool(QStringLiteral("Aktiv"), e.Aktiv);
    t.post();
    return t.asInt(QStringLiteral("LfdNr"));
}

// Does nothing without a name or a positive number. The data come from the entry itself, so the
// master row is not read again, and unlike in SpielerHinzuFuegen there is no look-up in the
// register first.
void Spielerregister::StaffelSpeichern(const Schnellerfassung& e, int stammNr) {
    if (e.Name.isEmpty() || stammNr <= 0) return;
    db::Table r(SpielplanVerz, kStSpieler);
    r.open();
    r.append();
    r.setInt(QStringLiteral("PlanID"), m_planId);
    r.setString(QStringLiteral("Spielzeit"), m_spielzeit);
    r.setInt(QStringLiteral("StammNr"), stammNr);
    r.setInt(QStringLiteral("VereinStamm"), e.verein.StammNr);
    r.setInt(QStringLiteral("VereinStaff"), e.verein.StaffNr);
    r.setString(QStringLiteral("Passnummer"), e.Passnummer);
    r.setString(QStringLiteral("Name"), e.Name);
    r.setString(QStringLiteral("Vorname"), e.Vorname);
    datumSetzen(r, QStringLiteral("GebDat"), e.GebDat);
    datumSetzen(r, QStringLiteral("SpielBerPflicht"), e.SpielBerPflicht);
    datumSetzen(r, QStringLiteral("SpielBerFreund"), e.SpielBerFreund);
    zaehlerNull(r);
    r.setBool(QStringLiteral("Aktiv"), e.Aktiv);
    r.post();
}

} // namespace stamm
