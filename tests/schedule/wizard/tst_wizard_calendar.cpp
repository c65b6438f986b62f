// The wizard's month calendar: public holidays by state and year, and which actions assign a date.
#include "platform/ui/colors.h"
#include "schedule/wizard/wizard_calendar.h"
#include "tests/support/controls.h"
#include "tests/support/drive.h"
#include "tests/support/test_main.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextCharFormat>

// Checks the free functions Ostersonntag, Feiertag and Bundeslaender against fixed tables, then
// drives a shown WizardKalender through its setters, its buttons and its day grid. Qt Test runs
// the private slots in the order they are declared and feeds the rows of a _data slot to the slot
// of the same name, so the names and types in QFETCH must match the added columns. The tests share
// no members, so none depends on what another left behind. State numbers mean the same in Feiertag
// and in setLand.
class TestWizardKalender : public QObject {
    Q_OBJECT
private slots:
    void easter_data();
    void easter();
    void holidays_data();
    void holidays();
    void states();
    void onlyAClickAssigns();
};

// Gregorian Easter falls between 22 March and 25 April. The rows cover both months, such as 27
// March 2005 and 11 April 2004, and 2038 sits on the latest possible day.
void TestWizardKalender::easter_data() {
    QTest::addColumn<int>("jahr");
    QTest::addColumn<QDate>("ostern");
    QTest::newRow("2004") << 2004 << QDate(2004, 4, 11);
    QTest::newRow("2005") << 2005 << QDate(2005, 3, 27);
    QTest::newRow("2019") << 2019 << QDate(2019, 4, 21);
    QTest::newRow("2024") << 2024 << QDate(2024, 3, 31);
    QTest::newRow("2038") << 2038 << QDate(2038, 4, 25);
}

void TestWizardKalender::easter() {
    QFETCH(int, jahr);
    QFETCH(QDate, ostern);
    QCOMPARE(Ostersonntag(jahr), ostern);
}

void TestWizardKalender::holidays_data() {
    // States: 0 Baden-Württemberg, 1 Bayern, 2 Berlin, 3 Brandenburg, 5 Hamburg, 7 Mecklenburg-
    // Vorpommern, 9 Nordrhein-Westfalen, 11 Saarland, 12 Sachsen, 15 Thüringen.
    QTest::addColumn<QDate>("datum");
    QTest::addColumn<int>("land");
    QTest::addColumn<QString>("name");
    QTest::newRow("new year") << QDate(2005, 1, 1) << 5 << "Neujahr";
    QTest::newRow("epiphany BY") << QDate(2005, 1, 6) << 1 << "Heilige Drei Könige";
    // The same date in another state must give an empty text, which is how Feiertag reports a day
    // that is no holiday.
    QTest::newRow("epiphany HH") << QDate(2005, 1, 6) << 5 << "";
    // The movable days follow from Easter Sunday, here 27 March 2005: Good Friday is 2 days before
    // it, Easter Monday 1 day after, Ascension 39, Whit Monday 50 and Corpus Christi 60 days
    // after, which gives 26 May.
    QTest::newRow("good friday") << QDate(2005, 3, 25) << 5 << "Karfreitag";
    QTest::newRow("easter sunday BB") << QDate(2005, 3, 27) << 3 << "Ostersonntag";
    QTest::newRow("easter sunday BY") << QDate(2005, 3, 27) << 1 << "";
    QTest::newRow("easter monday") << QDate(2005, 3, 28) << 1 << "Ostermontag";
    QTest::newRow("ascension") << QDate(2005, 5, 5) << 12 << "Christi Himmelfahrt";
    QTest::newRow("whit monday") << QDate(2005, 5, 16) << 2 << "Pfingstmontag";
    QTest::newRow("corpus christi NW") << QDate(2005, 5, 26) << 9 << "Fronleichnam";
    QTest::newRow("corpus christi SN") << QDate(2005, 5, 26) << 12 << "";
    QTest::newRow("assumption SL") << QDate(2004, 8, 15) << 11 << "Mariä Himmelfahrt";
    // Two adjacent years pin the first year of a state's rule: Berlin is empty in 2018 and named
    // in 2019, state 7 empty in 2022 and named in 2023.
    QTest::newRow("women's day BE 2019") << QDate(2019, 3, 8) << 2 << "Internationaler Frauentag";
    QTest::newRow("women's day BE 2018") << QDate(2018, 3, 8) << 2 << "";
    QTest::newRow("women's day MV 2023") << QDate(2023, 3, 8) << 7 << "Internationaler Frauentag";
    QTest::newRow("women's day MV 2022") << QDate(2022, 3, 8) << 7 << "";
    QTest::newRow("children's day TH") << QDate(2020, 9, 20) << 15 << "Weltkindertag";
    QTest::newRow("children's day TH 2019") << QDate(2019, 9, 20) << 15 << "Weltkindertag";
    QTest::newRow("children's day TH 2018") << QDate(2018, 9, 20) << 15 << "";
    QTest::newRow("children's day SN") << QDate(2020, 9, 20) << 12 << "";
    QTest::newRow("unity") << QDate(2004, 10, 3) << 0 << "Tag der Deutschen Einheit";
    // In 2017 the day was a holiday in the whole country, so Hamburg has it one year before its
    // lasting rule begins.
    QTest::newRow("reformation HH 2017") << QDate(2017, 10, 31) << 5 << "Reformationstag";
    QTest::newRow("reformation HH 2016") << QDate(2016, 10, 31) << 5 << "";
    QTest::newRow("reformation HH 2018") << QDate(2018, 10, 31) << 5 << "Reformationstag";
    QTest::newRow("reformation BY") << QDate(2018, 10, 31) << 1 << "";
    // Niedersachsen 8, Schleswig-Holstein 14 and Bremen 4 since 2018 as Hamburg.
    for (int land : {4, 8, 14}) {
        QTest::addRow("reformation %d 2018", land) << QDate(2018, 10, 31) << land << "Reformationstag";
        QTest::addRow("reformation %d 2016", land) << QDate(2016, 10, 31) << land << "";
    }
    QTest::newRow("all saints") << QDate(2004, 11, 1) << 0 << "Allerheiligen";
    QTest::newRow("repentance SN") << QDate(2004, 11, 17) << 12 << "Buß- und Bettag";
    // The day is the last Wednesday before 23 November. In 2005 the 23rd is itself a Wednesday, so
    // a search that lets the 23rd count would miss the expected 16th.
    QTest::newRow("repentance SN 2005") << QDate(2005, 11, 16) << 12 << "Buß- und Bettag";
    QTest::newRow("repentance BY") << QDate(2004, 11, 17) << 1 << "";
    QTest::newRow("christmas") << QDate(2004, 12, 26) << 7 << "2. Weihnachtstag";
    QTest::newRow("ordinary day") << QDate(2004, 8, 14) << 0 << "";
}

void TestWizardKalender::holidays() {
    QFETCH(QDate, datum);
    QFETCH(int, land);
    QFETCH(QString, name);
    QCOMPARE(Feiertag(datum, land), name);
}

void TestWizardKalender::states() {
    QCOMPARE(Bundeslaender().size(), 16);
    // The three trailing blanks belong to the expected text, so a trimmed list entry fails here.
    QCOMPARE(Bundeslaender().first(), QStringLiteral("Baden-Württemberg   "));
    QCOMPARE(Bundeslaender().last(), QStringLiteral("Thüringen"));
}

void TestWizardKalender::onlyAClickAssigns() {
    WizardKalender k;
    testsupport::showWindow(&k);
    // The spy is attached before the first setDatum, so a signal sent by a setter or a button
    // would be counted too.
    QSignalSpy spy(&k, &WizardKalender::tagGeklickt);
    k.setDatum(QDate(2004, 7, 1));
    QCOMPARE(k.lblMonat->text(), QStringLiteral("Juli 2004"));
    QCOMPARE(k.lblDatum->text(), QStringLiteral("Donnerstag, 01. Juli 2004"));
    testsupport::click(k.btnMonatVor);
    testsupport::click(k.btnJahrVor);
    // One month forward from 1 July 2004 gives 1 August 2004, one year forward then 1 August 2005.
    QCOMPARE(k.datum(), QDate(2005, 8, 1));
    QCOMPARE(k.lblMonat->text(), QStringLiteral("August 2005"));
    QCOMPARE(spy.count(), 0);
    // A holiday of the chosen state is named and marked.
    k.setLand(11);
    k.setDatum(QDate(2005, 8, 15));
    QCOMPARE(k.lblFeiertag->text(), QStringLiteral("Mariä Himmelfahrt"));
    QCOMPARE(k.Kalender->dateTextFormat(QDate(2005, 8, 15)).background().color(), ui::color(ui::clLime));
    // Changing the state alone must refresh both the label and the grid: the mark set for state 11
    // has to be taken away again, without another setDatum.
    k.setLand(0);
    QCOMPARE(k.lblFeiertag->text(), QString());
    QCOMPARE(k.Kalender->dateTextFormat(QDate(2005, 8, 15)).background().style(), Qt::NoBrush);
    // A click on a day of the grid.
    testsupport::clickDate(k.Kalender, QDate(2005, 8, 20));
    // The count is still 1 after the later setDatum and setLand calls, so the grid click is the
    // one source of the signal.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().first().toDate(), QDate(2005, 8, 20));
}

ZELTRA_TEST_MAIN(TestWizardKalender)
#include "tst_wizard_calendar.moc"
