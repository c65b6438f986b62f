/*
 * Reads and changes the players registered for a competition plan and prints their list. Plan,
 * clubs, judgements and players are read by separate queries; the judgements go into Register,
 * which matches them to players in memory. A player can exist twice: as a master record in
 * Spieler, keyed by LfdNr, and as a row in StSpieler, whose StammNr carries that key. For a new
 * player the master record therefore comes first, as its number is needed for the plan's row.
 */
#include "matchreports/registration/registration_logic.h"

#include "core/print_open.h"
#include "core/globals.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "platform/db/table_files.h"
#include "platform/db/transaction.h"
#include "platform/report/report.h"
#include "platform/ui/cursor.h"

namespace meldeliste {

namespace {
// These references are functions and not constants, so the folder variable is read at each call.
db::TableRef planTab() {
    return {SpielplanVerz, QStringLiteral("PlanID")};
}
db::TableRef stVereine() {
    return {SpielplanVerz, QStringLiteral("StVereine")};
}
db::TableRef stSpieler() {
    return {SpielplanVerz, QStringLiteral("StSpieler")};
}
db::TableRef urteile() {
    return {SpielplanVerz, QStringLiteral("Urteile")};
}
// The one reference that points to the master data folder; the others use SpielplanVerz.
db::TableRef spieler() {
    return {StammVerz, QStringLiteral("Spieler")};
}
QString datumText(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}
// Dates go into SQL as day numbers; an invalid date becomes a null value.
QVariant tag(const QDate& d) {
    return d.isValid() ? QVariant(db::Table::dayNumber(d)) : QVariant();
}
} // namespace

Plan PlanLesen(int planId) {
    db::Query q({planTab()},
                QStringLiteral("SELECT Vereine, Bezeichnung, Spielzeit FROM PlanID WHERE IDNr = ?"),
                {planId});
    q.open();
    Plan p;
    // An unknown plan returns a Plan with its default values, so callers should check `gefunden`
    // before using the rest.
    if (q.eof()) return p;
    p.gefunden = true;
    p.vereine = q.asInt(QStringLiteral("Vereine"));
    p.bezeichnung = q.asString(QStringLiteral("Bezeichnung"));
    p.spielzeit = q.asString(QStringLiteral("Spielzeit"));
    return p;
}

// Returns a list of fixed length in which the club with number n stands at index n - 1. Numbers
// without a record keep a default Klub, so the positions still fit. A negative count gives an
// empty list.
QVector<Klub> Vereine(int planId, int anzahl) {
    QVector<Klub> out(qMax(0, anzahl));
    db::Query q({stVereine()},
                QStringLiteral("SELECT StaffNr, StammNr, Name FROM StVereine WHERE PlanID = ?"), {planId});
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        const int nr = q.asInt(QStringLiteral("StaffNr"));
        // With 12 clubs, number 3 goes to index 2, while 0 and 13 are skipped as they have no
        // place in the list.
        if (nr < 1 || nr > out.size()) continue;
        out[nr - 1] = {nr, q.asInt(QStringLiteral("StammNr")), q.asString(QStringLiteral("Name"))};
    }
    return out;
}

// The order by LfdNr matters to Register, where the last judgement on a player decides.
QVector<Urteil> Urteile(int planId) {
    db::Query q({urteile()},
                QStringLiteral("SELECT SpielerNr, SperreVon, SperreBis, SperreSpiele, Erledigt FROM Urteile "
                               "WHERE PlanID = ? ORDER BY LfdNr"),
                {planId});
    q.open();
    QVector<Urteil> out;
    for (q.first(); !q.eof(); q.next()) {
        Urteil u;
        u.spielerNr = q.asInt(QStringLiteral("SpielerNr"));
        // A stored value of 0 means no date; `von` then stays unset and is shown as empty text.
        // The same goes for `bis`.
        if (q.asDouble(QStringLiteral("SperreVon")) > 0)
            u.von = db::Table::dateOf(q.asDouble(QStringLiteral("SperreVon")));
        if (q.asDouble(QStringLiteral("SperreBis")) > 0)
            u.bis = db::Table::dateOf(q.asDouble(QStringLiteral("SperreBis")));
        u.spiele = q.asInt(QStringLiteral("SperreSpiele"));
        u.erledigt = q.asBool(QStringLiteral("Erledigt"));
        out.append(u);
    }
    return out;
}

// Lists one club's players in the plan and adds the state of their bans from `urteile`, which is
// expected in the order Urteile delivers.
QVector<RegZeile> Register(int planId, int staffNr, const QVector<Urteil>& urteile) {
    db::Query q(
        {stSpieler()},
        QStringLiteral("SELECT StammNr, Name, Vorname, Passnummer, GebDat, SpielBerPflicht FROM StSpieler "
                       "WHERE PlanID = ? AND VereinStaff = ? ORDER BY Name, Vorname, LfdNr"),
        {planId, staffNr});
    q.open();
    QVector<RegZeile> out;
    for (q.first(); !q.eof(); q.next()) {
        RegZeile z;
        z.stammNr = q.asInt(QStringLiteral("StammNr"));
        z.name = q.asString(QStringLiteral("Name"));
        z.vorname = q.asString(QStringLiteral("Vorname"));
        z.pass = q.asString(QStringLiteral("Passnummer"));
        if (q.asDouble(QStringLiteral("GebDat")) > 0)
            z.geb = db::Table::dateOf(q.asDouble(QStringLiteral("GebDat")));
        if (q.asDouble(QStringLiteral("SpielBerPflicht")) > 0)
            z.spBer = db::Table::dateOf(q.asDouble(QStringLiteral("SpielBerPflicht")));
        // There is no early exit, so a later judgement on the same player replaces an earlier one.
        // A settled one followed by an open one ends as Gesperrt, the reverse order as
        // WarGesperrt.
        for (const Urteil& u : urteile) {
            if (u.spielerNr != z.stammNr) continue;
            if (!u.erledigt) {
                z.sperreVon = datumText(u.von);
                z.sperreBis = datumText(u.bis);
                z.sperreSpiele = QString::number(u.spiele);
                z.marke = RegZeile::Gesperrt;
            } else {
                // An open judgement earlier in the list may have filled these fields, so they are
                // emptied again.
                z.sperreVon.clear();
                z.sperreBis.clear();
                z.sperreSpiele.clear();
                z.marke = RegZeile::WarGesperrt;
            }
        }
        out.append(z);
    }
    return out;
}

// Writes a correction to StSpieler and, with `stammdaten`, to the master record too, both within
// one transaction. Without a master number nothing is written, as there is no key to find the
// player by.
void KorrekturSpeichern(const Korrektur& k, bool stammdaten) {
    if (k.stammNr <= 0) return;
    QList<db::TableRef> tabellen{stSpieler()};
    if (stammdaten) tabellen << spieler();
    db::Transaction tr(tabellen);
    // Builds the UPDATE from the wanted columns only. Column texts and values must be added in the
    // same order, with the key last: pass and date of birth give "SET Passnummer = ?, GebDat = ?
    // WHERE StammNr = ?" and three values.
    const auto schreiben = [&](const db::TableRef& t, const QString& schluessel) {
        QStringList set;
        QVariantList werte;
        if (k.passSchreiben) {
            set << QStringLiteral("Passnummer = ?");
            werte << k.pass;
        }
        // A valid date is written even if `gebLoeschen` is set; the flag alone writes null, and
        // with neither the column stays untouched. `spBer` follows the same rule.
        if (k.geb.isValid() || k.gebLoeschen) {
            set << QStringLiteral("GebDat = ?");
            werte << (k.geb.isValid() ? QVariant(tag(k.geb)) : QVariant());
        }
        if (k.spBer.isValid() || k.spBerLoeschen) {
            set << QStringLiteral("SpielBerPflicht = ?");
            werte << (k.spBer.isValid() ? QVariant(tag(k.spBer)) : QVariant());
        }
        // An UPDATE with an empty SET list would not be valid SQL.
        if (set.isEmpty()) return;
        werte << k.stammNr;
        db::execSql({t},
                    QStringLiteral("UPDATE ") + t.second + QStringLiteral(" SET ") +
                        set.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") + schluessel +
                        QStringLiteral(" = ?"),
                    werte);
    };
    // The same number is found under different columns: StammNr here, LfdNr in the master table.
    // Plan and club are not part of the condition, so the player's rows in other plans change as
    // well.
    schreiben(stSpieler(), QStringLiteral("StammNr"));
    if (stammdaten) schreiben(spieler(), QStringLiteral("LfdNr"));
    tr.commit();
}

// Adds the master record and returns its LfdNr, which SpielerStaffelSpeichern takes as `lfdNr`.
int SpielerStammSpeichern(const NeuerSpieler& s) {
    db::Table t(StammVerz, QStringLiteral("Spieler"));
    t.open();
    t.append();
    t.setString(QStringLiteral("Passnummer"), s.pass);
    t.setString(QStringLiteral("Name"), s.name);
    t.setString(QStringLiteral("Vorname"), s.vorname);
    t.setInt(QStringLiteral("Verein"), s.vereinStamm);
    // Invalid dates are not set at all, so the fields of the new record stay as append left them.
    if (s.geb.isValid()) t.setDate(QStringLiteral("GebDat"), s.geb);
    if (s.berFreund.isValid()) t.setDate(QStringLiteral("SpielBerFreund"), s.berFreund);
    if (s.berPflicht.isValid()) t.setDate(QStringLiteral("SpielBerPflicht"), s.berPflicht);
    t.setBool(QStringLiteral("Aktiv"), s.aktiv);
    t.post();
    // LfdNr is not assigned here, so it is read from the record after post and before the table is
    // closed.
    const int nr = t.asInt(QStringLiteral("LfdNr"));
    t.close();
    return nr;
}

// Adds the player to a plan. `lfdNr` becomes StammNr, the link by which corrections, judgements
// and deletion find the row.
void SpielerStaffelSpeichern(int planId, const QString& spielzeit, int lfdNr, const NeuerSpieler& s) {
    db::Table t(SpielplanVerz, QStringLiteral("StSpieler"));
    t.open();
    t.append();
    t.setInt(QStringLiteral("PlanID"), planId);
    t.setString(QStringLiteral("Spielzeit"), spielzeit);
    t.setInt(QStringLiteral("StammNr"), lfdNr);
    t.setInt(QStringLiteral("VereinStamm"), s.vereinStamm);
    t.setInt(QStringLiteral("VereinStaff"), s.vereinStaff);
    t.setString(QStringLiteral("Passnummer"), s.pass);
    t.setString(QStringLiteral("Name"), s.name);
    t.setString(QStringLiteral("Vorname"), s.vorname);
    if (s.geb.isValid()) t.setDate(QStringLiteral("GebDat"), s.geb);
    if (s.berFreund.isValid()) t.setDate(QStringLiteral("SpielBerFreund"), s.berFreund);
    if (s.berPflicht.isValid()) t.setDate(QStringLiteral("SpielBerPflicht"), s.berPflicht);
    // A new player starts with all counters at 0 instead of fields without a value.
    for (const char* f :
         {"WarGesperrt", "NochGesperrt", "Einsaetze", "Tore", "Gelb", "GelbRot", "Rot", "Zeit", "Note"})
        t.setInt(QString::fromLatin1(f), 0);
    t.setBool(QStringLiteral("Aktiv"), s.aktiv);
    t.post();
    t.close();
}

// Removes one row from the plan and leaves the master record alone. If the player is entered
// twice, with LfdNr 4 and 9, only 4 is deleted. Returns false when no row matches.
bool SpielerLoeschen(int planId, int staffNr, int stammNr) {
    db::Query q(
        {stSpieler()},
        QStringLiteral("SELECT LfdNr FROM StSpieler WHERE StammNr = ? AND PlanID = ? AND VereinStaff = ? "
                       "ORDER BY LfdNr LIMIT 1"),
        {stammNr, planId, staffNr});
    q.open();
    if (q.eof()) return false;
    // LfdNr alone is the condition, so the DELETE hits just the row found above.
    return db::execSql({stSpieler()}, QStringLiteral("DELETE FROM StSpieler WHERE LfdNr = ?"),
                       {q.asInt(QStringLiteral("LfdNr"))}) > 0;
}

void MeldelisteDrucken(const ui::Asker& fragen, const QString& verein, const QString& spielzeit, const QString& staffel, int planId,
                       int staffNr, QObject* owner) {
    ui::Hourglass busy;
    report::Report r(owner);
    // If the report cannot be opened, nothing is set up or printed.
    if (!druck::Oeffnen(fragen, r, QStringLiteral("ZT6_MeldeListe.RPT"), QStringLiteral("Spielermeldeliste"))) return;
    r.setPrintSetupButton(false); // this preview has none
    r.discardSavedData();
    // Points the report's first table to the current plan folder before execute runs it.
    r.table(0).setPath(SpielplanVerz);
    r.table(0).setName(QStringLiteral("StSpieler.DB"));
    r.setFormulaText(QStringLiteral("Titel"), verein + QLatin1Char(' ') + spielzeit);
    r.setFormulaText(QStringLiteral("Staffel"), staffel);
    r.setFormulaNumber(QStringLiteral("PlanID"), planId);
    r.setFormulaNumber(QStringLiteral("VStaff"), staffNr);
    r.execute();
}

void EinsatzTempLoeschen() {
    // Checks for the table first, so a call without one does nothing.
    if (db::tableExists(TempVerz, QStringLiteral("EinsatzTemp.DB")))
        db::deleteTable(TempVerz, QStringLiteral("EinsatzTemp.DB"));
}

} // namespace meldeliste
