/*
 * Reads league standings for one match day from Tabellen and prepares them for display or for a
 * landscape print. Each row there holds three groups of counters whose field names start with G, H
 * or A, and the view picks the group through praefix. TabelleLesen returns finished lines with
 * texts, colours and arrows. Querformat opens the report, has TempTabFuellen write the ranked rows
 * to TempTab.DB and runs the report on it. Both take their Regeln from the caller, which
 * RegelnLesen can read from the plan.
 */
#include "results/views/standings_logic.h"

#include "core/competition/ranking.h"
#include "core/globals.h"
#include "core/print_open.h"
#include "platform/db/new_rows.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "platform/db/table_files.h"
#include "platform/report/report.h"
#include "platform/text/file_names.h"
#include "platform/ui/cursor.h"
#include "platform/ui/prompt.h"

#include <QLocale>

namespace tabelle {
namespace {

const QString kTempTab = QStringLiteral("TempTab.DB");
const QString kVorlage = QStringLiteral("ZT6_TabGHA.RPT");

db::TableRef tabellen() {
    return {SpielplanVerz, QStringLiteral("Tabellen")};
}
db::TableRef stVereine() {
    return {SpielplanVerz, QStringLiteral("StVereine")};
}

// The enum value is itself the character code of the prefix, so the values of Ansicht are tied to
// the field names in Tabellen and must not be renumbered.
QString praefix(Ansicht a) {
    return QString(QChar::fromLatin1(char(a)));
}

// Uses staffNr directly as the index into AktVereinListe. Entry 0 is never returned, and a number
// outside the list gives nullptr, which callers must check.
const Vereine* verein(int staffNr) {
    if (staffNr < 1 || staffNr >= AktVereinListe.size()) return nullptr;
    return &AktVereinListe[staffNr];
}

// The positions of q's rows ranked by the counters of group p; a complete tie keeps q's order.
// Clubs outside the competition (field RangAK) come last.
QVector<int> rangfolge(db::Query& q, const QString& p, const Regeln& r) {
    // One entry per row in query order, so an index into this list is also a position for
    // q.moveTo. The query must supply RangAK besides the counters.
    QVector<Rangzeile> zeilen;
    for (q.first(); !q.eof(); q.next()) {
        auto n = [&](const char* name) { return q.asInt(p + QLatin1String(name)); };
        zeilen.append({q.asBool(QStringLiteral("RangAK")), n("Plus"), n("Minus"), n("Tore"), n("Gegen")});
    }
    return Rangfolge(zeilen, {!r.dreipunkte, r.differenz});
}

// Fills the counter columns of a line from group p of the current row.
void zaehlerSetzen(Zeile& z, const db::Query& q, const QString& p, const Regeln& r) {
    // Puts the group prefix before the counter name, so p = "H" and "Tore" read the field HTore.
    auto n = [&](const char* name) { return q.asInt(p + QLatin1String(name)); };
    z.spiele = QString::number(n("Spiele"));
    z.gew = QString::number(n("Gew"));
    z.unent = QString::number(n("Unent"));
    z.verl = QString::number(n("Verl"));
    z.tore = QString::number(n("Tore")) + QStringLiteral(" :");
    z.gegen = QString::number(n("Gegen"));
    // With the goal difference rule 30 goals to 22 show as 8; otherwise the stored quotient is
    // shown with two decimals.
    z.diff = r.differenz ? QString::number(n("Tore") - n("Gegen"))
                         : QuotientText(q.asDouble(p + QStringLiteral("Torquotient")));
    // Under the three-point rule one number is enough and z.minus stays unset. Otherwise plus and
    // minus points fill two columns, such as "24 :" and "12".
    if (r.dreipunkte) {
        z.punkte = QString::number(n("Plus"));
    } else {
        z.punkte = QString::number(n("Plus")) + QStringLiteral(" :");
        z.minus = QString::number(n("Minus"));
    }
}

} // namespace

Regeln RegelnLesen(int planId) {
    db::Query q({{SpielplanVerz, QStringLiteral("PlanID")}},
                QStringLiteral("SELECT Dreipunkte, TorDifferenz FROM PlanID WHERE IDNr = ?"), {planId});
    q.open();
    // An unknown plan counts as having neither rule: plus and minus points, and goal quotient.
    if (q.eof()) return {false, false};
    return {q.asBool(QStringLiteral("Dreipunkte")), q.asBool(QStringLiteral("TorDifferenz"))};
}

QString QuotientText(double q) {
    // Written as a negated range test so that NaN, which fails every comparison, also gives an
    // empty text. Values of 1000 and more are left blank too.
    if (!(q > -1000 && q < 1000)) return QString();
    return QLocale(QLocale::German, QLocale::Germany).toString(q, 'f', 2);
}

// Later tests override earlier ones, so their order matters. With 18 clubs, 2 AktAufsteiger, 1
// AktRelegation, 3 AktAbsteiger and 1 AktRelegationAbstieg, places 1 and 2 get HTMLAufsteigerHG, 3
// HTMLRelegationHG, 15 HTMLRelegationAbHG and 16 to 18 HTMLAbsteigerHG. The own club's colour wins
// over all of them.
ui::TColor GesamtFarbe(int i, int stammNr, bool farben) {
    ui::TColor c = kGrund;
    if (!farben) return c;
    if (i <= AktAufsteiger + AktRelegation) c = HTMLRelegationHG;
    if (i <= AktAufsteiger) c = HTMLAufsteigerHG;
    if (i > AktVereine - AktAbsteiger) c = HTMLAbsteigerHG;
    if (AktVereine - AktAbsteiger - AktRelegationAbstieg < i && i <= AktVereine - AktAbsteiger)
        c = HTMLRelegationAbHG;
    if (stammNr == StandardEigenerVerein) c = HTMLEigenerHG;
    return c;
}

Anzeige TabelleLesen(Ansicht ansicht, int tag, const Regeln& regeln, bool farben) {
    Anzeige out;
    const QString p = praefix(ansicht);
    const bool gesamt = ansicht == Ansicht::Gesamt;
    QString sql;
    if (gesamt) {
        // The stored order is the order of place.
        sql = QStringLiteral(
            "SELECT t.* FROM Tabellen t WHERE t.PlanID = ? AND t.Spieltag = ? ORDER BY t.LfdNr");
    } else {
        // The home and away views have no stored order, so they are ranked by rangfolge. The join
        // supplies RangAK for that, with a missing AusserKon read as 0.
        sql =
            QStringLiteral("SELECT t.*, COALESCE(s.AusserKon, 0) AS RangAK FROM Tabellen t JOIN StVereine s "
                           "ON s.PlanID = t.PlanID AND s.StaffNr = t.Verein WHERE t.PlanID = ? AND "
                           "t.Spieltag = ? ORDER BY t.LfdNr");
    }
    db::Query q(gesamt ? QList<db::TableRef>{tabellen()} : QList<db::TableRef>{tabellen(), stVereine()}, sql,
                {AktPlanID, tag});
    q.open();
    // A first row with club number 0 marks a match day without a table. A query without rows does
    // not set this flag and just returns no lines.
    if (gesamt && !q.eof() && q.asInt(QStringLiteral("Verein")) == 0) {
        out.keineTabellen = true;
        return out;
    }
    QVector<int> folge;
    if (gesamt)
        for (int i = 0; i < q.recordCount(); ++i)
            folge.append(i);
    else
        folge = rangfolge(q, p, regeln);
    for (int pos : folge) {
        q.moveTo(pos);
        const int nr = q.asInt(QStringLiteral("Verein"));
        if (nr <= 0) continue;
        // The place counts the lines already accepted, so rows skipped above leave no gap in the
        // numbering.
        const int i = int(out.zeilen.size()) + 1;
        const Vereine* v = verein(nr);
        Zeile z;
        z.verein = nr;
        // A club missing from AktVereinListe still gets its line, with an empty name and 0 as its
        // StammNr.
        z.name = v ? v->Name : QString();
        const int stamm = v ? v->StammNr : 0;
        zaehlerSetzen(z, q, p, regeln);
        if (gesamt) {
            const int vor = q.asInt(QStringLiteral("PlatzVor"));
            z.platz = QString::number(i) + QStringLiteral(".    (");
            z.platzVor = QString::number(vor) + QStringLiteral(".)");
            z.farbe = GesamtFarbe(i, stamm, farben);
            // Smaller numbers are better places: from 3 to 5 gives Runter, from 5 to 3 Hoch. Match
            // day 1 has no earlier place to compare with, so its arrow is not set.
            if (tag != 1) z.pfeil = vor < i ? Pfeil::Runter : i < vor ? Pfeil::Hoch : Pfeil::Kein;
        } else {
            z.platz = QString::number(i) + QLatin1Char('.');
            z.farbe = farben && stamm == StandardEigenerVerein ? ui::TColor(HTMLEigenerHG) : kGrund;
        }
        out.zeilen.append(z);
    }
    return out;
}

void TempTabLoeschen() {
    if (db::tableExists(TempVerz, kTempTab)) db::deleteTable(TempVerz, kTempTab);
}

// Writes the table of LetzterErgSpieltag with all three counter groups, whichever view is asked
// for; kind only decides the order of the rows. Unlike in TabelleLesen, the overall view is ranked
// by its counters here too, and complete ties keep the order of Platz and LfdNr.
void TempTabFuellen(Ansicht kind, const Regeln& regeln) {
    TempTabLoeschen();
    using FT = db::FieldType;
    static const char* const zaehler[] = {"Spiele", "Gew",  "Unent", "Verl", "Tore",
                                          "Gegen",  "Diff", "Plus",  "Minus"};
    db::TableDef def;
    def.name = QStringLiteral("TempTab");
    def.fields.append({QStringLiteral("VName"), FT::String, 30});
    // Gives 27 counter fields, from GSpiele to AMinus. The loop that fills the rows builds the
    // names in the same way, so both must change together.
    for (const char* g : {"G", "H", "A"})
        for (const char* f : zaehler)
            def.fields.append({QLatin1String(g) + QLatin1String(f), FT::Smallint, 0});
    for (const char* q : {"GQuot", "HQuot", "AQuot"})
        def.fields.append({QLatin1String(q), FT::Float, 0});
    db::Query q(
        {tabellen(), stVereine()},
        QStringLiteral("SELECT t.*, s.Name AS VName, COALESCE(s.AusserKon, 0) AS RangAK FROM Tabellen t "
                       "JOIN StVereine s ON s.PlanID = t.PlanID AND s.StaffNr = t.Verein WHERE "
                       "t.PlanID = ? AND t.Spieltag = ? ORDER BY t.Platz, t.LfdNr"),
        {AktPlanID, LetzterErgSpieltag});
    q.open();
    db::NewRows t;
    for (int pos : rangfolge(q, praefix(kind), regeln)) {
        q.moveTo(pos);
        t.append();
        t.setString(QStringLiteral("VName"), q.asString(QStringLiteral("VName")));
        for (const char* g : {"G", "H", "A"}) {
            const QString p = QLatin1String(g);
            for (const char* f : zaehler) {
                const QString name = p + QLatin1String(f);
                // Diff is worked out from Tore and Gegen of the same group; the other counters are
                // copied under their own names.
                if (qstrcmp(f, "Diff") == 0)
                    t.setInt(name,
                             q.asInt(p + QStringLiteral("Tore")) - q.asInt(p + QStringLiteral("Gegen")));
                else
                    t.setInt(name, q.asInt(name));
            }
            t.setDouble(p + QStringLiteral("Quot"), q.asDouble(p + QStringLiteral("Torquotient")));
        }
    }
    // The rows go in with their table: one transaction, one statement.
    db::createTable(TempVerz, def, t.rows());
}

bool Querformat(const ui::Asker& fragen, Ansicht kind, const Regeln& regeln, QObject* owner) {
    report::Report r(owner);
    // Opened before the temporary table is written, so a missing template ends the print with
    // TempTab.DB untouched.
    if (!druck::Oeffnen(
            fragen, r, kVorlage, QStringLiteral("Abtuelle Tabelle"),
            {QStringLiteral("Die Druckdatei ' ZT6_TabGHA.RPT ' wurde nicht gefunden !"), QString()}))
        return false;
    r.setPrintSetupButton(false); // this preview has none
    TempTabFuellen(kind, regeln);
    ui::Hourglass busy;
    // The template's first table is redirected to the file just written, which must happen before
    // execute.
    r.table(0).setPath(TempVerz);
    r.table(0).setName(kTempTab);
    // Hands the view's letter and both rules to the template as formulas, the rules as 1 or 0.
    r.setFormulaText(QStringLiteral("Kenn"), praefix(kind));
    r.setFormulaNumber(QStringLiteral("Diff"), regeln.differenz ? 1 : 0);
    r.setFormulaNumber(QStringLiteral("DreiPkt"), regeln.dreipunkte ? 1 : 0);
    r.setFormulaText(QStringLiteral("Staffelname"), AktStaffelname);
    r.execute();
    return true;
}

} // namespace tabelle
