// Match-day dates and kick-off times of the schedule wizard.
#include "schedule/wizard/wizard_dates.h"
#include "tests/support/test_main.h"

namespace {

// Each window reads start day, start month, end day, end month and carries no year: 1 August to 15
// December at 15:00, 1 March to 30 June at 15:30. January and February stay uncovered on purpose
// for the gap cases.
AnstossSchema autumnSpring() {
    AnstossSchema s;
    s.Bezeichnung = QStringLiteral("Herren");
    s.fenster[0] = {1, 8, 15, 12};
    s.zeit[0] = QStringLiteral("15:00");
    s.fenster[1] = {1, 3, 30, 6};
    s.zeit[1] = QStringLiteral("15:30");
    return s;
}

// The season is set first, because the windows get their years from it. The lines come back named
// but without date or time.
TerminPlanung planning(int days) {
    TerminPlanung t;
    t.setSpielzeit(QStringLiteral("2004/2005"));
    t.aufbauen(days);
    return t;
}

} // namespace

class TestWizardTermine : public QObject {
    Q_OBJECT
private slots:
    void kickOff_data();
    void kickOff();
    void overlappingWindowsLowerWins();
    void incompleteWindowIgnored();
    void dayListBuilt();
    void weeklyFillOverwrites();
    void clickFillsBelowDated();
    void deleteFromMarked();
    void schemeChangeRetimes();
    void takeOverFromStoredPlan();
    void shift_data();
    void shift();
};

void TestWizardTermine::kickOff_data() {
    QTest::addColumn<QDate>("datum");
    QTest::addColumn<QString>("zeit");
    QTest::newRow("autumn") << QDate(2004, 8, 14) << "15:00";
    QTest::newRow("spring") << QDate(2005, 3, 20) << "15:30";
    QTest::newRow("winter gap") << QDate(2005, 1, 10) << "";
    // The last day of a window still belongs to it.
    QTest::newRow("window end") << QDate(2004, 12, 15) << "15:00";
    // Day and month would fit the autumn window, but in season 2004/2005 August means 2004, so the
    // same day in 2005 gets no time.
    QTest::newRow("next season") << QDate(2005, 8, 14) << "";
    QTest::newRow("season before") << QDate(2004, 3, 20) << "";
}

void TestWizardTermine::kickOff() {
    QFETCH(QDate, datum);
    QFETCH(QString, zeit);
    TerminPlanung t = planning(1);
    QCOMPARE(t.anstossZeit(datum), QString()); // no scheme chosen
    t.schemaSetzen(autumnSpring());
    QCOMPARE(t.anstossZeit(datum), zeit);
}

void TestWizardTermine::overlappingWindowsLowerWins() {
    AnstossSchema s = autumnSpring();
    // This window spans the whole season. 1 September lies in windows 0 and 2 and takes the time
    // of 0; 10 January lies in window 2 alone.
    s.fenster[2] = {1, 7, 30, 6};
    s.zeit[2] = QStringLiteral("11:00");
    TerminPlanung t = planning(1);
    t.schemaSetzen(s);
    QCOMPARE(t.anstossZeit(QDate(2004, 9, 1)), QStringLiteral("15:00"));
    QCOMPARE(t.anstossZeit(QDate(2005, 1, 10)), QStringLiteral("11:00"));
}

void TestWizardTermine::incompleteWindowIgnored() {
    AnstossSchema s;
    // End day 0 makes the window incomplete although it has a time.
    s.fenster[0] = {1, 8, 0, 12};
    s.zeit[0] = QStringLiteral("15:00");
    s.fenster[1] = {1, 8, 15, 12}; // no time: not a complete window
    TerminPlanung t = planning(1);
    t.schemaSetzen(s);
    QCOMPARE(t.anstossZeit(QDate(2004, 9, 1)), QString());
    QVERIFY(!t.schema().fenster[0].vollstaendig());
    QVERIFY(!t.schema().fenster[1].vollstaendig());
}

void TestWizardTermine::dayListBuilt() {
    TerminPlanung t = planning(3);
    QCOMPARE(t.zeilenText(2), QStringLiteral("3. Spieltag;;;"));
    t.aufbauen(2); // surplus lines stay
    QCOMPARE(t.anzahl(), 3);
    t.aufbauen(5);
    QCOMPARE(t.anzahl(), 5);
    QCOMPARE(t.zeilen()[4].name, QStringLiteral("5. Spieltag"));
    QCOMPARE(t.saisonBeginn(), QDate(2004, 7, 1));
}

void TestWizardTermine::weeklyFillOverwrites() {
    TerminPlanung t = planning(10);
    t.schemaSetzen(autumnSpring());
    t.datumZuweisen(9, QDate(2005, 5, 1));
    t.datumZuweisen(2, QDate(2004, 8, 14));
    QCOMPARE(t.zeilenText(2), QStringLiteral("3. Spieltag;Sa;14.08.2004;15:00"));
    t.wochenErgaenzen(2);
    QCOMPARE(t.zeilen()[3].datum, QDate(2004, 8, 21));
    QCOMPARE(t.zeilen()[9].datum, QDate(2004, 10, 2));
    QCOMPARE(t.zeilen()[9].zeit, QStringLiteral("15:00"));
    // Lines above the starting one are left alone.
    QVERIFY(!t.zeilen()[1].datum.isValid());
    // The last line or an undated one fills nothing.
    TerminPlanung u = planning(3);
    u.datumZuweisen(2, QDate(2004, 8, 14));
    u.wochenErgaenzen(2);
    u.wochenErgaenzen(0);
    QVERIFY(!u.zeilen()[1].datum.isValid());
}

void TestWizardTermine::clickFillsBelowDated() {
    TerminPlanung t = planning(3);
    t.datumZuweisen(0, QDate(2004, 8, 14));
    QVERIFY(!t.zeileGeklickt(0));
    QVERIFY(!t.zeileGeklickt(2)); // the line above has no date
    QVERIFY(t.zeileGeklickt(1));
    QCOMPARE(t.zeilen()[1].datum, QDate(2004, 8, 21));
    QVERIFY(!t.zeileGeklickt(1)); // already dated
    t.zeileLeeren(1);
    QCOMPARE(t.zeilenText(1), QStringLiteral("2. Spieltag;;;"));
}

void TestWizardTermine::deleteFromMarked() {
    TerminPlanung t = planning(4);
    t.datumZuweisen(0, QDate(2004, 8, 14));
    // Gives all four lines a date, 14 August to 4 September, so that a cleared line can be told
    // from one that never had a date.
    t.wochenErgaenzen(0);
    t.loeschenAb(3); // the last line: nothing
    QVERIFY(t.zeilen()[3].datum.isValid());
    // The marked line itself is cleared along with those below it.
    t.loeschenAb(1);
    QVERIFY(t.zeilen()[0].datum.isValid());
    QVERIFY(!t.zeilen()[1].datum.isValid());
    QVERIFY(!t.zeilen()[3].datum.isValid());
}

void TestWizardTermine::schemeChangeRetimes() {
    TerminPlanung t = planning(2);
    t.datumZuweisen(0, QDate(2004, 8, 14));
    // With no scheme chosen, assigning a date leaves the time empty.
    QCOMPARE(t.zeilen()[0].zeit, QString());
    t.schemaSetzen(autumnSpring());
    t.zeitenAnwenden();
    QCOMPARE(t.zeilen()[0].zeit, QStringLiteral("15:00"));
    QCOMPARE(t.zeilen()[1].zeit, QString());
    t.keinSchema();
    // Applying the times without a scheme empties them but keeps the dates.
    t.zeitenAnwenden();
    QCOMPARE(t.zeilenText(0), QStringLiteral("1. Spieltag;Sa;14.08.2004;"));
}

void TestWizardTermine::takeOverFromStoredPlan() {
    TerminPlanung t = planning(3);
    t.schemaSetzen(autumnSpring());
    // This date must vanish: the stored plan has none for the second line, and an empty entry
    // replaces what was there.
    t.datumZuweisen(1, QDate(2004, 8, 21));
    t.uebernehmen({{QDate(2004, 8, 7), QStringLiteral("18:00")},
                   {QDate(), QString()},
                   {QDate(2004, 8, 28), QString()},
                   {QDate(2004, 9, 4), QStringLiteral("15:00")}});
    QCOMPARE(t.zeilenText(0), QStringLiteral("1. Spieltag;Sa;07.08.2004;18:00")); // its own time
    QCOMPARE(t.zeilenText(1), QStringLiteral("2. Spieltag;;;"));
    // 28 August lies in the autumn window, yet the stored empty time stays and is not filled from
    // the scheme.
    QCOMPARE(t.zeilenText(2), QStringLiteral("3. Spieltag;Sa;28.08.2004;"));
    // The fourth stored entry has no line to go to and adds none.
    QCOMPARE(t.anzahl(), 3);
}

void TestWizardTermine::shift_data() {
    QTest::addColumn<QString>("zeit");
    QTest::addColumn<int>("minuten");
    QTest::addColumn<QString>("ergebnis");
    QTest::newRow("later") << "13:00" << 120 << "15:00";
    QTest::newRow("earlier") << "15:30" << -45 << "14:45";
    QTest::newRow("same") << "15:00" << 0 << "15:00";
    QTest::newRow("empty") << "" << 60 << "";
    QTest::newRow("up to the last minute") << "22:59" << 60 << "23:59";
    QTest::newRow("down to midnight") << "01:30" << -90 << "00:00";
    // A time that would leave its day is refused (the date does not move with it).
    QTest::newRow("past midnight") << "23:30" << 30 << "-";
    QTest::newRow("before midnight") << "00:30" << -60 << "-";
}

void TestWizardTermine::shift() {
    QFETCH(QString, zeit);
    QFETCH(int, minuten);
    QFETCH(QString, ergebnis);
    // "-" stands for a refused shift, an empty optional. An empty time is not refused: it comes
    // back as an empty text, so the two cases stay apart.
    QCOMPARE(ZeitVerschieben(zeit, minuten).value_or(QStringLiteral("-")), ergebnis);
    QVector<TerminZeile> tage{{"1. Spieltag", QDate(2004, 8, 14), "15:00"},
                              {"2. Spieltag", QDate(2004, 8, 21), zeit}};
    // The result is the number of the day whose time would leave its date, counted from 1, or 0 if
    // there is none. For 23:30 plus 30 minutes that is 2.
    QCOMPARE(VerschiebungVerlaesstTag(tage, 2, minuten), ergebnis == QLatin1String("-") ? 2 : 0);
    // With 1 the second line has no influence. The first line's 15:00 stays within its day for
    // every shift in the table, from -90 to 120.
    QCOMPARE(VerschiebungVerlaesstTag(tage, 1, minuten), 0);
}

ZELTRA_TEST_MAIN(TestWizardTermine)
#include "tst_wizard_dates.moc"
