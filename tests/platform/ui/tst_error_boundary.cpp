// The error boundary: an exception that leaves a slot unwinds (a transaction rolls back), is shown
// in the default error box through the prompt service, and the program goes on.
#include "core/globals.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "platform/db/transaction.h"
#include "platform/ui/ui.h"
#include "tests/support/drive.h"
#include "tests/support/fakes.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_main.h"

#include <QPushButton>
#include <QVBoxLayout>
#include <stdexcept>

namespace {

// A window whose button writes one row inside a transaction and then fails in the way the flags
// choose. The flags must be set before the click. failAfterWrite gates the other two, and throwStd
// wins over engineError.
class TProbe : public ui::Window {
    Q_OBJECT
public:
    TProbe() {
        auto* l = new QVBoxLayout(this);
        btnSpeichern = new QPushButton(QStringLiteral("speichern"), this);
        l->addWidget(btnSpeichern);
        connect(btnSpeichern, &QPushButton::clicked, this, &TProbe::btnSpeichernClick);
    }
    QPushButton* btnSpeichern;
    bool failAfterWrite = true;
    bool throwStd = false;
    bool engineError = false;
    // Set after the commit, so it stays false on each path that throws.
    bool reachedEnd = false;

    // An exception destroys the locals in reverse order: the transaction, the table, then the
    // hourglass. The posted row is undone because commit was not reached, and the wait cursor goes
    // last.
    void btnSpeichernClick() {
        ui::Hourglass busy;
        db::Table t(StammVerz, QStringLiteral("Torart"));
        t.open();
        db::Transaction tr({{StammVerz, QStringLiteral("Torart")}});
        t.append();
        t.setString(QStringLiteral("Torart"), QStringLiteral("Fallrückzieher"));
        t.post();
        if (failAfterWrite) {
            if (throwStd) throw std::runtime_error("kaputt");
            // The insert is meant to collide with an existing key and throw from inside execSql.
            // If it went through, the throw below would show a different text and the data row
            // would fail.
            if (engineError)
                db::execSql({{StammVerz, QStringLiteral("Torart")}},
                            QStringLiteral("INSERT INTO Torart (TNr, Torart) VALUES (1, 'doppelt')"));
            throw db::Error(QStringLiteral("Die Tabelle ist gesperrt"));
        }
        tr.commit();
        reachedEnd = true;
    }
};

// Opens a table object of its own, so the count doesn't depend on the state of the probe's table.
int rows() {
    db::Table t(StammVerz, QStringLiteral("Torart"));
    t.open();
    return t.recordCount();
}

} // namespace

class TestErrorBoundary : public QObject {
    Q_OBJECT
private slots:
    void exceptionInASlotReachesTheErrorBoxAndRollsBack_data();
    void exceptionInASlotReachesTheErrorBoxAndRollsBack();
    void withoutAnExceptionTheWriteStays();
    void exceptionInATimerIsCaughtToo();
};

void TestErrorBoundary::exceptionInASlotReachesTheErrorBoxAndRollsBack_data() {
    QTest::addColumn<bool>("throwStd");
    QTest::addColumn<bool>("engineError");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("details");
    // The message is thrown without a full stop; the box adds it.
    QTest::newRow("db::Error") << false << false << "Die Tabelle ist gesperrt." << "";
    QTest::newRow("std::exception") << true << false << "kaputt." << "";
    // The engine's refusal: a German sentence naming the table; its own text only in the details.
    QTest::newRow("engine error") << false << true
                                  << "Ein Datensatz mit diesem Schlüssel ist in der Tabelle \u201ETorart.DB\u201C "
                                     "bereits vorhanden."
                                  << "UNIQUE constraint failed";
}

void TestErrorBoundary::exceptionInASlotReachesTheErrorBoxAndRollsBack() {
    QFETCH(bool, throwStd);
    QFETCH(bool, engineError);
    QFETCH(QString, shown);
    QFETCH(QString, details);
    // Declared before the window, so the folder outlives it.
    testsupport::TempProgramFolder folder;
    const int before = rows();
    TProbe w;
    w.throwStd = throwStd;
    w.engineError = engineError;
    testsupport::showWindow(&w);
    // The answer has to be queued before the click, because the box opens and is answered before
    // click returns.
    testsupport::prompts().expect(shown, ui::Ok);
    testsupport::click(w.btnSpeichern);
    QVERIFY(testsupport::prompts().allAnswered());
    const ui::PromptRequest box = testsupport::prompts().last();
    QCOMPARE(box.text, shown);
    QCOMPARE(box.caption, ui::applicationTitle());
    QCOMPARE(box.icon, ui::Icon::Error);
    QCOMPARE(box.buttons, ui::Buttons(ui::Ok));
    // The engine's text goes on after the expected start, so only the prefix is compared. An empty
    // expectation needs its own branch, since every string starts with an empty one.
    QVERIFY2(details.isEmpty() ? box.details.isEmpty() : box.details.startsWith(details), qPrintable(box.details));
    // The SQL statement must not reach the user, neither in the message nor in the details.
    QVERIFY2(!box.details.contains("INSERT") && !box.text.contains("INSERT"), qPrintable(box.details));
    QCOMPARE(rows(), before);                          // rolled back
    QCOMPARE(QApplication::overrideCursor(), nullptr); // the hourglass went with the stack
    QVERIFY(w.isVisible());                            // the program goes on
}

void TestErrorBoundary::withoutAnExceptionTheWriteStays() {
    testsupport::TempProgramFolder folder;
    const int before = rows();
    TProbe w;
    w.failAfterWrite = false;
    testsupport::showWindow(&w);
    testsupport::click(w.btnSpeichern);
    QVERIFY(w.reachedEnd);
    // Counting relative to the start keeps the test independent of how many rows the table ships
    // with.
    QCOMPARE(rows(), before + 1);
    QCOMPARE(testsupport::prompts().count(), 0);
}

void TestErrorBoundary::exceptionInATimerIsCaughtToo() {
    testsupport::prompts().expect(QStringLiteral("Zeitgeber"), ui::Ok);
    // The zero timer fires inside processEvents below, so this exception starts from the event
    // loop and not from a widget's signal.
    QTimer::singleShot(0, this, [] { throw std::runtime_error("Zeitgeber"); });
    QCoreApplication::processEvents();
    QVERIFY(testsupport::prompts().allAnswered());
}

ZELTRA_TEST_MAIN(TestErrorBoundary)
#include "tst_error_boundary.moc"
