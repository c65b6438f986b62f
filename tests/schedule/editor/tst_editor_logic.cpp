// The schedule editor's table work driven without its window: every write lands in the rows of
// the loaded league and its shown day, never in another league's games of the same numbers.
#include "core/competition/change_notice.h"
#include "core/competition/loaded_competition.h"
#include "core/globals.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "schedule/editor/editor_logic.h"
#include "tests/support/league_builder.h"
#include "tests/support/program_folder.h"
#include "tests/support/rows.h"
#include "tests/support/test_main.h"

#include <QSignalSpy>

#include <functional>

using testsupport::LeagueBuilder;
using testsupport::sql;
using testsupport::TempProgramFolder;

using Aktion = std::function<void(pbearb::EditorLogik&)>;
// Makes the std::function type storable in a QVariant, which QTest::addColumn and QFETCH need to
// carry a piece of code as a table column. The macro has to stand outside any namespace, hence its
// place before the anonymous one.
Q_DECLARE_METATYPE(Aktion)

namespace {

// Two leagues of the same clubs and game numbers, "A" loaded. Day 1: 1-2 (game 1), 3-4 (2); day 2:
// 2-3 (3); day 3: 2-1 (4, played), 4-3 (5).
struct ZweiLigen {
    // The PlanIDs that build() returned for the two leagues. They are the only thing that tells
    // the games apart in the shared tables, because clubs, days and game numbers are the same in
    // both.
    int a = 0, b = 0;
    QHash<int, QString> stamm; // master number -> "A1" .. "B4"

    // Needs the temporary program folder to exist already, since it writes into the league tables
    // straight away. Both leagues are built first and A is loaded last, so A is the loaded one
    // whatever building B did.
    ZweiLigen() {
        for (const QString& liga : {QStringLiteral("A"), QStringLiteral("B")}) {
            LeagueBuilder l(QStringList{"Adler", "Borussia", "Concordia", "Dynamo"});
            l.name("Liga " + liga).match(1, 1, 2).match(1, 3, 4).match(2, 2, 3).match(3, 2, 1).match(3, 4, 3);
            l.result(3, 2, 1, "2:0");
            (liga == "A" ? a : b) = l.build();
            // Master numbers come in the order of the clubs, so m[3] of league B becomes "B4". A
            // second insert for the same number would replace the label, so the expected "A4" also
            // shows that B did not reuse the master numbers of A.
            const QList<int> m = l.masterNumbers();
            for (int i = 0; i < m.size(); ++i)
                stamm.insert(m[i], liga + QString::number(i + 1));
        }
        // The club list is filled after the league is loaded, because it belongs to the loaded
        // league. The repair of empty pitch and referee fields comes before any snapshot;
        // otherwise its zeros would show up as changes made by the action under test.
        testsupport::loadLeague(a);
        StaffelVereineLaden();
        pbearb::AktTag = 1;
        // As at opening: the list shows 0 for a field without pitch or referee and writes it back.
        pbearb::nullWerteReparieren();
    }

    // Anything that is neither A nor B is labelled "C"; loadingAnotherLeague() builds such a third
    // league and takes its snapshots through this same function.
    QString liga(int plan) const {
        return plan == a ? QStringLiteral("A") : plan == b ? QStringLiteral("B") : QStringLiteral("C");
    }

    // Every stored field the editor may write, as "A 2 Zeit" -> value ("A Tag 1 Datum" for a
    // match day, "A Kontrolle" for the league).
    QMap<QString, QString> stand() const {
        // The map keeps its keys sorted. The differences derived from it therefore come out in a
        // fixed order, whatever order the queries return the rows in.
        QMap<QString, QString> r;
        // Gives NULL a text of its own, so that a cleared field differs from an empty string and
        // can be expected literally, as in "A Tag 1 Datum=NULL".
        const auto text = [](const db::Query& q, const QString& f) {
            return q.isNull(f) ? QStringLiteral("NULL") : q.value(f).toString();
        };
        // Read without a condition on PlanID: a write that strayed into league B has to appear in
        // the result, for example as "B 2 Zeit=18:30", and make the comparison fail.
        db::Query s({{SpielplanVerz, "Spielplan"}}, "SELECT * FROM Spielplan");
        s.open();
        for (; !s.eof(); s.next()) {
            const QString k = liga(s.asInt("PlanID")) + " " + QString::number(s.asInt("SpielNr")) + " ";
            for (const char* f : {"Spieltag", "DatumAngesetzt", "Zeit", "PlatzNr", "SchiriNr", "Verein1",
                                  "Verein2", "ToreV1"})
                r.insert(k + f, text(s, f));
            // The stored master number is turned into its label, so expectations can say "A4"
            // without knowing the number the database assigned. A number outside both leagues
            // yields an empty text.
            for (const char* f : {"Verein1Stamm", "Verein2Stamm"})
                r.insert(k + f, stamm.value(s.asInt(f)));
        }
        db::Query t({{SpielplanVerz, "Termine"}}, "SELECT PlanID, Spieltag, Datum, spielfrei FROM Termine");
        t.open();
        for (; !t.eof(); t.next()) {
            const QString k = liga(t.asInt("PlanID")) + " Tag " + QString::number(t.asInt("Spieltag")) + " ";
            r.insert(k + "Datum", text(t, "Datum"));
            r.insert(k + "spielfrei", text(t, "spielfrei"));
        }
        db::Query p({{SpielplanVerz, "PlanID"}}, "SELECT IDNr, Kontrolle FROM PlanID");
        p.open();
        for (; !p.eof(); p.next())
            r.insert(liga(p.asInt("IDNr")) + " Kontrolle", text(p, "Kontrolle"));
        return r;
    }
};

// "key=new value" of every field that differs.
QStringList unterschiede(const QMap<QString, QString>& vorher, const QMap<QString, QString>& nachher) {
    // Walks the later snapshot in key order, so an expected list must be sorted the same way: "A 2
    // DatumAngesetzt" stands before "A 2 PlatzNr", and "A 2 Zeit" comes last. A key missing from
    // the earlier snapshot is compared with an empty text.
    QStringList r;
    for (auto it = nachher.begin(); it != nachher.end(); ++it)
        if (vorher.value(it.key()) != it.value()) r << it.key() + "=" + it.value();
    return r;
}

// Turns a date into the number the tables hold for it, as text, because stand() also reads the
// fields as text.
QString tagNr(const QDate& d) {
    return QString::number(db::Table::dayNumber(d));
}

// An asker that answers `antwort` and counts the questions.
ui::Asker antwortet(ui::Button antwort, int* gefragt) {
    // The counter is captured as a pointer, so the variable behind it must outlive the logic
    // object that holds this asker.
    return [antwort, gefragt](const ui::PromptRequest&) {
        ++*gefragt;
        return antwort;
    };
}

} // namespace

// Qt Test calls a slot ending in _data first and then runs the slot of the same name once per row.
// Each run creates its own program folder, but the Akt... globals live on in the process, so a
// test sets those it depends on.
class TestEditorLogik : public QObject {
    Q_OBJECT
private slots:
    void writesLandInTheLoadedLeague_data();
    void writesLandInTheLoadedLeague();
    void searchWithinTheLoadedLeague_data();
    void searchWithinTheLoadedLeague();
    void masterDataInTheGridsOrder();
    void loadingAnotherLeague();
};

void TestEditorLogik::writesLandInTheLoadedLeague_data() {
    // What is done, the shown day, whether AktKontrolle is on, the answer to a question, how many
    // questions, and every stored field changed afterwards.
    QTest::addColumn<Aktion>("aktion");
    QTest::addColumn<int>("tag");
    QTest::addColumn<bool>("kontrolle");
    QTest::addColumn<int>("antwort");
    QTest::addColumn<int>("fragen");
    QTest::addColumn<QStringList>("danach");

    // Rows are indexed from 0 within the shown day: z[1] is game 2 and z[0] is game 1. Changing
    // the second row before the first shows that the target follows from the row's position and
    // not from the order of the edits.
    QTest::newRow("saving the day writes each row into its game")
        << Aktion([](pbearb::EditorLogik& l) {
               QList<QStringList> z = l.tagZeilen();
               z[1][pbearb::tDatum] = "05.09.2026";
               z[1][pbearb::tZeit] = "18:30";
               z[1][pbearb::tPlatzNr] = "7";
               z[1][pbearb::tSchiriNr] = "3";
               z[0][pbearb::tZeit] = "11:00";
               l.TagSpeichern(z);
           })
        << 1 << true << int(ui::NoButton) << 0
        << QStringList{"A 1 Zeit=11:00", "A 2 DatumAngesetzt=" + tagNr(QDate(2026, 9, 5)), "A 2 PlatzNr=7",
                       "A 2 SchiriNr=3", "A 2 Zeit=18:30"};
    // On day 3 row 0 is game 4. A save that took the row index for a game number would hit game 1
    // instead.
    QTest::newRow("the rows of a later day write its own games") << Aktion([](pbearb::EditorLogik& l) {
        QList<QStringList> z = l.tagZeilen();
        z[0][pbearb::tZeit] = "20:00";
        l.TagSpeichern(z);
    }) << 3 << true << int(ui::NoButton) << 0 << QStringList{"A 4 Zeit=20:00"};
    // Only the entry of day 2 may change; a DatumAngesetzt in the expected list would mean that
    // the date had spread to the day's games.
    QTest::newRow("the match day's date")
        << Aktion([](pbearb::EditorLogik& l) { l.TagDatumSetzen(QDate(2026, 9, 12)); }) << 2 << true
        << int(ui::NoButton) << 0 << QStringList{"A Tag 2 Datum=" + tagNr(QDate(2026, 9, 12))};
    QTest::newRow("the match day's date cleared")
        << Aktion([](pbearb::EditorLogik& l) { l.TagDatumSetzen(QDate()); }) << 1 << true << int(ui::NoButton)
        << 0 << QStringList{"A Tag 1 Datum=NULL"};
    // The 2 is the club's position, Borussia. It is at home in game 3 (2-3, day 2) and game 4
    // (2-1, day 3), but away in game 1, which therefore keeps its pitch although its day is the
    // one shown.
    QTest::newRow("pitch of a club: its home games of every day, played or not")
        << Aktion([](pbearb::EditorLogik& l) { l.PlatzSetzen(2, 9); }) << 1 << true << int(ui::NoButton) << 0
        << QStringList{"A 3 PlatzNr=9", "A 4 PlatzNr=9"};
    // Game 2 turns from 3-4 into 4-3. The master numbers must move along with the positions, and
    // the league's entry control is switched off by the accepted change.
    QTest::newRow("home right of one game, with entry control, yes")
        << Aktion([](pbearb::EditorLogik& l) { QVERIFY(l.HeimrechtEinesSpiels(2)); }) << 1 << true
        << int(ui::Yes) << 1
        << QStringList{"A 2 Verein1=4", "A 2 Verein1Stamm=A4", "A 2 Verein2=3", "A 2 Verein2Stamm=A3",
                       "A Kontrolle=0"};
    QTest::newRow("home right of one game, with entry control, no")
        << Aktion([](pbearb::EditorLogik& l) { QVERIFY(!l.HeimrechtEinesSpiels(2)); }) << 1 << true
        << int(ui::No) << 1 << QStringList{};
    // The prepared answer is No, yet the swap must succeed: without entry control no question may
    // be asked, which the expected count of 0 confirms.
    QTest::newRow("home right of one game, without entry control")
        << Aktion([](pbearb::EditorLogik& l) { QVERIFY(l.HeimrechtEinesSpiels(1)); }) << 1 << false
        << int(ui::No) << 0
        << QStringList{"A 1 Verein1=2", "A 1 Verein1Stamm=A2", "A 1 Verein2=1", "A 1 Verein2Stamm=A1"};
}

void TestEditorLogik::writesLandInTheLoadedLeague() {
    QFETCH(Aktion, aktion);
    QFETCH(int, tag);
    QFETCH(bool, kontrolle);
    QFETCH(int, antwort);
    QFETCH(int, fragen);
    QFETCH(QStringList, danach);
    TempProgramFolder folder;
    ZweiLigen ligen;
    // Both the stored flag and its global are switched off before the first snapshot, so this
    // preparation neither counts as a change nor leaves the two disagreeing.
    if (!kontrolle) {
        sql(SpielplanVerz, "PlanID", "UPDATE PlanID SET Kontrolle = 0 WHERE IDNr = ?", {ligen.a});
        AktKontrolle = false;
    }
    pbearb::AktTag = tag;
    pbearb::EditorLogik logik;
    int gefragt = 0;
    logik.setFragen(antwortet(ui::Button(antwort), &gefragt));
    const QMap<QString, QString> vorher = ligen.stand();
    aktion(logik);
    QCOMPARE(unterschiede(vorher, ligen.stand()), danach);
    QCOMPARE(gefragt, fragen);
    // The control stays in the settings' mirror as it stands in the league's row.
    QCOMPARE(AktKontrolle, ligen.stand().value("A Kontrolle") == "1");
}

void TestEditorLogik::searchWithinTheLoadedLeague_data() {
    QTest::addColumn<QString>("heim");
    QTest::addColumn<QString>("ausw");
    QTest::addColumn<QList<int>>("tage");
    // League B has the same pairing on the same day, so a search across both leagues would give 1
    // twice instead of once.
    QTest::newRow("first leg") << "Adler"
                               << "Borussia" << QList<int>{1};
    QTest::newRow("return game, played") << "Borussia"
                                         << "Adler" << QList<int>{3};
    // The clubs do meet, but as Borussia against Concordia in game 3. Home and away are part of
    // the search.
    QTest::newRow("reversed pairing not found") << "Concordia"
                                                << "Borussia" << QList<int>{};
    QTest::newRow("unknown name") << "Eintracht"
                                  << "Adler" << QList<int>{};
}

void TestEditorLogik::searchWithinTheLoadedLeague() {
    QFETCH(QString, heim);
    QFETCH(QString, ausw);
    QFETCH(QList<int>, tage);
    TempProgramFolder folder;
    ZweiLigen ligen;
    QCOMPARE(pbearb::EditorLogik().SpieleSuchen(heim, ausw), tage);
}

void TestEditorLogik::masterDataInTheGridsOrder() {
    TempProgramFolder folder;
    // The names are inserted out of order, and "am Bach" is lower case on purpose: a plain
    // comparison by character code would put "Waldstadion" first, while the expected order ignores
    // case.
    sql(StammVerz, "Platz", "INSERT INTO Platz (PlBezeichnung, PlVerein) VALUES (?, ?)", {"Waldstadion", 5});
    sql(StammVerz, "Platz", "INSERT INTO Platz (PlBezeichnung, PlVerein) VALUES (?, ?)", {"am Bach", 6});
    sql(StammVerz, "Schiri", "INSERT INTO Schiri (SRName, SRVorname, SRNummer) VALUES (?, ?, ?)",
        {"Zander", "Udo", "S-1"});
    sql(StammVerz, "Schiri", "INSERT INTO Schiri (SRName, SRVorname) VALUES (?, ?)", {"Abel", "Uwe"});
    sql(StammVerz, "Schiri", "INSERT INTO Schiri (SRName, SRVorname) VALUES (?, ?)", {"abel", "Anna"});
    const pbearb::EditorLogik logik;
    QStringList plaetze;
    for (const auto& p : logik.plaetze())
        plaetze << QStringLiteral("%1|%2|%3").arg(p.nr).arg(p.name).arg(p.verein);
    QCOMPARE(plaetze, (QStringList{"2|am Bach|6", "1|Waldstadion|5"}));
    QStringList schiris;
    for (const auto& s : logik.schiris())
        schiris << QStringLiteral("%1|%2|%3|%4").arg(s.nr).arg(s.name, s.vorname, s.nummer);
    // "abel" and "Abel" count as the same surname, so the first names decide: Anna before Uwe.
    // Referees entered without an SRNummer show an empty text there.
    QCOMPARE(schiris, (QStringList{"3|abel|Anna|", "2|Abel|Uwe|", "1|Zander|Udo|S-1"}));
}

void TestEditorLogik::loadingAnotherLeague() {
    TempProgramFolder folder;
    ZweiLigen ligen;
    LeagueBuilder c(QStringList{"Eintracht", "Fortuna", "Germania"});
    // Day 3 gets no game. The later check for 4 match days therefore shows that the highest day
    // counts and not the number of days with games, which is 3.
    c.name("Bezirksliga").season("2025/2026").threePoints(false).match(1, 1, 2).match(2, 2, 3).match(4, 3, 1);
    const int plan = c.build();
    sql(SpielplanVerz, "PlanID", "UPDATE PlanID SET Kontrolle = 0, ErsteSpielNr = 41 WHERE IDNr = ?", {plan});
    // A marker that a recalculation of the bye lists would overwrite; the last query of this test
    // counts how many rows still carry it.
    sql(SpielplanVerz, "Termine", "UPDATE Termine SET spielfrei = 'alt' WHERE PlanID = ?", {plan});
    // Set away from 1 so that the return to day 1 through loading can be seen.
    pbearb::AktTag = 3;
    // The spy has to be connected before the league is loaded, because it records only signals
    // sent after it was created.
    QSignalSpy gemeldet(&aenderungen::melder(), &aenderungen::Melder::geladeneGeaendert);
    const QMap<QString, QString> vorher = ligen.stand();

    pbearb::EditorLogik().LigaLaden(plan);

    QCOMPARE(AktPlanID, plan);
    QCOMPARE(AktPlanTyp, QChar('S'));
    QCOMPARE(AktStaffelname, QStringLiteral("Bezirksliga"));
    QCOMPARE(AktSpielzeit, QStringLiteral("2025/2026"));
    QCOMPARE(AktVereine, 3);
    QCOMPARE(AktSpieltage, 4);
    QCOMPARE(AktStaffelTyp, QChar('S'));
    QCOMPARE(AktDreipunkte, false);
    QCOMPARE(AktKontrolle, false);
    QCOMPARE(AktErsteSpielNr, 41);
    QCOMPARE(pbearb::AktTag, 1);
    QStringList namen;
    // Starts at 1 because the list is indexed by club position, which counts from 1.
    for (int i = 1; i < AktVereinListe.size(); ++i)
        namen << AktVereinListe[i].Name;
    QCOMPARE(namen, (QStringList{"Eintracht", "Fortuna", "Germania"}));
    QCOMPARE(gemeldet.count(), 1);
    // The settings record names the new league for the main window.
    db::Query ini({{StammVerz, "Ini"}}, "SELECT StaffelPlanID FROM Ini");
    ini.open();
    QCOMPARE(ini.asInt("StaffelPlanID"), plan);
    // Nothing is written into the games or the bye lists.
    QCOMPARE(unterschiede(vorher, ligen.stand()), QStringList{});
    db::Query t({{SpielplanVerz, "Termine"}},
                "SELECT COUNT(*) AS n FROM Termine WHERE PlanID = ? AND spielfrei = 'alt'", {plan});
    t.open();
    // Four rows for three games: day 3, which has no game, has its entry in Termine as well.
    QCOMPARE(t.asInt("n"), 4);
}

ZELTRA_TEST_MAIN(TestEditorLogik)
#include "tst_editor_logic.moc"
