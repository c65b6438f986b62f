// The master-data module: the tables it opens, the clean-up of nameless rows, the number checks
// and the two player hints.
#include "core/globals.h"
#include "core/masterdata/data_module.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "tests/support/fakes.h"
#include "tests/support/master_data.h"
#include "tests/support/program_folder.h"
#include "tests/support/rows.h"
#include "tests/support/test_main.h"

#include <QLineEdit>

using testsupport::addClub;
using testsupport::prompts;
using testsupport::TempProgramFolder;

namespace {
using testsupport::addRow;
// Callers compare the returned number with LfdNr and store it as a reference in other tables.
// Players made here are active; a Verein of 0 stands for no club, and a pass left out goes in as a
// null QString.
int player(const QString& name, const QString& vorname, int verein, const QString& pass = {}) {
    return addRow(StammVerz, QStringLiteral("Spieler"),
                  {{QStringLiteral("Name"), name},
                   {QStringLiteral("Vorname"), vorname},
                   {QStringLiteral("Verein"), verein},
                   {QStringLiteral("Passnummer"), pass},
                   {QStringLiteral("Aktiv"), true}});
}
// Reads through a query of its own, apart from the filters and cursors of the module's tables. The
// condition becomes part of the SQL text, with ? for the values in params; the default 1 = 1 is
// true for every row and so counts the whole table.
int count(const QString& folder, const QString& table, const QString& where = QStringLiteral("1 = 1"),
          const QVariantList& params = {}) {
    // The two-argument arg() fills both places in one pass, so a percent sign inside the condition
    // is not taken for another place to fill.
    db::Query q({{folder, table}}, QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE %2").arg(table, where),
                params);
    q.open();
    return q.asInt(QStringLiteral("n"));
}
// Walks the table in its current order and leaves the cursor on the first match, ready for edit().
// Without a match the cursor ends past the last row, so callers check the result first. Values are
// compared as text, hence QString::number for keys.
bool goTo(db::Table* t, const QString& field, const QString& value) {
    for (t->first(); !t->eof(); t->next())
        if (t->asString(field) == value) return true;
    return false;
}
} // namespace

// Each test makes the temporary program folder first, then its rows, then the module, because the
// module's constructor already opens the tables and clears nameless rows. Locals are destroyed in
// reverse order, so the module goes before its folder. A message is announced to prompts() before
// the check that raises it, since the answer is needed while the check is still running.
class TestStammDatMod : public QObject {
    Q_OBJECT
private slots:
    void opensTablesInTheirOrders() {
        TempProgramFolder pf;
        addClub(QStringLiteral("Zeta"));
        addClub(QStringLiteral("Alpha"));
        addClub(QStringLiteral("Beta"), {{QStringLiteral("Aktiv"), false}});
        // A value other than 1 beforehand, so that the check below proves that the constructor
        // sets it.
        StammSeite = 5;
        TStammDatMod dm;
        QCOMPARE(StammSeite, 1);
        // Only active clubs, by name: the placeholder club is among them.
        QStringList names;
        for (dm.TVereine->first(); !dm.TVereine->eof(); dm.TVereine->next())
            names << dm.TVereine->asString(QStringLiteral("VereinName"));
        // Beta was added as inactive and is missing. The test adds neither the placeholder club
        // nor the nine rows of TAnstoss counted below; both are there without it.
        QCOMPARE(names, (QStringList{QStringLiteral("Alpha"), QStringLiteral("keine Zuordnung"),
                                     QStringLiteral("Zeta")}));
        QCOMPARE(dm.TVereine->indexName().toLower(), QStringLiteral("idxvereinname"));
        QCOMPARE(dm.TSpieler->indexName().toLower(), QStringLiteral("idxpassnummer"));
        QVERIFY(dm.TSpieler->filter().isEmpty());
        QCOMPARE(dm.TSchiri->indexName().toLower(), QStringLiteral("idxnamevorname"));
        QCOMPARE(dm.TKreis->indexName().toLower(), QStringLiteral("idxname"));
        QVERIFY(dm.TAnstoss->indexName().isEmpty());
        QCOMPARE(dm.TAnstoss->recordCount(), 9);
    }

    // Nameless clubs and players go at creation unless something refers to them (D2).
    void creationRemovesOnlyUnusedNamelessRows() {
        TempProgramFolder pf;
        // Nameless, but Meier below belongs to it, and a player with a surname is not cleared
        // away, so the club must stay.
        const int usedClub = addClub(QString());
        // Three blanks count as no name, just like an empty one.
        const int freeClub = addClub(QStringLiteral("   "));
        const int officialsClub = addClub(QString());
        // This club shows the order of the clean-up: were clubs cleared before players, the
        // nameless player would still hold it and it would stay.
        const int onlyNamelessPlayersClub = addClub(QString());
        const int named = player(QStringLiteral("Meier"), QStringLiteral("Karl"), usedClub);
        // A first name does not help: without a surname the player counts as nameless.
        const int freePlayer = player(QString(), QStringLiteral("Ohne"), onlyNamelessPlayersClub);
        const int registered = player(QString(), QStringLiteral("Gemeldet"), 0);
        const int scorer = player(QString(), QStringLiteral("Torschütze"), 0);
        // One player is held by StammNr in StSpieler, the other by Vorarbeit in Torschuetzen.
        // Neither belongs to a club, so these rows alone decide whether they stay.
        addRow(SpielplanVerz, QStringLiteral("StSpieler"), {{QStringLiteral("StammNr"), registered}});
        addRow(SpielplanVerz, QStringLiteral("Torschuetzen"), {{QStringLiteral("Vorarbeit"), scorer}});
        addRow(StammVerz, QStringLiteral("Vereine2"),
               {{QStringLiteral("VNr"), officialsClub}, {QStringLiteral("Name"), QStringLiteral("X")}});
        // A referee with a first name but no SRName; the count of 1 at the end shows that the
        // clean-up does not take him.
        addRow(StammVerz, QStringLiteral("Schiri"),
               {{QStringLiteral("SRVorname"), QStringLiteral("Namenlos")}});
        TStammDatMod dm;
        auto exists = [](const QString& table, const QString& key, int nr) {
            return count(StammVerz, table, key + QStringLiteral(" = ?"), {nr}) == 1;
        };
        QVERIFY(exists(QStringLiteral("Vereine"), QStringLiteral("VLfdNr"), usedClub));
        QVERIFY(!exists(QStringLiteral("Vereine"), QStringLiteral("VLfdNr"), freeClub));
        QVERIFY(exists(QStringLiteral("Vereine"), QStringLiteral("VLfdNr"), officialsClub));
        // Its only player was nameless and went first.
        QVERIFY(!exists(QStringLiteral("Vereine"), QStringLiteral("VLfdNr"), onlyNamelessPlayersClub));
        QVERIFY(exists(QStringLiteral("Spieler"), QStringLiteral("LfdNr"), named));
        QVERIFY(!exists(QStringLiteral("Spieler"), QStringLiteral("LfdNr"), freePlayer));
        QVERIFY(exists(QStringLiteral("Spieler"), QStringLiteral("LfdNr"), registered));
        QVERIFY(exists(QStringLiteral("Spieler"), QStringLiteral("LfdNr"), scorer));
        QCOMPARE(count(StammVerz, QStringLiteral("Schiri")), 1);
    }

    // An empty message means that no prompt may appear. The result in passes differs between
    // insert and edit for the same taken number. numberAfter is not looked at for the refused
    // insert, as the test ends earlier there.
    void clubNumberCheck_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("inserting");
        QTest::addColumn<bool>("passes");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("numberAfter");
        QTest::newRow("blank") << "  " << true << true << ""
                               << "  ";
        QTest::newRow("free on insert") << "999" << true << true << ""
                                        << "999";
        QTest::newRow("free on edit") << "999" << false << true << ""
                                      << "999";
        QTest::newRow("duplicate on insert")
            << "4711" << true << false << "Ein Verein mit der Nummer 4711 wurde bereits erfaßt ! (Alpha)"
            << "";
        // While editing, a taken number does not block: the user is told, the box is emptied and
        // the check still returns true, so the row can be posted without a number.
        QTest::newRow("another row's on edit")
            << "4711" << false << true << "Ein Verein mit der Nummer 4711 wurde bereits erfaßt ! (Alpha)"
            << "";
        // Beta is the row being edited and already holds 0815, so the search must leave it out;
        // otherwise an unchanged number would be reported as its own duplicate.
        QTest::newRow("own number") << "0815" << false << true << ""
                                    << "0815";
        // Characters with a meaning in SQL: a quote ends a text literal and a percent sign is a
        // wildcard in LIKE. Here they must count as plain text.
        QTest::newRow("quote and percent") << "4'%" << true << true << ""
                                           << "4'%";
    }
    void clubNumberCheck() {
        QFETCH(QString, typed);
        QFETCH(bool, inserting);
        QFETCH(bool, passes);
        QFETCH(QString, message);
        QFETCH(QString, numberAfter);
        TempProgramFolder pf;
        addClub(QStringLiteral("Alpha"), {{QStringLiteral("VNr"), QStringLiteral("4711")}});
        addClub(QStringLiteral("Beta"), {{QStringLiteral("VNr"), QStringLiteral("0815")}});
        TStammDatMod dm;
        db::Table* t = dm.TVereine;
        if (inserting) {
            t->append();
            t->setString(QStringLiteral("VereinName"), QStringLiteral("Neu"));
        } else {
            // Standing on Beta makes 4711 the number of another row, Alpha's, and 0815 the row's
            // own.
            QVERIFY(goTo(t, QStringLiteral("VereinName"), QStringLiteral("Beta")));
            t->edit();
        }
        QLineEdit box;
        box.setText(typed);
        if (!message.isEmpty()) prompts().expect(message, ui::Ok);
        QCOMPARE(dm.VNrTest(&box), passes);
        QCOMPARE(prompts().count(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty()) {
            QCOMPARE(prompts().last().caption, QStringLiteral("Stammdaten Vereine"));
            QCOMPARE(prompts().last().icon, ui::Icon::Warning);
        }
        if (inserting && !passes) {
            // The new row is gone; the cursor stands at the name nearest to the number text.
            QCOMPARE(t->state(), db::Table::Browse);
            // The three are the placeholder, Alpha and Beta; Neu was never stored.
            QCOMPARE(count(StammVerz, QStringLiteral("Vereine")), 3);
            // The digits of 4711 sort before letters, so the nearest name is the first in the
            // order, Alpha.
            QCOMPARE(t->asString(QStringLiteral("VereinName")), QStringLiteral("Alpha"));
            return;
        }
        QCOMPARE(box.text(), numberAfter);
        if (!inserting && !message.isEmpty()) {
            // Posting shows what the emptied box means for the data: VNr becomes NULL, not an
            // empty text, and Beta's former 0815 is gone too.
            t->post();
            QCOMPARE(count(StammVerz, QStringLiteral("Vereine"),
                           QStringLiteral("VereinName = 'Beta' AND VNr IS NULL")),
                     1);
        }
    }

    void refereeNumberCheck() {
        TempProgramFolder pf;
        addRow(StammVerz, QStringLiteral("Schiri"),
               {{QStringLiteral("SRNummer"), QStringLiteral("12")},
                {QStringLiteral("SRName"), QStringLiteral("Pfeife")}});
        TStammDatMod dm;
        dm.TSchiri->append();
        QLineEdit box;
        box.setText(QStringLiteral("12"));
        prompts().expect(
            QStringLiteral("Ein Schiedsrichter mit der Nummer 12 wurde bereits erfaßt ! (Pfeife)"), ui::Ok);
        QVERIFY(!dm.SRNummerTest(&box));
        QCOMPARE(prompts().last().caption, QStringLiteral("Stammdaten Schiedsrichter"));
        QCOMPARE(dm.TSchiri->state(), db::Table::Browse);
    }

    void passNumberHint() {
        TempProgramFolder pf;
        const int alpha = addClub(QStringLiteral("Alpha"));
        player(QStringLiteral("Müller"), QStringLiteral("Gerd"), alpha, QStringLiteral("P-1"));
        TStammDatMod dm;
        db::Table* t = dm.TSpieler;
        // Another surname: the hint, and a player without club gets the placeholder club.
        t->append();
        t->setString(QStringLiteral("Name"), QStringLiteral("Schmidt"));
        prompts().expect(
            QStringLiteral(
                "HINWEIS: Ein Spieler mit der Passnummer P-1 wurde bereits erfaßt ! (Müller, Gerd)"),
            ui::Ok);
        // The blanks around P-1 do not matter; the message shows the number without them. The
        // result is true although a hint appeared, so a shared pass number warns but does not stop
        // the entry.
        QVERIFY(dm.PassnummerTest(QStringLiteral(" P-1 "), QStringLiteral("Schmidt")));
        QCOMPARE(prompts().last().caption, QStringLiteral("Stammdaten Spieler"));
        QCOMPARE(t->asInt(QStringLiteral("Verein")), 1);
        // Drops the unfinished row, so that the next append() starts a new one.
        t->cancel();
        // A player with a club keeps it.
        t->append();
        t->setInt(QStringLiteral("Verein"), alpha);
        prompts().answer(ui::Ok);
        QVERIFY(dm.PassnummerTest(QStringLiteral("P-1"), QStringLiteral("Schmidt")));
        QCOMPARE(t->asInt(QStringLiteral("Verein")), alpha);
        t->cancel();
        // The same surname (any case) and a blank or free number pass silently.
        t->append();
        // Ignoring case has to work for the umlaut as well: MÜLLER equals the stored Müller.
        QVERIFY(dm.PassnummerTest(QStringLiteral("P-1"), QStringLiteral("MÜLLER")));
        QVERIFY(dm.PassnummerTest(QStringLiteral("  "), QStringLiteral("Schmidt")));
        QVERIFY(dm.PassnummerTest(QStringLiteral("P-'%"), QStringLiteral("Schmidt")));
        // The count runs over the whole test: two hints from the first two cases, none from these
        // three.
        QCOMPARE(prompts().count(), 2);
        QCOMPARE(t->asInt(QStringLiteral("Verein")), 0);
    }

    // The duplicate-name hint leaves out only the row being edited (D3).
    void duplicateNameHint() {
        TempProgramFolder pf;
        const int alpha = addClub(QStringLiteral("Alpha"));
        const int first = player(QStringLiteral("Müller"), QStringLiteral("Gerd"), alpha);
        TStammDatMod dm;
        db::Table* t = dm.TSpieler;
        QVERIFY(goTo(t, QStringLiteral("LfdNr"), QString::number(first)));
        t->edit();
        // The one Müller, Gerd in the table is the row being edited, so nothing is left to report.
        QVERIFY(dm.SpielerDoppelTest(QStringLiteral("Müller"), QStringLiteral("Gerd")));
        QCOMPARE(prompts().count(), 0);
        t->cancel();
        // A second player of that name: the hint names the first with his club, case ignored.
        t->append();
        // The message repeats the name as typed, not as stored; the club is that of the player
        // found.
        prompts().expect(QStringLiteral("HINWEIS: Ein Spieler mit dem Namen\n\nmüller, GERD, Alpha\n\n"
                                        "ist in den Stammdaten bereits vorhanden !"),
                         ui::Ok);
        QVERIFY(dm.SpielerDoppelTest(QStringLiteral("müller"), QStringLiteral("GERD")));
        QCOMPARE(prompts().last().caption, QStringLiteral("Spieler vorhanden ?"));
        t->setString(QStringLiteral("Name"), QStringLiteral("Müller"));
        t->setString(QStringLiteral("Vorname"), QStringLiteral("Gerd"));
        t->post();
        // Editing either of the two still finds the other one (the second has no club).
        QVERIFY(goTo(t, QStringLiteral("LfdNr"), QString::number(first)));
        t->edit();
        // Part of the message is enough here. No club follows the name, so the hint is about the
        // second player; had the edited row been found, Alpha would stand there.
        prompts().expect(QStringLiteral("\n\nMüller, Gerd\n\nist"), ui::Ok);
        QVERIFY(dm.SpielerDoppelTest(QStringLiteral("Müller"), QStringLiteral("Gerd")));
    }

    void districtNumberCheck() {
        TempProgramFolder pf;
        addRow(StammVerz, QStringLiteral("Kreise"),
               {{QStringLiteral("Nummer"), QStringLiteral("7")},
                {QStringLiteral("Name"), QStringLiteral("Nord")}});
        TStammDatMod dm;
        dm.TKreis->append();
        QLineEdit box;
        box.setText(QStringLiteral("7"));
        // Unlike the messages for clubs and referees, this one does not say who has the number.
        prompts().expect(QStringLiteral("Ein Kreis mit der Nummer 7 wurde bereits erfaßt !"), ui::Ok);
        QVERIFY(!dm.KrNummerTest(&box));
        QCOMPARE(prompts().last().caption, QStringLiteral("Stammdaten Kreise"));
    }

    // The checks ask through the asker the editor hands the module, never the service itself.
    void checksAskThroughTheHandedAsker() {
        TempProgramFolder pf;
        addRow(StammVerz, QStringLiteral("Kreise"),
               {{QStringLiteral("Nummer"), QStringLiteral("7")},
                {QStringLiteral("Name"), QStringLiteral("Nord")}});
        const int alpha = addClub(QStringLiteral("Alpha"));
        player(QStringLiteral("Müller"), QStringLiteral("Gerd"), alpha, QStringLiteral("P-1"));
        // Declared before the module, because the lambda holds a reference to it and may be called
        // for as long as the module lives.
        QStringList gefragt;
        TStammDatMod dm(nullptr, [&](const ui::PromptRequest& r) {
            gefragt << r.caption + QStringLiteral(": ") + r.text;
            return ui::Ok;
        });
        dm.TKreis->append();
        QLineEdit box;
        box.setText(QStringLiteral("7"));
        QVERIFY(!dm.KrNummerTest(&box));
        dm.TSpieler->append();
        dm.TSpieler->setString(QStringLiteral("Name"), QStringLiteral("Schmidt"));
        QVERIFY(dm.PassnummerTest(QStringLiteral("P-1"), QStringLiteral("Schmidt")));
        QVERIFY(dm.SpielerDoppelTest(QStringLiteral("Müller"), QStringLiteral("Gerd")));
        dm.TSpieler->cancel();
        QCOMPARE(gefragt,
                 (QStringList{
                     QStringLiteral("Stammdaten Kreise: Ein Kreis mit der Nummer 7 wurde bereits erfaßt !"),
                     QStringLiteral("Stammdaten Spieler: HINWEIS: Ein Spieler mit der Passnummer P-1 "
                                    "wurde bereits erfaßt ! (Müller, Gerd)"),
                     QStringLiteral("Spieler vorhanden ?: HINWEIS: Ein Spieler mit dem Namen\n\nMüller, "
                                    "Gerd, Alpha\n\nist in den Stammdaten bereits vorhanden !")}));
        // The shared prompt double must have seen nothing; a check that bypassed the handed
        // function would show up here.
        QVERIFY(prompts().asked().isEmpty());
    }
};

// The class carries Q_OBJECT inside a .cpp file, so the moc output has to be included below it.
ZELTRA_TEST_MAIN(TestStammDatMod)
#include "tst_data_module.moc"
