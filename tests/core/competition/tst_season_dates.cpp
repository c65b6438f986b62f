// The season-date helpers of the kick-off schemes: day capping, season order, window validity
// (also across the turn of the year) and finding a date's window.
#include "core/competition/season_dates.h"
#include "tests/support/test_main.h"

#include <QTest>

// Works on plain values only, without a program folder or database; each slot sets up its own
// windows, so the slots can run in any order.
class TestSeasonDates : public QObject {
    Q_OBJECT
private slots:
    void tagErmitteln_data() {
        QTest::addColumn<int>("monat");
        QTest::addColumn<int>("tag");
        QTest::addColumn<int>("ergebnis");
        QTest::newRow("31 April") << 4 << 31 << 30;
        QTest::newRow("31 June") << 6 << 31 << 30;
        QTest::newRow("31 September") << 9 << 31 << 30;
        QTest::newRow("31 November") << 11 << 31 << 30;
        // February is capped at 29 in every case, since the helper gets no year to tell a leap
        // year by.
        QTest::newRow("30 February") << 2 << 30 << 29;
        QTest::newRow("29 February stays") << 2 << 29 << 29;
        QTest::newRow("31 December stays") << 12 << 31 << 31;
        // Month 0 gives day 0 whatever the day is, while a month above 12 has no cap, so even day
        // 35 comes back as it is.
        QTest::newRow("month 0") << 0 << 15 << 0;
        QTest::newRow("month above 12 unchanged") << 13 << 35 << 35;
    }
    void tagErmitteln() {
        QFETCH(int, monat);
        QFETCH(int, tag);
        QFETCH(int, ergebnis);
        QCOMPARE(TagErmitteln(monat, tag), ergebnis);
    }

    void saisonMonat() {
        // Indexed by calendar month: the season starts in July, so July (7) is season month 1,
        // January (1) is 7 and June (6) is 12. Index 0 stands for no month and stays 0.
        const int erwartet[13] = {0, 7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6};
        for (int m = 0; m <= 12; ++m)
            QCOMPARE(SaisonMonat(m), erwartet[m]);
        QCOMPARE(SaisonMonat(13), 0);
    }

    // The columns are start day, start month, end day and end month, in the order in which
    // AnstossFenster is filled.
    void fenster_data() {
        QTest::addColumn<int>("tv");
        QTest::addColumn<int>("mv");
        QTest::addColumn<int>("tb");
        QTest::addColumn<int>("mb");
        QTest::addColumn<bool>("vollstaendig");
        QTest::addColumn<bool>("gueltig");
        QTest::newRow("August to October") << 1 << 8 << 31 << 10 << true << true;
        // Order is judged by season month: November is 5 and February 8, so the window is valid.
        // June (12) to August (2) runs backwards, although its calendar months ascend.
        QTest::newRow("November to February crosses the year") << 1 << 11 << 28 << 2 << true << true;
        QTest::newRow("March to June") << 1 << 3 << 30 << 6 << true << true;
        QTest::newRow("June to August ends before it starts") << 1 << 6 << 31 << 8 << true << false;
        QTest::newRow("February to November") << 1 << 2 << 30 << 11 << true << false;
        QTest::newRow("20 May to 10 May") << 20 << 5 << 10 << 5 << true << false;
        QTest::newRow("end equals start") << 5 << 9 << 5 << 9 << true << true;
        QTest::newRow("28 Feb to 29 Feb") << 28 << 2 << 29 << 2 << true << true;
        QTest::newRow("29 Feb to 28 Feb") << 29 << 2 << 28 << 2 << true << false;
        // An incomplete window is never valid either, so a false gueltig() alone does not tell a
        // wrong order from a missing end.
        QTest::newRow("only the start") << 1 << 8 << 0 << 0 << false << false;
        QTest::newRow("day 0") << 0 << 8 << 31 << 10 << false << false;
    }
    void fenster() {
        QFETCH(int, tv);
        QFETCH(int, mv);
        QFETCH(int, tb);
        QFETCH(int, mb);
        QFETCH(bool, vollstaendig);
        QFETCH(bool, gueltig);
        const AnstossFenster f{tv, mv, tb, mb};
        QCOMPARE(f.vollstaendig(), vollstaendig);
        QCOMPARE(f.gueltig(), gueltig);
    }

    // The first complete window out of order is reported; empty windows are never checked.
    void ersteUngueltigeZeile() {
        // The empty braces zero all eight windows, so those not set below count as incomplete. The
        // result is a row number from 1, with 0 for no error: the bad f[3] gives 4.
        AnstossFenster f[8] = {};
        f[0] = {1, 8, 31, 10};
        f[1] = {1, 11, 28, 2};
        QCOMPARE(ErsteUngueltigeZeile(f), 0);
        f[2] = {1, 3, 30, 6};
        f[3] = {1, 6, 31, 8};
        QCOMPARE(ErsteUngueltigeZeile(f), 4);
        f[1] = {10, 2, 0, 0}; // only the start: empty, not checked
        QCOMPARE(ErsteUngueltigeZeile(f), 4);
        // Now rows 2 and 4 both run backwards, 10 to 9 February in row 2, and the lower row number
        // must win.
        f[1] = {10, 2, 9, 2};
        QCOMPARE(ErsteUngueltigeZeile(f), 2);
    }

    // The expected window is an index from 0 and -1 means none, unlike the row numbers from 1
    // above.
    void fensterFuerDatum_data() {
        QTest::addColumn<QDate>("datum");
        QTest::addColumn<int>("fenster");
        QTest::newRow("first day of window 1") << QDate(2026, 8, 1) << 0;
        QTest::newRow("last day of window 1") << QDate(2026, 10, 31) << 0;
        QTest::newRow("December in the crossing window") << QDate(2026, 12, 24) << 1;
        QTest::newRow("January in the crossing window") << QDate(2027, 1, 10) << 1;
        QTest::newRow("29 February of a leap year") << QDate(2028, 2, 29) << 1;
        QTest::newRow("overlap takes the first window") << QDate(2027, 3, 15) << 2;
        QTest::newRow("July in no window") << QDate(2026, 7, 15) << -1;
        QTest::newRow("invalid date") << QDate() << -1;
    }
    void fensterFuerDatum() {
        QFETCH(QDate, datum);
        QFETCH(int, fenster);
        AnstossFenster f[8] = {};
        f[0] = {1, 8, 31, 10};
        // This window ends on 29 February so that the leap day falls inside it. Windows carry no
        // year, so dates of 2026, 2027 and 2028 are all matched against the same four.
        f[1] = {1, 11, 29, 2};
        f[2] = {1, 3, 30, 6};
        f[3] = {10, 3, 20, 3};
        QCOMPARE(FensterFuerDatum(f, datum), fenster);
    }
};

ZELTRA_TEST_MAIN(TestSeasonDates)
#include "tst_season_dates.moc"
