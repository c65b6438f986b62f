// The grid model over a cursor, driven offscreen.
#include "db_fixture.h"
#include "platform/db/table_model.h"

#include <QTableView>

using namespace dbtest;

// Runs the table model over one indexed cursor, with a view attached, in a single test whose steps
// build on each other. It reads cells first, then narrows the rows with a filter, edits a cell and
// appends a row through the cursor. The expected row numbers depend on the steps before, so their
// order matters.
class TestTableModel : public QObject {
    Q_OBJECT
private slots:
    void init() { m_pf.reset(new ProbeFolder); }
    // The test's cursor, model and view are locals, so they are destroyed before this reset.
    void cleanup() { m_pf.reset(); }

    void gridModel() {
        db::Table t(SpielplanVerz, "Probe");
        t.setIndex("NameIdx");
        t.open();
        db::TableModel model(&t, {"Name", "Nr", "Datum"});
        QTableView view;
        view.setModel(&model);
        view.show();
        QCOMPARE(model.rowCount(), 5);
        QCOMPARE(model.columnCount(), 3);
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nr"));
        QCOMPARE(model.index(1, 0).data().toString(), QStringLiteral("Äpfel"));
        QCOMPARE(model.index(3, 1).data().toInt(), 4);
        QCOMPARE(model.index(0, 2).data().toString(), QString());
        // Reading cells never moves the cursor.
        QCOMPARE(t.recNo(), 0);
        // The grid follows filters and writes through the cursor.
        t.setFilterText("(Nr >= 3)");
        QCOMPARE(model.rowCount(), 3);
        model.setEditable(true);
        QVERIFY(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
        QVERIFY(model.setData(model.index(1, 2), QDate(2025, 1, 2)));
        // Unlike reading, setData moves the cursor to the edited row, and the new date shows
        // before post().
        QCOMPARE(t.recNo(), 1);
        QCOMPARE(model.index(1, 2).data().toString(), QStringLiteral("02.01.2025"));
        t.post();
        QCOMPARE(t.asDate("Datum"), QDate(2025, 1, 2));
        t.append();
        t.setInt("Nr", 9);
        t.setString("Name", "Aaron");
        t.post();
        // Nr 9 passes the filter, so three rows become four; "Aaron" sorts first under NameIdx,
        // hence row 0.
        QCOMPARE(model.rowCount(), 4);
        QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("Aaron"));
        QCOMPARE(model.currentRow(), 0);
    }

private:
    std::unique_ptr<ProbeFolder> m_pf;
};

ZELTRA_TEST_MAIN(TestTableModel)
#include "tst_table_model.moc"
