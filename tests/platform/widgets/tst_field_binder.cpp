// Controls bound to the fields of a cursor, driven offscreen.
#include "platform/widgets/field_binder.h"
#include "tests/platform/db/db_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QSpinBox>

using namespace dbtest;

class TestFieldBinder : public QObject {
    Q_OBJECT
private slots:
    void init() { m_pf.reset(new ProbeFolder); }
    void cleanup() { m_pf.reset(); }

    void controlsFollowAndWrite() {
        db::Table t(SpielplanVerz, "Probe");
        t.setIndex("NameIdx");
        t.open();
        widgets::FieldBinder binder(&t);
        QWidget w;
        auto* name = new QLineEdit(&w);
        auto* aktiv = new QCheckBox(&w);
        auto* datum = new QDateEdit(&w);
        auto* klein = new QSpinBox(&w);
        klein->setRange(-100000, 100000);
        auto* art = new QComboBox(&w);
        art->setEditable(true);
        binder.bind(name, "Name");
        binder.bind(aktiv, "Aktiv");
        binder.bind(datum, "Datum");
        binder.bind(klein, "Klein");
        binder.bind(art, "Notiz");
        QVERIFY_THROWS_EXCEPTION(db::Error, binder.bind(new QLineEdit(&w), "Gibts"));
        w.show();
        QCOMPARE(name->text(), QStringLiteral("apfel"));
        QCOMPARE(t.state(), db::Table::Browse);
        // The first keystroke puts the cursor into Edit; the value is written on Post.
        name->setFocus();
        name->selectAll();
        QTest::keyClicks(name, "Anton");
        QCOMPARE(t.state(), db::Table::Edit);
        aktiv->setChecked(true);
        datum->setDate(QDate(2024, 5, 17));
        art->setCurrentText("frei");
        t.post();
        QCOMPARE(t.state(), db::Table::Browse);
        QCOMPARE(t.asString("Name"), QStringLiteral("Anton"));
        QVERIFY(t.asBool("Aktiv"));
        QCOMPARE(t.asDate("Datum"), QDate(2024, 5, 17));
        QCOMPARE(t.asString("Notiz"), QStringLiteral("frei"));
        QVERIFY(t.isNull("Klein")); // untouched controls write nothing
        // Moving shows the other row; Cancel shows the stored row again.
        t.next();
        QCOMPARE(name->text(), QStringLiteral("Äpfel"));
        QVERIFY(!aktiv->isChecked());
        QTest::keyClicks(name, "x");
        QCOMPARE(t.state(), db::Table::Edit);
        t.cancel();
        QCOMPARE(name->text(), QStringLiteral("Äpfel"));
        // Code that sets a field is shown in its control.
        t.edit();
        t.setInt("Klein", 12);
        QCOMPARE(klein->value(), 12);
        t.cancel();
        // A value the field refuses fails at Post and leaves the row as it was.
        klein->setValue(99999);
        QVERIFY_THROWS_EXCEPTION(db::Error, t.post());
        t.cancel();
        QVERIFY(t.isNull("Klein"));
    }

    void appendShowsAnEmptyRow() {
        db::Table t(SpielplanVerz, "Probe");
        t.open();
        widgets::FieldBinder binder(&t);
        QLineEdit name;
        binder.bind(&name, "Name");
        QVERIFY(!name.text().isEmpty());
        t.append();
        QVERIFY(name.text().isEmpty());
        QTest::keyClicks(&name, "Neu");
        t.post();
        QCOMPARE(t.asString("Name"), QStringLiteral("Neu"));
    }

    void emptyCursorInsertsOnFirstKey() {
        db::createTable(TempVerz, probeDef("Leer"));
        db::Table t(TempVerz, "Leer");
        t.open();
        widgets::FieldBinder binder(&t);
        QLineEdit name;
        binder.bind(&name, "Name");
        QTest::keyClicks(&name, "Erster");
        QCOMPARE(t.state(), db::Table::Insert);
        t.post();
        QCOMPARE(t.recordCount(), 1);
        QCOMPARE(t.asString("Name"), QStringLiteral("Erster"));
    }

private:
    std::unique_ptr<ProbeFolder> m_pf;
};

ZELTRA_TEST_MAIN(TestFieldBinder)
#include "tst_field_binder.moc"
