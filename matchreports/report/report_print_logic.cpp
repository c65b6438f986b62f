/*
 * Prints a match report by copying one match's stored rows into four scratch tables and running a
 * report template over them. SpielberichtDrucken opens the template first, lets
 * druckTabellenFuellen create and fill the tables, then points the main report at the players and
 * three subreports at goals, substitutions and text. Header texts do not go through a table; they
 * are set as formulas. Once the template is open, a guard object empties the tables on every way
 * out. The blank form needs none of this: it is only opened and run.
 */
#include "matchreports/report/report_print_logic.h"

#include "core/competition/game_row.h"
#include "core/globals.h"
#include "core/print_open.h"
#include "matchreports/report/goals_logic.h"
#include "matchreports/report/lineup_logic.h"
#include "platform/db/new_rows.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "platform/db/table_files.h"
#include "platform/report/report.h"
#include "platform/text/file_names.h"
#include "platform/ui/cursor.h"
#include "platform/ui/prompt.h"

#include <QLocale>

namespace bericht {
namespace {

using FT = db::FieldType;

// SpielberichtDrucken names these tables again with ".DB" appended, and the window's
// scratchLoeschen lists them once more, so a renamed table has to change in all three places.
const QString kSpiel = QStringLiteral("TempSpiel");
const QString kTore = QStringLiteral("TempTore");
const QString kEinAus = QStringLiteral("TempEinAus");
const QString kText = QStringLiteral("TempText");
// The club label as shown: three blanks before a club name of up to 30 characters. At 30 the
// last three letters of a long name were lost, and two clubs could print as one.
constexpr int kVereinLaenge = 33;
// A player's display name: a name of 30, ", " and a first name of 20.
constexpr int kNamenLaenge = 52;

// One row per line-up row. druckTabellenFuellen sets the values by these field names, so a name
// changed here must change there too. HA is 0 for the home club and 1 for the away club.
db::TableDef spielDef() {
    return {kSpiel,
            {{QStringLiteral("Name"), FT::String, kNamenLaenge},
             {QStringLiteral("Vorname"), FT::String, 30},
             {QStringLiteral("RueckenNr"), FT::Smallint, 0},
             {QStringLiteral("Einsatz"), FT::Boolean, 0},
             {QStringLiteral("Tore"), FT::Smallint, 0},
             {QStringLiteral("SpFhr"), FT::Boolean, 0},
             {QStringLiteral("gelb"), FT::Boolean, 0},
             {QStringLiteral("gr"), FT::Boolean, 0},
             {QStringLiteral("rot"), FT::Boolean, 0},
             {QStringLiteral("Zeit"), FT::Boolean, 0},
             {QStringLiteral("eingew"), FT::Boolean, 0},
             {QStringLiteral("ausgew"), FT::Boolean, 0},
             {QStringLiteral("Verletzt"), FT::Boolean, 0},
             {QStringLiteral("MinGesp"), FT::Smallint, 0},
             {QStringLiteral("Verein"), FT::String, kVereinLaenge},
             {QStringLiteral("HA"), FT::Smallint, 0}},
            {}};
}

// TorH and TorA have no source column: they hold the running score after the goal, counted while
// the rows are copied.
db::TableDef toreDef() {
    return {kTore,
            {{QStringLiteral("Spieler"), FT::String, kNamenLaenge},
             {QStringLiteral("TMinute"), FT::Smallint, 0},
             {QStringLiteral("TorNr"), FT::Smallint, 0},
             {QStringLiteral("TorH"), FT::Smallint, 0},
             {QStringLiteral("TorA"), FT::Smallint, 0},
             {QStringLiteral("Torart"), FT::String, 30},
             {QStringLiteral("Eigentor"), FT::Boolean, 0},
             {QStringLiteral("Vorarbeit"), FT::String, kNamenLaenge}},
            {}};
}

// One row per substitution, with both players as finished display names and the club both as label
// and as HA.
db::TableDef einAusDef() {
    return {kEinAus,
            {{QStringLiteral("SpielerAus"), FT::String, kNamenLaenge},
             {QStringLiteral("SpielerEin"), FT::String, kNamenLaenge},
             {QStringLiteral("AMinute"), FT::Smallint, 0},
             {QStringLiteral("Verein"), FT::String, kVereinLaenge},
             {QStringLiteral("HA"), FT::Smallint, 0}},
            {}};
}

// A single memo field; the table gets one row per print, even when the match has no text.
db::TableDef textDef() {
    return {kText, {{QStringLiteral("BText"), FT::Memo, 1}}, {}};
}

// "Sa., 15. 8. 2026": the short day name and the date without leading zeros.
QString datumText(const QDate& d) {
    // The locale is fixed to German so that the day name does not follow the language of the
    // computer.
    const QLocale de(QLocale::German, QLocale::Germany);
    QString tag = de.standaloneDayName(d.dayOfWeek(), QLocale::ShortFormat);
    // Locale data may deliver the short name with or without a dot. Removing it first leaves one
    // dot in both cases: "Sa." and "Sa" both become "Sa., 15. 8. 2026".
    if (tag.endsWith(QLatin1Char('.'))) tag.chop(1);
    return tag + QStringLiteral("., ") + de.toString(d, QStringLiteral("d. M. yyyy"));
}

// Runs the report and empties the scratch tables however it ends.
struct Leeren {
    ~Leeren() { druckTabellenLeeren(); }
};

// Message and box title for a template that cannot be found. The file name is shown in capitals:
// "ZT6_SpBericht.RPT" appears as "ZT6_SPBERICHT.RPT".
druck::Fehlt fehlt(const QString& vorlage, const QString& caption) {
    return {QStringLiteral("Die Berichtdatei %1 wurde nicht gefunden !").arg(vorlage.toUpper()), caption};
}

} // namespace

// Works in four blocks, each reading one source table of the match and creating one scratch table;
// the last also fills the texts that are returned. Rows are collected in memory first, so a
// scratch table is created only after its source has been read to the end. One name table serves
// the first three blocks, so a player who is in the line-up and also scores is looked up once.
DruckDaten druckTabellenFuellen(const BerichtKontext& k) {
    DruckDaten d;
    NamenTabelle namen(k);
    const QVector<TorartEintrag> arten = torartenLesen();
    // Bound to the two placeholders of each query below, so PlanID has to come before SpielNr in
    // every WHERE clause.
    const QVariantList spiel{k.planId, k.spiel.SpielNr};

    {
        db::Query q(
            {{SpielplanVerz, QStringLiteral("Bericht")}},
            QStringLiteral(
                "SELECT * FROM Bericht WHERE (PlanID = ?) AND (SpielNr = ?) ORDER BY BerichtLfdNr, LfdNr"),
            spiel);
        q.open();
        db::NewRows t;
        for (; !q.eof(); q.next()) {
            // One decision feeds both the club label and HA, so the two cannot contradict each
            // other within a row.
            const bool heim =
                k.heimVerein(q.asInt(QStringLiteral("VereinStamm")), q.asInt(QStringLiteral("VereinStaff")));
            t.append();
            t.setString(QStringLiteral("Name"),
                        namen.SpielerAnzeigeName(q.asInt(QStringLiteral("SpielerNr")), true));
            t.setBool(QStringLiteral("Einsatz"), q.asBool(QStringLiteral("Eingesetzt")));
            t.setInt(QStringLiteral("RueckenNr"), q.asInt(QStringLiteral("Rueckennummer")));
            t.setInt(QStringLiteral("Tore"), q.asInt(QStringLiteral("Tore")));
            t.setBool(QStringLiteral("SpFhr"), q.asBool(QStringLiteral("SpielFuehrer")));
            t.setBool(QStringLiteral("gelb"), q.asBool(QStringLiteral("Gelb")));
            t.setBool(QStringLiteral("gr"), q.asBool(QStringLiteral("GelbRot")));
            t.setBool(QStringLiteral("rot"), q.asBool(QStringLiteral("Rot")));
            t.setBool(QStringLiteral("Zeit"), q.asBool(QStringLiteral("Zeit")));
            t.setBool(QStringLiteral("eingew"), q.asBool(QStringLiteral("Eingewechselt")));
            t.setBool(QStringLiteral("ausgew"), q.asBool(QStringLiteral("Ausgewechselt")));
            const int verletzt = q.asInt(QStringLiteral("MinVerletzt"));
            // A minute above 0 counts as injured, and so does the marker for an unknown minute.
            // Minute 37 gives true, a stored 0 gives false.
            t.setBool(QStringLiteral("Verletzt"), verletzt > 0 || verletzt == kMinuteUnbekannt);
            t.setInt(QStringLiteral("MinGesp"), q.asInt(QStringLiteral("MinutenGespielt")));
            t.setString(QStringLiteral("Verein"), heim ? k.v1Text : k.v2Text);
            t.setInt(QStringLiteral("HA"), heim ? 0 : 1);
            // Counts every line-up row, including players who were not fielded.
            // SpielberichtDrucken takes 0 as "no report".
            ++d.Spieler;
        }
        // The rows go in with their table: one transaction, one statement.
        db::createTable(TempVerz, spielDef(), t.rows());
    }
    {
        // The order by TorNr matters beyond the printout: the score is counted along in the loop
        // and would come out wrong in another order.
        db::Query q(
            {{SpielplanVerz, QStringLiteral("Torschuetzen")}},
            QStringLiteral(
                "SELECT * FROM Torschuetzen WHERE (PlanID = ?) AND (SpielNr = ?) ORDER BY TorNr, LfdNr"),
            spiel);
        q.open();
        db::NewRows t;
        // Running score, raised before the row is written, so each row shows the score after its
        // goal. A home goal, an away goal and then an own goal by a home player give 1:0, 1:1 and
        // 1:2.
        int h = 0, a = 0;
        for (; !q.eof(); q.next()) {
            const bool eigentor = q.asBool(QStringLiteral("Eigentor"));
            // An own goal counts for the other club.
            if (q.asBool(QStringLiteral("Heim")) != eigentor)
                ++h;
            else
                ++a;
            t.append();
            t.setString(QStringLiteral("Spieler"),
                        namen.SpielerAnzeigeName(q.asInt(QStringLiteral("SpielerStamm")), true));
            t.setInt(QStringLiteral("TMinute"), q.asInt(QStringLiteral("Minute")));
            t.setInt(QStringLiteral("TorNr"), q.asInt(QStringLiteral("TorNr")));
            t.setInt(QStringLiteral("TorH"), h);
            t.setInt(QStringLiteral("TorA"), a);
            // The source holds only a number for the kind of goal; its text comes from the list
            // read once at the start.
            t.setString(QStringLiteral("Torart"), torartText(arten, q.asInt(QStringLiteral("Torart"))));
            t.setBool(QStringLiteral("Eigentor"), eigentor);
            // No assist stays empty, as in the goal grid and the report text: "unbekannt" there
            // would claim an assist nobody gave.
            const int vorarbeit = q.asInt(QStringLiteral("Vorarbeit"));
            t.setString(QStringLiteral("Vorarbeit"),
                        vorarbeit != 0 ? namen.SpielerAnzeigeName(vorarbeit, true) : QString());
        }
        // The rows go in with their table: one transaction, one statement.
        db::createTable(TempVerz, toreDef(), t.rows());
    }
    {
        // In order of time; LfdNr settles the order of substitutions made in the same minute.
        db::Query q(
            {{SpielplanVerz, QStringLiteral("Auswechslungen")}},
            QStringLiteral(
                "SELECT * FROM Auswechslungen WHERE (PlanID = ?) AND (SpielNr = ?) ORDER BY Minute, LfdNr"),
            spiel);
        q.open();
        db::NewRows t;
        for (; !q.eof(); q.next()) {
            const bool heim =
                k.heimVerein(q.asInt(QStringLiteral("VereinStamm")), q.asInt(QStringLiteral("VereinStaff")));
            t.append();
            t.setString(QStringLiteral("SpielerEin"),
                        namen.SpielerAnzeigeName(q.asInt(QStringLiteral("SpStammEin")), true));
            t.setString(QStringLiteral("SpielerAus"),
                        namen.SpielerAnzeigeName(q.asInt(QStringLiteral("SpStammAus")), true));
            t.setInt(QStringLiteral("AMinute"), q.asInt(QStringLiteral("Minute")));
            t.setString(QStringLiteral("Verein"), heim ? k.v1Text : k.v2Text);
            t.setInt(QStringLiteral("HA"), heim ? 0 : 1);
        }
        // The rows go in with their table: one transaction, one statement.
        db::createTable(TempVerz, einAusDef(), t.rows());
    }
    {
        // The match row supplies the text table and also the result, date and attendance that the
        // print takes as formulas.
        db::Query q({{SpielplanVerz, QStringLiteral("Spielplan")}},
                    QStringLiteral(
                        "SELECT DatumAngesetzt, Zeit, Zuschauer, ToreV1, ToreV2, ToreHzV1, ToreHzV2, BText "
                        "FROM Spielplan WHERE (PlanID = ?) AND (SpielNr = ?)"),
                    spiel);
        q.open();
        db::NewRows t;
        t.append();
        t.setString(QStringLiteral("BText"), q.asString(QStringLiteral("BText")));
        // The rows go in with their table: one transaction, one statement.
        db::createTable(TempVerz, textDef(), t.rows());
        // The final score comes from the match held in the context, the half-time score from the
        // row just read.
        d.Ergebnis = k.spiel.ergebnisText();
        const Spielstand halbzeit = Spielstand::halbzeitLesen(q);
        // A negative value means that no half-time score is stored. The test includes 0 because a
        // half-time score of 0 : 0 is a real one and has to be printed.
        if (halbzeit.ToreV1 >= 0)
            d.Ergebnis += QStringLiteral("   ( %1 : %2 )").arg(halbzeit.ToreV1).arg(halbzeit.ToreV2);
        // The time hangs on the date: without a date the kick-off time is left out as well and
        // Datum stays empty.
        if (q.asDouble(QStringLiteral("DatumAngesetzt")) > 0) {
            d.Datum = datumText(q.asDate(QStringLiteral("DatumAngesetzt")));
            if (!q.asString(QStringLiteral("Zeit")).isEmpty())
                d.Datum += QStringLiteral(", ") + q.asString(QStringLiteral("Zeit")) + QStringLiteral(" Uhr");
        }
        if (q.asInt(QStringLiteral("Zuschauer")) > 0)
            d.Zuschauer = QString::number(q.asInt(QStringLiteral("Zuschauer")));
    }
    return d;
}

// Removes the rows but keeps the tables. The check for existence is needed because filling can
// break off before all four have been created. The table name is inserted as text since SQL takes
// no placeholder for it; only the constants above are used.
void druckTabellenLeeren() {
    for (const QString& t : {kSpiel, kTore, kEinAus, kText})
        if (db::tableExists(TempVerz, t))
            db::execSql({{TempVerz, t}}, QStringLiteral("DELETE FROM %1").arg(t));
}

// The order counts: template, guard, filling, table locations, formulas, run. A missing template
// ends the print before any scratch table is touched.
void SpielberichtDrucken(const ui::Asker& fragen, const BerichtKontext& k, const DruckKopf& kopf,
                         QObject* owner) {
    const QString caption = QStringLiteral("Spielbericht drucken");
    report::Report r(owner);
    if (!druck::Oeffnen(fragen, r, kSpielberichtVorlage, QStringLiteral("Spielberichte"),
                        fehlt(kSpielberichtVorlage, caption)))
        return;
    // Has to exist before the filling starts, so that a failure halfway and the early return for a
    // match without players also empty the tables.
    Leeren leeren;
    DruckDaten d;
    {
        ui::Hourglass busy;
        d = druckTabellenFuellen(k);
    }
    // Only line-up rows decide. A match with goals or substitutions but no line-up row is reported
    // as having no data.
    if (d.Spieler == 0) {
        ui::ask(fragen, QStringLiteral("Für dieses Spiel wurden keine Spielberichtsdaten erfasst !"), caption,
                ui::Icon::Warning, ui::Ok);
        return;
    }
    // The preview is modal and waits for the user, so the hourglass covers the filling only.
    r.discardSavedData();
    // The position in this list is the subreport number less one: 1 goals, 2 substitutions, 3
    // text. It has to match the order of the subreports in the template.
    const QString unter[] = {QStringLiteral("TempTore.DB"), QStringLiteral("TempEinAus.DB"),
                             QStringLiteral("TempText.DB")};
    for (int i = 0; i < 3; ++i) {
        // The table calls that follow work on the report selected last, so the selection comes
        // first in each round.
        r.selectSubreport(i + 1);
        r.table(0).setPath(TempVerz);
        r.table(0).setName(unter[i]);
        r.discardSavedData();
    }
    // Back to the main report before its table and the formulas are set; otherwise the settings
    // would go to the text subreport.
    r.selectMainReport();
    r.table(0).setPath(TempVerz);
    r.table(0).setName(QStringLiteral("TempSpiel.DB"));
    r.setFormulaText(QStringLiteral("Spielart"), QString(k.plan.PlanTyp));
    // The club labels begin with three blanks for the window. The formulas take the bare names,
    // while the scratch tables keep the blanks.
    r.setFormulaText(QStringLiteral("Verein1"), k.v1Text.trimmed());
    r.setFormulaText(QStringLiteral("Verein2"), k.v2Text.trimmed());
    // Other matches belong to no competition with a season, so their kind of match stands in place
    // of "name, season".
    r.setFormulaText(QStringLiteral("Staffel"),
                     k.sonstige() ? kopf.Spielart.trimmed()
                                  : k.plan.Bezeichnung + QStringLiteral(", ") + k.plan.Spielzeit);
    // The window's date label only decides whether a date is printed; the text itself is the
    // longer form with day name and time.
    r.setFormulaText(QStringLiteral("SpDatum"), kopf.Datum.isEmpty() ? QString() : d.Datum);
    r.setFormulaText(QStringLiteral("Ergeb"), d.Ergebnis);
    r.setFormulaText(QStringLiteral("SpZusch"), d.Zuschauer);
    r.setFormulaText(QStringLiteral("Schiri"), kopf.Schiri);
    r.setFormulaText(QStringLiteral("Platz"), kopf.Platz);
    r.execute();
}

// Needs no match and no scratch tables, so there is neither a context nor a guard here.
void LeerformularDrucken(const ui::Asker& fragen, QObject* owner) {
    report::Report r(owner);
    if (!druck::Oeffnen(fragen, r, kLeerformularVorlage, QStringLiteral("Spielbericht - Leerformular"),
                        fehlt(kLeerformularVorlage, QStringLiteral("Leerformular drucken"))))
        return;
    r.execute();
}

} // namespace bericht
