/*
 * Opens the master-data tables for an editor and checks what the user enters for duplicates.
 * Construction first deletes unused nameless rows, then opens the tables, so that these start
 * without them. The checks do not search the open tables: they send SQL of their own to the files
 * and use the state of the open table, Edit or Insert, to tell a new row from a changed one. Some
 * checks can refuse the store, others show a hint and let it pass. The players overview is copied
 * into a plain list, independent of the query that filled it.
 */
#include "core/masterdata/data_module.h"

#include "core/globals.h"
#include "platform/db/table_files.h"
#include "platform/ui/prompt.h"

#include <QLineEdit>

// Set back to 1 by each construction of the module, so a page chosen earlier does not carry over.
int StammSeite = 1;

namespace {
// The source text is read as UTF-8, which the ß in the messages needs; a Latin-1 conversion would
// turn it into two wrong characters.
const QString S(const char* s) {
    return QString::fromUtf8(s);
}

// True when `table` in `folder` has a row whose `field` is `value`; a missing table refers to
// nothing.
bool verweist(const QString& folder, const QString& table, const QString& field, int value) {
    if (!db::tableExists(folder, table)) return false;
    // A bound parameter can stand for a value but not for a table or column name, so both names go
    // into the text and must come from the code, not from input. One row answers the question,
    // hence LIMIT 1.
    db::Query q({{folder, table}}, QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1").arg(table, field),
                {value});
    q.open();
    return !q.isEmpty();
}

// Returns the keys of the rows whose name is NULL, empty or made of blanks alone, which TRIM
// reduces to an empty text. The list is complete before the caller deletes the first row, so no
// deletion runs while this query is still stepping.
QList<int> namenlose(const QString& table, const QString& key, const QString& nameField) {
    QList<int> r;
    if (!db::tableExists(StammVerz, table)) return r;
    db::Query q(
        {{StammVerz, table}},
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 IS NULL OR TRIM(%3) = ''").arg(key, table, nameField));
    q.open();
    for (q.first(); !q.eof(); q.next())
        r << q.asInt(key);
    return r;
}
} // namespace

TStammDatMod::TStammDatMod(QObject* parent, ui::Asker fragen) : QObject(parent), m_fragen(std::move(fragen)) {
    setObjectName(QStringLiteral("StammDatMod"));
    StammSeite = 1;
    // Has to come before the tables are opened: it deletes with SQL of its own, and a table opened
    // earlier could still show the removed rows.
    NamenloseEntfernen();
    TVereine = new db::Table(StammVerz, QStringLiteral("Vereine"), this);
    TSpieler = new db::Table(StammVerz, QStringLiteral("Spieler"), this);
    TSchiri = new db::Table(StammVerz, QStringLiteral("Schiri"), this);
    TPlatz = new db::Table(StammVerz, QStringLiteral("Platz"), this);
    TVerband = new db::Table(StammVerz, QStringLiteral("Verband"), this);
    TKreis = new db::Table(StammVerz, QStringLiteral("Kreise"), this);
    TAdressen = new db::Table(StammVerz, QStringLiteral("Adressen"), this);
    TAnstoss = new db::Table(StammVerz, QStringLiteral("Anstoss"), this);

    TVereine->setIndex(QStringLiteral("IdxVereinname"));
    // The filter narrows this table alone. The number check queries the file without it, so the
    // number of an inactive club still counts as taken.
    TVereine->setFilter(nurAktiveVereine());
    TVereine->open();
    TVereine->first();
    TSpieler->setIndex(QStringLiteral("IdxPassNummer"));
    TSpieler->open();
    TSchiri->setIndex(QStringLiteral("IdxNameVorname"));
    TSchiri->open();
    TPlatz->setIndex(QStringLiteral("IdxName"));
    TPlatz->open();
    TVerband->setIndex(QStringLiteral("IdxName"));
    TVerband->open();
    TVerband->refresh();
    TKreis->setIndex(QStringLiteral("IdxName"));
    TKreis->open();
    TAdressen->setIndex(QStringLiteral("IdxNameVorname"));
    TAdressen->open();
    TAnstoss->open();
}

TStammDatMod::~TStammDatMod() = default;

QList<db::Filter> TStammDatMod::nurAktiveVereine() {
    return {db::Filter{QStringLiteral("Aktiv"), db::Filter::Eq, true}};
}

// Works key by key and deletes a row after its last possible reference has been ruled out.
// Example: nameless club 7 is named by nameless player 12 alone. Player 12 goes first, the later
// look into Spieler finds nothing for 7, and the club goes too. If StSpieler still holds 12, the
// player stays and keeps club 7 with him.
void TStammDatMod::NamenloseEntfernen() {
    // Players first, so that a club that only nameless players pointed to can go as well.
    for (int nr : namenlose(QStringLiteral("Spieler"), QStringLiteral("LfdNr"), QStringLiteral("Name"))) {
        // Torschuetzen and Auswechslungen each hold a player's number in two columns, so both
        // columns are asked. The chain stops at the first reference found.
        const bool benutzt =
            verweist(SpielplanVerz, QStringLiteral("StSpieler"), QStringLiteral("StammNr"), nr) ||
            verweist(SpielplanVerz, QStringLiteral("Bericht"), QStringLiteral("SpielerNr"), nr) ||
            verweist(SpielplanVerz, QStringLiteral("Torschuetzen"), QStringLiteral("SpielerStamm"), nr) ||
            verweist(SpielplanVerz, QStringLiteral("Torschuetzen"), QStringLiteral("Vorarbeit"), nr) ||
            verweist(SpielplanVerz, QStringLiteral("Auswechslungen"), QStringLiteral("SpStammEin"), nr) ||
            verweist(SpielplanVerz, QStringLiteral("Auswechslungen"), QStringLiteral("SpStammAus"), nr);
        if (!benutzt)
            db::execSql({{StammVerz, QStringLiteral("Spieler")}},
                        QStringLiteral("DELETE FROM Spieler WHERE LfdNr = ?"), {nr});
    }
    for (int nr :
         namenlose(QStringLiteral("Vereine"), QStringLiteral("VLfdNr"), QStringLiteral("VereinName"))) {
        // This list decides whether a club may go. A table that stores club numbers but is not
        // named here would keep pointing to a deleted club, so a new one has to be added.
        const struct {
            const QString& folder;
            const char* table;
            const char* field;
        } refs[] = {{SpielplanVerz, "StVereine", "StammNr"},
                    {SpielplanVerz, "Spielplan", "Verein1Stamm"},
                    {SpielplanVerz, "Spielplan", "Verein2Stamm"},
                    {SpielplanVerz, "Bericht", "VereinStamm"},
                    {SpielplanVerz, "Torschuetzen", "VereinStamm"},
                    {SpielplanVerz, "Auswechslungen", "VereinStamm"},
                    {StammVerz, "Spieler", "Verein"},
                    {StammVerz, "Platz", "PlVerein"},
                    {StammVerz, "Schiri", "SRVerein"},
                    {StammVerz, "Adressen", "AdrVerein"},
                    {StammVerz, "Vereine2", "VNr"}};
        bool benutzt = false;
        // Once a reference is found, the || skips the remaining queries.
        for (const auto& r : refs)
            benutzt = benutzt || verweist(r.folder, S(r.table), S(r.field), nr);
        if (!benutzt)
            db::execSql({{StammVerz, QStringLiteral("Vereine")}},
                        QStringLiteral("DELETE FROM Vereine WHERE VLfdNr = ?"), {nr});
    }
}

// Builds the statement from optional conditions. The values are appended in the order of their
// question marks, which a new condition must keep. Example: club 5, active players, names from "M"
// on adds "Spieler.Verein = ?", "Spieler.Aktiv = 1" and "Spieler.Name >= ?" with the values 5 and
// "M". A club number of 0 or less sets no limit.
void TStammDatMod::QSpielerOeffnen(int vereinNr, bool nurAktive, const QString& abName) {
    QString sql =
        QStringLiteral("SELECT DISTINCT Spieler.LfdNr AS LfdNr, Spieler.Name AS Name, Spieler.Vorname AS "
                       "Vorname, Spieler.Aktiv AS Aktiv, Vereine.VereinName AS Verein FROM Spieler, Vereine "
                       "WHERE Spieler.Verein = Vereine.VLfdNr");
    QVariantList params;
    if (vereinNr > 0) {
        sql += QStringLiteral(" AND Spieler.Verein = ?");
        params << vereinNr;
    }
    if (nurAktive) sql += QStringLiteral(" AND Spieler.Aktiv = 1");
    if (!abName.isEmpty()) {
        sql += QStringLiteral(" AND Spieler.Name >= ?");
        params << abName;
    }
    sql += QStringLiteral(" ORDER BY Spieler.Name, Spieler.Vorname, Vereine.VereinName");
    db::Query q({{StammVerz, QStringLiteral("Spieler")}, {StammVerz, QStringLiteral("Vereine")}}, sql,
                params);
    q.open();
    // Emptied after the query has opened, so an exception from opening it leaves the previous rows
    // in place.
    QSpieler.clear();
    for (q.first(); !q.eof(); q.next())
        QSpieler << SpielerZeile{q.asInt(QStringLiteral("LfdNr")), q.asString(QStringLiteral("Name")),
                                 q.asString(QStringLiteral("Vorname")), q.asString(QStringLiteral("Verein")),
                                 q.asBool(QStringLiteral("Aktiv"))};
}

// The outcome of a conflict depends on the state of the open table. A new row is discarded after
// the message and the result is false. An edited row loses its number and the result is true. In
// another state the conflict passes without a message.
bool TStammDatMod::nummerTest(const NummerTest& t, QLineEdit* box) {
    const QString n = box->text().trimmed();
    if (n.isEmpty()) return true;
    // An edited row conflicts only with other rows holding the number.
    QString sql = QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ?")
                      .arg(t.schluessel, t.nameFeld, t.tabelle, t.nummerFeld);
    QVariantList params{n};
    // Example: the row with key 3 keeps its number 120. Without this condition the query would
    // find row 3 itself and report a conflict.
    if (t.table->state() == db::Table::Edit) {
        sql += QStringLiteral(" AND %1 <> ?").arg(t.schluessel);
        params << t.table->asInt(t.schluessel);
    }
    // Ordered by key, so that among several holders of the number the message names the one with
    // the lowest key.
    db::Query q({{StammVerz, t.tabelle}}, sql + QStringLiteral(" ORDER BY ") + t.schluessel, params);
    q.open();
    if (q.isEmpty()) return true;
    const QString text = t.text + n + S(" wurde bereits erfaßt !") + QStringLiteral(" (") +
                         q.asString(t.nameFeld) + QStringLiteral(")");
    if (t.table->state() == db::Table::Insert) {
        ui::ask(m_fragen, text, t.caption, ui::Icon::Warning, ui::Ok);
        t.table->cancel();
        t.table->first();
        t.table->findNearest({n});
        return false;
    }
    if (t.table->state() == db::Table::Edit) {
        ui::ask(m_fragen, text, t.caption, ui::Icon::Warning, ui::Ok);
        // Box and field are emptied together, because true lets the store go on and the field
        // would otherwise still carry the number.
        box->clear();
        t.table->clearField(t.nummerFeld);
        return true;
    }
    return true;
}

// The values follow the field order of NummerTest: VNr is the number being checked, VLfdNr the key
// that tells rows apart. The message text ends in a blank because the number is appended directly.
bool TStammDatMod::VNrTest(QLineEdit* edVNr) {
    return nummerTest({TVereine, QStringLiteral("Vereine"), QStringLiteral("VNr"), QStringLiteral("VLfdNr"),
                       QStringLiteral("VereinName"), QStringLiteral("Ein Verein mit der Nummer "),
                       QStringLiteral("Stammdaten Vereine")},
                      edVNr);
}

bool TStammDatMod::SRNummerTest(QLineEdit* DBEdit1) {
    return nummerTest({TSchiri, QStringLiteral("Schiri"), QStringLiteral("SRNummer"),
                       QStringLiteral("SRLfdNr"), QStringLiteral("SRName"),
                       QStringLiteral("Ein Schiedsrichter mit der Nummer "),
                       QStringLiteral("Stammdaten Schiedsrichter")},
                      DBEdit1);
}

// Unlike nummerTest, this refuses an edited row as well, and it leaves the box and the record as
// they are.
bool TStammDatMod::KrNummerTest(QLineEdit* edKrNummer) {
    const QString n = edKrNummer->text().trimmed();
    if (n.isEmpty()) return true;
    db::Query q({{StammVerz, QStringLiteral("Kreise")}},
                QStringLiteral("SELECT KrLfdNr FROM Kreise WHERE Nummer = ?"), {n});
    q.open();
    if (q.isEmpty()) return true;
    // The query does not leave out the row being edited, so a district that keeps its own number
    // is recognised here by its key.
    if (TKreis->state() == db::Table::Edit &&
        q.asInt(QStringLiteral("KrLfdNr")) == TKreis->asInt(QStringLiteral("KrLfdNr")))
        return true;
    ui::ask(m_fragen, QStringLiteral("Ein Kreis mit der Nummer ") + n + S(" wurde bereits erfaßt !"),
            QStringLiteral("Stammdaten Kreise"), ui::Icon::Warning, ui::Ok);
    return false;
}

// Tells players apart by surname, not by key. Example: number 4711 is stored for "A". Checking it
// for "A" gives no hint, so an unchanged player passes; checking it for "B" does.
bool TStammDatMod::PassnummerTest(const QString& passnummer, const QString& name) {
    const QString p = passnummer.trimmed();
    if (p.isEmpty()) return true;
    QString sql = QStringLiteral("SELECT Name, Vorname FROM Spieler WHERE Passnummer = ?");
    QVariantList params{p};
    // A comparison with NULL is not true in SQL, so "Name <> ?" also skips holders without a name.
    // For an empty surname the other condition asks for that directly.
    if (name.isEmpty()) {
        sql += QStringLiteral(" AND Name IS NOT NULL");
    } else {
        sql += QStringLiteral(" AND Name <> ?");
        params << name;
    }
    db::Query q({{StammVerz, QStringLiteral("Spieler")}}, sql, params);
    q.open();
    if (q.isEmpty()) return true;
    // Reached when the pass number is already taken. With a free number the method has returned
    // earlier, and a club number of 0 stays as it is.
    if ((TSpieler->state() == db::Table::Edit || TSpieler->state() == db::Table::Insert) &&
        TSpieler->asInt(QStringLiteral("Verein")) == 0)
        TSpieler->setInt(QStringLiteral("Verein"), 1);
    ui::ask(m_fragen,
            S("HINWEIS: Ein Spieler mit der Passnummer ") + p + S(" wurde bereits erfaßt !") +
                QStringLiteral(" (") + q.asString(QStringLiteral("Name")) + QStringLiteral(", ") +
                q.asString(QStringLiteral("Vorname")) + QStringLiteral(")"),
            QStringLiteral("Stammdaten Spieler"), ui::Icon::Warning, ui::Ok);
    return true;
}

bool TStammDatMod::SpielerDoppelTest(const QString& name, const QString& vorname) {
    QString sql = QStringLiteral("SELECT Name, Vorname, Verein FROM Spieler WHERE Name = ?");
    QVariantList params{name};
    // "Vorname = ?" would not match a NULL, so a player without a first name is looked up with IS
    // NULL.
    if (vorname.isEmpty()) {
        sql += QStringLiteral(" AND Vorname IS NULL");
    } else {
        sql += QStringLiteral(" AND Vorname = ?");
        params << vorname;
    }
    // The row being edited is no duplicate of itself.
    if (TSpieler->state() == db::Table::Edit) {
        sql += QStringLiteral(" AND LfdNr <> ?");
        params << TSpieler->asInt(QStringLiteral("LfdNr"));
    }
    // With several players of the same name, the one with the lowest LfdNr supplies the club shown
    // in the hint.
    db::Query q({{StammVerz, QStringLiteral("Spieler")}},
                sql + QStringLiteral(" ORDER BY Name, Vorname, LfdNr"), params);
    q.open();
    if (q.isEmpty()) return true;
    QString text = name + QStringLiteral(", ") + vorname;
    db::Query v({{StammVerz, QStringLiteral("Vereine")}},
                QStringLiteral("SELECT VereinName FROM Vereine WHERE VLfdNr = ?"),
                {q.asInt(QStringLiteral("Verein"))});
    v.open();
    // When no club has the player's number, the hint ends after the first name.
    if (!v.isEmpty()) text += QStringLiteral(", ") + v.asString(QStringLiteral("VereinName"));
    ui::ask(m_fragen,
            QStringLiteral("HINWEIS: Ein Spieler mit dem Namen\n\n") + text + QStringLiteral("\n\n") +
                S("ist in den Stammdaten bereits vorhanden !"),
            QStringLiteral("Spieler vorhanden ?"), ui::Icon::Warning, ui::Ok);
    return true;
}
