// The date edit: the empty state, typed dates, the drop-down calendar, the bindable property.
#include "platform/widgets/date_edit.h"
#include "tests/support/controls.h"
#include "tests/support/drive.h"
#include "tests/support/fakes.h"
#include "tests/support/test_main.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QVBoxLayout>

// Exercises the date edit by calling its setters, by sending keys to a shown widget and by
// clicking a day in its calendar. Functions ending in _data hand rows to the function of the same
// name, which reads the columns back with QFETCH. Each test builds its own edit, so no date
// carries over; what typedText shares with the rest of the program is the prompt store, where a
// message has to be expected before the step that raises it. Value, shown text and day number are
// compared separately, because a refused text leaves value and text different.
class TestDateEdit : public QObject {
    Q_OBJECT
private slots:
    void emptyStateShowsNothing_data();
    void emptyStateShowsNothing();
    void dayNumbersOfTheOriginalPlatform();
    void typedText_data();
    void typedText();
    void valueIsTheUserPropertyWithASignal();
    void calendarChoosesADate();
};

// Zero and negative day numbers all stand for "no date", however far below zero they lie.
void TestDateEdit::emptyStateShowsNothing_data() {
    QTest::addColumn<double>("dayNumber");
    QTest::newRow("0") << 0.0;
    QTest::newRow("-1") << -1.0;
    QTest::newRow("-700") << -700.0;
}

void TestDateEdit::emptyStateShowsNothing() {
    QFETCH(double, dayNumber);
    widgets::DateEdit e;
    // A real date goes in first, so the emptiness below is the work of setDayNumber and not the
    // state of a fresh edit.
    e.setDate(QDate(2026, 12, 15));
    e.setDayNumber(dayNumber);
    QVERIFY(e.isEmpty());
    QVERIFY(!e.date().isValid());
    QCOMPARE(e.text(), QString());
    // The number passed in is not kept: after -700 the edit answers 0.0, the same as after 0.
    QCOMPARE(e.dayNumber(), 0.0);
    // Filled again so that the null date has something to clear.
    e.setDate(QDate(2026, 1, 3));
    e.setDate(QDate()); // NULL field
    QCOMPARE(e.text(), QString());
}

void TestDateEdit::dayNumbersOfTheOriginalPlatform() {
    widgets::DateEdit e;
    // Day 0 is 30 December 1899, so day 1 is the 31st and day 2 is 1 January 1900.
    e.setDayNumber(2);
    QCOMPARE(e.date(), QDate(1900, 1, 1));
    e.setDate(QDate(2006, 8, 12));
    QCOMPARE(e.text(), QStringLiteral("12.08.2006"));
    // The expected number is counted from day 0 to the date, which gives 38941 for 12 August 2006.
    QCOMPARE(e.dayNumber(), double(QDate(1899, 12, 30).daysTo(QDate(2006, 8, 12))));
}

void TestDateEdit::typedText_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("shown");
    // True when leaving the edit must raise the message; the typed text then stays on show while
    // the date keeps its earlier value.
    QTest::addColumn<bool>("refused");
    QTest::newRow("full") << ""
                          << "24.12.2026" << QDate(2026, 12, 24) << "24.12.2026" << false;
    QTest::newRow("short day and month") << ""
                                         << "1.2.2027" << QDate(2027, 2, 1) << "01.02.2027" << false;
    // An empty text is a valid entry: it clears the date without a message.
    QTest::newRow("emptied") << "01.01.2026"
                             << "" << QDate() << "" << false;
    // Value and text part here: date() stays at 1 January while the edit still shows 31.02.2026.
    QTest::newRow("no date keeps the old one") << "01.01.2026"
                                               << "31.02.2026" << QDate(2026, 1, 1) << "31.02.2026" << true;
    QTest::newRow("impossible birth date") << ""
                                           << "31.02.1990" << QDate() << "31.02.1990" << true;
    QTest::newRow("month 13") << ""
                              << "01.13.2026" << QDate() << "01.13.2026" << true;
    QTest::newRow("garbage on empty") << ""
                                      << "12.12" << QDate() << "12.12" << true;
    // The letters never reach the text, so there is nothing to refuse on leaving and no message is
    // expected.
    QTest::newRow("letters refused") << ""
                                     << "ab" << QDate() << "" << false;
}

void TestDateEdit::typedText() {
    QFETCH(QString, before);
    QFETCH(QString, typed);
    QFETCH(QDate, date);
    QFETCH(QString, shown);
    QFETCH(bool, refused);
    QWidget w;
    auto* l = new QVBoxLayout(&w);
    auto* e = new widgets::DateEdit(&w);
    // A second widget that can take the focus; without it the edit could not be left.
    auto* other = new QLineEdit(&w);
    l->addWidget(e);
    l->addWidget(other);
    // Rows with an empty "before" rely on parse turning "" into a null date.
    e->setDate(widgets::DateEdit::parse(before));
    testsupport::showWindow(&w);
    e->setFocus();
    e->selectAll();
    // Clears the selected text. In the row "emptied" this key is the whole input, since keyClicks
    // sends nothing for "".
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, typed);
    // Has to come before the focus moves, because the message is raised while the edit is being
    // left.
    if (refused)
        testsupport::prompts().expect(QStringLiteral("„%1“ ist kein gültiges Datum. Geben Sie das Datum als "
                                                     "TT.MM.JJJJ ein.")
                                          .arg(typed),
                                      ui::Ok);
    other->setFocus(Qt::TabFocusReason); // leaving the edit takes the text
    // Runs what the focus change has queued, so the comparisons see the settled state.
    QCoreApplication::processEvents();
    QCOMPARE(e->date(), date);
    QCOMPARE(e->text(), shown);
    QVERIFY(testsupport::prompts().allAnswered());
    // Exactly one message for a refused date, so the same text is not complained about twice.
    QCOMPARE(testsupport::prompts().count(), refused ? 1 : 0);
    // A refused date keeps the focus, with the text selected for correcting.
    QCOMPARE(QApplication::focusWidget(), refused ? static_cast<QWidget*>(e) : other);
    if (refused) QCOMPARE(e->selectedText(), shown);
}

// Qt's generic bindings find a widget's value through the user property, so its name, type and
// notify signal are part of what callers depend on.
void TestDateEdit::valueIsTheUserPropertyWithASignal() {
    widgets::DateEdit e;
    const QMetaProperty p = e.metaObject()->userProperty();
    QCOMPARE(QByteArray(p.name()), QByteArray("date"));
    QCOMPARE(p.metaType(), QMetaType::fromType<QDate>());
    QVERIFY(p.hasNotifySignal());
    QSignalSpy spy(&e, &widgets::DateEdit::dateChanged);
    QVERIFY(p.write(&e, QDate(2026, 5, 1)));
    QCOMPARE(e.text(), QStringLiteral("01.05.2026"));
    QVERIFY(p.write(&e, QDate()));
    QCOMPARE(p.read(&e).toDate(), QDate());
    // Two real changes, from null to 1 May and back to null, give two signals.
    QCOMPARE(spy.count(), 2);
    e.setDate(QDate()); // no change, no signal
    QCOMPARE(spy.count(), 2);
    // Typing emits too.
    testsupport::showWindow(&e);
    testsupport::type(&e, "03.03.2026");
    QTest::keyClick(&e, Qt::Key_Return);
    // The ten typed characters add a single signal, for the finished date; the partial texts on
    // the way emit nothing.
    QCOMPARE(spy.count(), 3);
    QCOMPARE(spy.last().first().toDate(), QDate(2026, 3, 3));
}

void TestDateEdit::calendarChoosesADate() {
    widgets::DateEdit e;
    e.setDate(QDate(2026, 6, 10));
    testsupport::showWindow(&e);
    e.showCalendar();
    // The calendar is looked up as a descendant of the edit, so the drop-down has to stay in its
    // object tree.
    auto* cal = e.findChild<QCalendarWidget*>();
    QVERIFY(cal && cal->isVisible());
    QCOMPARE(cal->selectedDate(), QDate(2026, 6, 10));
    QCOMPARE(cal->firstDayOfWeek(), Qt::Monday);
    // One click both takes the date and closes the calendar.
    testsupport::clickDate(cal, QDate(2026, 6, 20));
    QVERIFY(!cal->isVisible());
    QCOMPARE(e.date(), QDate(2026, 6, 20));
}

ZELTRA_TEST_MAIN(TestDateEdit)
#include "tst_date_edit.moc"
