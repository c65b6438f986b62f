// Every record selection and formula expression that the prints hand to the engine: each must
// parse, and select (or give) what the print means.
#include "fake_context.h"
#include "tests/support/test_main.h"

#include "platform/report/template.h"

using report::Formula;
using report::Value;

Q_DECLARE_METATYPE(QVariantMap)

class TestSelection : public QObject {
    Q_OBJECT
private slots:
    // Pairs a selection text with one record and the verdict expected for it. The record maps
    // "Table.Field" to a value, and a field left out of the map counts as NULL. Where a row
    // expects false, the record usually misses in a single condition, so that a failure points at
    // the part that went wrong.
    void selections_data() {
        QTest::addColumn<QString>("selection");
        QTest::addColumn<QVariantMap>("row");
        QTest::addColumn<bool>("selected");
        const QString none; // a NULL field
        // One map carries club and player fields together, so it serves both kinds of print. This
        // one is club 7, the next is club 8.
        const QVariantMap aktiv{{"Vereine.Aktiv", true}, {"Spieler.Aktiv", true}, {"Vereine.VLfdNr", 7}};
        const QVariantMap inaktiv{{"Vereine.Aktiv", false}, {"Spieler.Aktiv", false}, {"Vereine.VLfdNr", 8}};
        // Master-data prints: clubs and players.
        QTest::newRow("clubs active: active") << "{Vereine.Aktiv} = True" << aktiv << true;
        QTest::newRow("clubs active: inactive") << "{Vereine.Aktiv} = True" << inaktiv << false;
        QTest::newRow("clubs inactive: inactive") << "{Vereine.Aktiv} = False" << inaktiv << true;
        QTest::newRow("clubs inactive: active") << "{Vereine.Aktiv} = False" << aktiv << false;
        QTest::newRow("players active") << "{Spieler.Aktiv} = True" << aktiv << true;
        QTest::newRow("players inactive") << "{Spieler.Aktiv} = False" << aktiv << false;
        // The comparison stands in brackets here because the print joins such parts with AND; a
        // single bracketed part has to parse as well.
        QTest::newRow("players of club 7") << "({Vereine.VLfdNr} = 7)" << aktiv << true;
        QTest::newRow("players of club 7, other club") << "({Vereine.VLfdNr} = 7)" << inaktiv << false;
        QTest::newRow("players of club 7 active")
            << "({Vereine.VLfdNr} = 7) AND ({Spieler.Aktiv} = True)" << aktiv << true;
        QTest::newRow("players of club 8 inactive")
            << "({Vereine.VLfdNr} = 8) AND ({Spieler.Aktiv} = False)" << inaktiv << true;
        // The club matches, so the player's flag alone decides that the row is dropped.
        QTest::newRow("players of club 8 active: inactive player")
            << "({Vereine.VLfdNr} = 8) AND ({Spieler.Aktiv} = True)" << inaktiv << false;
        // Referees.
        const QVariantMap sr5{{"Schiri.SRAktiv", true}, {"Schiri.SRVerein", 5}};
        // Differs from sr5 in the flag, while sr6 differs from it in the club, so each of the two
        // can fail one condition on its own.
        const QVariantMap sr5off{{"Schiri.SRAktiv", false}, {"Schiri.SRVerein", 5}};
        const QVariantMap sr6{{"Schiri.SRAktiv", true}, {"Schiri.SRVerein", 6}};
        // A yes/no field is a complete condition by itself, with no comparison against True.
        QTest::newRow("referees active") << "{Schiri.SRAktiv}" << sr5 << true;
        QTest::newRow("referees active: inactive") << "{Schiri.SRAktiv}" << sr5off << false;
        QTest::newRow("referees not active") << "NOT {Schiri.SRAktiv}" << sr5off << true;
        QTest::newRow("referees not active: active") << "NOT {Schiri.SRAktiv}" << sr5 << false;
        // Without a test of the flag, an inactive referee of the club is selected too.
        QTest::newRow("referees of club") << "{Schiri.SRVerein} = 5" << sr5off << true;
        QTest::newRow("referees of club: other") << "{Schiri.SRVerein} = 5" << sr6 << false;
        // The comparison must bind tighter than AND: the flag, and then club = 5, not the flag AND
        // club compared with 5.
        QTest::newRow("active referees of club")
            << "{Schiri.SRAktiv} AND {Schiri.SRVerein} = 5" << sr5 << true;
        QTest::newRow("active referees of club: other club")
            << "{Schiri.SRAktiv} AND {Schiri.SRVerein} = 5" << sr6 << false;
        // NOT must apply to the flag alone: NOT false is true, and the club is 5, so the row
        // stays.
        QTest::newRow("inactive referees of club")
            << "NOT {Schiri.SRAktiv} AND {Schiri.SRVerein} = 5" << sr5off << true;
        QTest::newRow("inactive referees of club: active one")
            << "NOT {Schiri.SRAktiv} AND {Schiri.SRVerein} = 5" << sr5 << false;
        // This row proves how far NOT reaches. For the flag alone the result is true AND false,
        // which drops the row. If NOT covered the whole condition, it would be NOT (false AND
        // false), and the row would be kept.
        QTest::newRow("inactive referees of club: other club")
            << "NOT {Schiri.SRAktiv} AND {Schiri.SRVerein} = 5"
            << QVariantMap{{"Schiri.SRAktiv", false}, {"Schiri.SRVerein", 6}} << false;
        // Address labels, marked rows.
        QTest::newRow("labels marked clubs") << "{Vereine.VLfdNr} IN [3, 7, 12]" << aktiv << true;
        // Club 7 lies between 3 and 12 but isn't in the list, so the brackets hold single numbers
        // and not a range from first to last.
        QTest::newRow("labels marked clubs: unmarked") << "{Vereine.VLfdNr} IN [3, 12]" << aktiv << false;
        QTest::newRow("labels marked addresses")
            << "{Adressen.AdrLfdNr} IN [1, 2]" << QVariantMap{{"Adressen.AdrLfdNr", 2}} << true;
        // One marked row gives a list with a single entry, which must parse like a longer one.
        QTest::newRow("labels marked referees")
            << "{Schiri.SRLfdNr} IN [4]" << QVariantMap{{"Schiri.SRLfdNr", 4}} << true;
        QTest::newRow("labels marked pitches")
            << "{Platz.PlLfdNr} IN [9, 10]" << QVariantMap{{"Platz.PlLfdNr", 11}} << false;
        // Address labels, all rows with an address (postcode not needed).
        const QVariantMap pAddr{{"Vereine.PStrasse", "Weg 1"}, {"Vereine.POrt", "Kassel"}};
        // The record has no postcode field, and the row is still selected because the condition
        // doesn't ask for it.
        QTest::newRow("labels all 0")
            << "NOT ISNULL({Vereine.PStrasse}) AND NOT ISNULL({Vereine.POrt})" << pAddr << true;
        // The town is missing, so ISNULL is true, NOT makes it false, and the AND drops the row.
        QTest::newRow("labels all 0 without town")
            << "NOT ISNULL({Vereine.PStrasse}) AND NOT ISNULL({Vereine.POrt})"
            << QVariantMap{{"Vereine.PStrasse", "Weg 1"}} << false;
        QTest::newRow("labels all 1")
            << "NOT ISNULL({Vereine.VStrasse}) AND NOT ISNULL({Vereine.VOrt})"
            << QVariantMap{{"Vereine.VStrasse", "Allee 2"}, {"Vereine.VOrt", "Fulda"}} << true;
        QTest::newRow("labels all 2") << "NOT ISNULL({Adressen.AdrName}) AND NOT "
                                         "ISNULL({Adressen.AdrStrasse}) AND NOT ISNULL({Adressen.AdrOrt})"
                                      << QVariantMap{{"Adressen.AdrName", "Bauer"},
                                                     {"Adressen.AdrStrasse", "Gasse 3"},
                                                     {"Adressen.AdrOrt", "Hof"}}
                                      << true;
        // Street and town are there, so the missing name alone drops the row.
        QTest::newRow("labels all 2 without name")
            << "NOT ISNULL({Adressen.AdrName}) AND NOT ISNULL({Adressen.AdrStrasse}) AND NOT "
               "ISNULL({Adressen.AdrOrt})"
            << QVariantMap{{"Adressen.AdrStrasse", "Gasse 3"}, {"Adressen.AdrOrt", "Hof"}} << false;
        QTest::newRow("labels all 3")
            << "NOT ISNULL({Schiri.SRName}) AND NOT ISNULL({Schiri.SRStrasse}) AND NOT ISNULL({Schiri.SROrt})"
            << QVariantMap{{"Schiri.SRName", "Pfiff"},
                           {"Schiri.SRStrasse", "Ring 4"},
                           {"Schiri.SROrt", "Gera"}}
            << true;
        // The street in the middle is missing while name and town are there, so the inner
        // condition of the three must count as well.
        QTest::newRow("labels all 4")
            << "NOT ISNULL({Platz.PlAName}) AND NOT ISNULL({Platz.PlAStrasse}) AND NOT ISNULL({Platz.PlAOrt})"
            << QVariantMap{{"Platz.PlAName", "Wart"}, {"Platz.PlAOrt", "Jena"}} << false;
        // Results and tables print.
        const QVariantMap game{{"PlanID.Plantyp", "S"},
                               {"PlanID.IDNr", 4},
                               {"Spielplan.Spieltag", 12},
                               {"Termine.Datum", QDate(2025, 9, 14)}};
        // Shared start of the conditions below. It ends without a blank, so each addition begins
        // with one before its AND. The + joins the texts before << hands them to the table.
        const QString plans = "{PlanID.Plantyp} = \"S\" AND {PlanID.IDNr} IN [3,4]";
        QTest::newRow("results last day") << plans + " AND {Spielplan.Spieltag} = 12" << game << true;
        QTest::newRow("results last day: other day")
            << plans + " AND {Spielplan.Spieltag} = 11" << game << false;
        // The game belongs to plan 4 and the list holds 3 alone.
        QTest::newRow("results other plan")
            << "{PlanID.Plantyp} = \"S\" AND {PlanID.IDNr} IN [3]" << game << false;
        // Plan number and match day both fit, so the letter "P" against "S" is what drops the row.
        // The same number under another plan type must not be mixed in.
        QTest::newRow("results cup plan")
            << plans + " AND {Spielplan.Spieltag} = 12"
            << QVariantMap{{"PlanID.Plantyp", "P"}, {"PlanID.IDNr", 4}, {"Spielplan.Spieltag", 12}} << false;
        // Both ends belong to the range: match day 12 is the upper limit and is still selected.
        QTest::newRow("results day range")
            << plans + " AND {Spielplan.Spieltag} >= 10 AND {Spielplan.Spieltag} <= 12" << game << true;
        // Match day 12 passes the lower limit of 1 and fails the upper limit of 11.
        QTest::newRow("results day range: above")
            << plans + " AND {Spielplan.Spieltag} >= 1 AND {Spielplan.Spieltag} <= 11" << game << false;
        // The month and day are written with leading zeros, so 09 must be read as the decimal
        // number 9. The game on 14 September lies on the last day of the range and counts.
        QTest::newRow("results date range")
            << plans + " AND {Termine.Datum} >= Date(2025,09,01) AND {Termine.Datum} <= Date(2025,09,14)"
            << game << true;
        // The game on 14 September is one day before the range starts.
        QTest::newRow("results date range: before")
            << plans + " AND {Termine.Datum} >= Date(2025,09,15) AND {Termine.Datum} <= Date(2025,12,31)"
            << game << false;
        // The date is missing from the record, so both date comparisons work on NULL. The row must
        // be dropped and not cause an error.
        QTest::newRow("results date range: match day without date")
            << plans + " AND {Termine.Datum} >= Date(2025,09,01) AND {Termine.Datum} <= Date(2025,09,30)"
            << QVariantMap{{"PlanID.Plantyp", "S"}, {"PlanID.IDNr", 4}} << false;
        // Appearance sheet of a player (two blanks before each AND).
        const QString sheet = "({Bericht.SpielerNr} = 17)   AND ({PlanId.Spielzeit} = \"2025/2026\")   AND "
                              "({Bericht.Eingesetzt} = True)";
        // The selection writes PlanId and the record PlanID, so the field has to be found
        // regardless of case. The extra blanks before AND must not matter either.
        QTest::newRow("appearances played") << sheet
                                            << QVariantMap{{"Bericht.SpielerNr", 17},
                                                           {"PlanID.Spielzeit", "2025/2026"},
                                                           {"Bericht.Eingesetzt", true}}
                                            << true;
        // Player and season fit; the flag alone shows that he was listed but didn't play.
        QTest::newRow("appearances on the report without playing")
            << sheet
            << QVariantMap{{"Bericht.SpielerNr", 17},
                           {"PlanID.Spielzeit", "2025/2026"},
                           {"Bericht.Eingesetzt", false}}
            << false;
        // The season is compared as a whole text, so "2024/2025" differs from "2025/2026" although
        // they share a year.
        QTest::newRow("appearances other season") << sheet
                                                  << QVariantMap{{"Bericht.SpielerNr", 17},
                                                                 {"PlanID.Spielzeit", "2024/2025"},
                                                                 {"Bericht.Eingesetzt", true}}
                                                  << false;
    }
    // Parses the selection afresh for each data row and evaluates it against a context made from
    // that one record.
    void selections() {
        QFETCH(QString, selection);
        QFETCH(QVariantMap, row);
        QFETCH(bool, selected);
        FakeContext ctx(row);
        const Value v = Formula::parse(selection).evaluate(ctx);
        // A NULL selection drops the row, as False does.
        QVERIFY(v.isNull() || v.type() == Value::Bool);
        // The type check above comes first because toBool on its own could turn a number or a text
        // into a verdict and hide a wrongly parsed selection.
        QCOMPARE(v.toBool(), selected);
    }

    // Works like the selection table, but a formula gives a value and the comparison is made on
    // its text. Spaces and punctuation count, since this is what ends up on paper.
    void formulaValues_data() {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QVariantMap>("row");
        QTest::addColumn<QString>("value");
        // VVorname and VPLZ are left out on purpose: the rows for Name 1 and Ort 1 need them to be
        // NULL to reach the Then branch.
        const QVariantMap club{
            {"Vereine.PAnrede", "Herr"},   {"Vereine.PVorname", "Jürgen"}, {"Vereine.PName", "Groß"},
            {"Vereine.PStrasse", "Weg 1"}, {"Vereine.PPLZ", "34117"},      {"Vereine.POrt", "Kassel"},
            {"Vereine.VName", "Schmidt"},  {"Vereine.VOrt", "Fulda"},      {"Vereine.VereinName", "FC Süd"}};
        // Address labels.
        QTest::newRow("Anrede 0") << "{Vereine.PAnrede}" << club << "Herr";
        // The first name is there, so the else branch joins "Jürgen", a blank and "Groß". The
        // formula writes If, Then and else in mixed case, which the parser must accept.
        QTest::newRow("Name 0") << "If Isnull({Vereine.PVorname}) Then {Vereine.PName} else "
                                   "{Vereine.PVorname} + \" \" + {Vereine.PName}"
                                << club << "Jürgen Groß";
        // Without a first name the last name stands alone, with no blank in front of it.
        QTest::newRow("Name 1 without first name") << "If Isnull({Vereine.VVorname}) Then {Vereine.VName} "
                                                      "else {Vereine.VVorname} + \" \" + {Vereine.VName}"
                                                   << club << "Schmidt";
        // The postcode is a text field, so + joins it to the town and doesn't add numbers.
        QTest::newRow("Ort 0")
            << "If Isnull({Vereine.PPLZ}) Then {Vereine.POrt} else {Vereine.PPLZ} + \" \" + "
               "{Vereine.POrt}"
            << club << "34117 Kassel";
        // With no postcode the town is printed alone, where joining unconditionally would bring a
        // NULL into the text.
        QTest::newRow("Ort 1 without postcode")
            << "If Isnull({Vereine.VPLZ}) Then {Vereine.VOrt} else {Vereine.VPLZ} + \" \" + {Vereine.VOrt}"
            << club << "Fulda";
        QTest::newRow("Name 2") << "If Isnull({Adressen.AdrVorname}) Then {Adressen.AdrName} else "
                                   "{Adressen.AdrVorname} + \" \" + "
                                   "{Adressen.AdrName}"
                                << QVariantMap{{"Adressen.AdrVorname", "Eva"}, {"Adressen.AdrName", "Weiß"}}
                                << "Eva Weiß";
        // The leading zero must survive: "07545" is kept as text and doesn't become 7545.
        QTest::newRow("Ort 3")
            << "If Isnull({Schiri.SRPLZ}) Then {Schiri.SROrt} else {Schiri.SRPLZ} + \" \" + {Schiri.SROrt}"
            << QVariantMap{{"Schiri.SRPLZ", "07545"}, {"Schiri.SROrt", "Gera"}} << "07545 Gera";
        // The record holds just the last name, which is enough because the else branch with the
        // first name isn't taken.
        QTest::newRow("Name 4") << "If Isnull({Platz.PlAVorname}) Then {Platz.PlAName} else "
                                   "{Platz.PlAVorname} + \" \" + {Platz.PlAName}"
                                << QVariantMap{{"Platz.PlAName", "Wart"}} << "Wart";
        QTest::newRow("Anrede 4 empty") << "\"\"" << club << "";
        QTest::newRow("Verein") << "{Vereine.VereinName}" << club << "FC Süd";
        QTest::newRow("Verein not printed") << "" << club << "";
        // Values passed as formulas.
        QTest::newRow("flag") << "1" << QVariantMap() << "1";
        // Brackets inside a quoted text are plain characters and not part of the formula.
        QTest::newRow("title") << "\"Schiedsrichter (nicht aktiv)\"" << QVariantMap()
                               << "Schiedsrichter (nicht aktiv)";
        // Single quotes enclose a text just as double quotes do, and neither kind appears in the
        // value.
        QTest::newRow("single-quoted text") << "'Auswärtsspiele'" << QVariantMap() << "Auswärtsspiele";
        // Colon, comma and digits stay untouched within the quotes, so the text comes out as one
        // value.
        QTest::newRow("deduction text") << "\"FC A: 3 Punkte Abzug, FC B: 1 Punkte Abzug\"" << QVariantMap()
                                        << "FC A: 3 Punkte Abzug, FC B: 1 Punkte Abzug";
        // The blank after the comma belongs to the text, so evaluation and toText must not trim
        // it.
        QTest::newRow("salutation with comma")
            << "\"Sehr geehrter Herr Müller, \"" << QVariantMap() << "Sehr geehrter Herr Müller, ";
        QTest::newRow("memo lines") << "\"Zeile eins Zeile zwei \"" << QVariantMap()
                                    << "Zeile eins Zeile zwei ";
    }
    void formulaValues() {
        QFETCH(QString, formula);
        QFETCH(QVariantMap, row);
        QFETCH(QString, value);
        FakeContext ctx(row);
        // The text form of a number has no decimals added: the formula 1 gives "1".
        QCOMPARE(Formula::parse(formula).evaluate(ctx).toText(), value);
    }

    // The half-time score of the results print, by the template's own formula: 0 is a score.
    void halfTimeScoreOfTheResultsPrint_data() {
        // The goals are QVariant and not int, so that a row can also say that no value is there.
        QTest::addColumn<QVariant>("home");
        QTest::addColumn<QVariant>("away");
        QTest::addColumn<QString>("printed");
        QTest::newRow("nil all") << QVariant(0) << QVariant(0) << "(0 : 0)";
        // A zero on one side alone, here and in the next row for the other side. A formula that
        // took 0 for a missing value would fail one of them.
        QTest::newRow("nil home") << QVariant(0) << QVariant(2) << "(0 : 2)";
        QTest::newRow("nil away") << QVariant(1) << QVariant(0) << "(1 : 0)";
        // The fields are present here and hold -1, which the formula must tell apart from the
        // score 0.
        QTest::newRow("no result yet") << QVariant(-1) << QVariant(-1) << "";
        // An empty QVariant is null, so the test leaves the field out of the record.
        QTest::newRow("not entered") << QVariant() << QVariant() << "";
    }
    // Loads the template from the source tree and evaluates the formula stored in it, so a change
    // to the template that breaks the score is caught here.
    void halfTimeScoreOfTheResultsPrint() {
        QFETCH(QVariant, home);
        QFETCH(QVariant, away);
        QFETCH(QString, printed);
        const report::Template t =
            report::loadTemplate(qEnvironmentVariable("ZELTRA_SOURCE_DIR") + "/resources/reports/ZT6_ErgTab.RPT");
        // The name is looked up in lower case. The check comes first because value() gives a
        // default formula for a missing name, and the comparison below would then fail without
        // showing why.
        QVERIFY(t.main.formulas.contains("halbzeit"));
        QVariantMap row;
        // A null goal is left out instead of being stored, so the context sees a missing field as
        // in the other tests.
        if (!home.isNull()) row["Spielplan.ToreHzV1"] = home;
        if (!away.isNull()) row["Spielplan.ToreHzV2"] = away;
        FakeContext ctx(row);
        // With 0 at home and 2 away, for example, the formula must give "(0 : 2)" including the
        // brackets and the blanks around the colon.
        QCOMPARE(t.main.formulas.value("halbzeit").evaluate(ctx).toText(), printed);
    }
};

ZELTRA_TEST_MAIN(TestSelection)
#include "tst_selection.moc"
