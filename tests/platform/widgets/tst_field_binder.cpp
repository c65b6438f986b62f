// Controls bound to the fields of a cursor, driven offscreen.
#include "platform/ui/window.h"
#include "platform/widgets/field_binder.h"
#include "tests/platform/db/db_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QIntValidator>
#include <QLineEdit>
#include <QSpinBox>
#include <QStatusBar>
#include <QVBoxLayout>

using namespace dbtest;

// Binds controls to the fields of a cursor and checks both directions: the row shows in the
// controls, and changes in the controls reach the row on post. In each test the table is declared
// before the binder that points to it, so it is destroyed after the binder. Table state is checked
// along the way, since a control change has to move the cursor out of Browse by itself, without a
// call to edit().
class TestFieldBinder : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs init and cleanup around each test function and each data row, so a posted value
    // cannot leak into the next one. A test's local tables are already gone when cleanup drops the
    // folder.
    void init() { m_pf.reset(new ProbeFolder); }
    void cleanup() { m_pf.reset(); }

    void controlsFollowAndWrite() {
        db::Table t(SpielplanVerz, "Probe");
        // The row order matters: by this index the cursor starts on "apfel" and next() reaches
        // "Äpfel".
        t.setIndex("NameIdx");
        t.open();
        widgets::FieldBinder binder(&t);
        QWidget w;
        auto* name = new QLineEdit(&w);
        auto* aktiv = new QCheckBox(&w);
        auto* datum = new QDateEdit(&w);
        auto* klein = new QSpinBox(&w);
        // Wider than what the field stores, so that 99999 further down passes the box and is
        // refused by the field.
        klein->setRange(-100000, 100000);
        auto* art = new QComboBox(&w);
        art->setEditable(true);
        binder.bind(name, "Name");
        binder.bind(aktiv, "Aktiv");
        binder.bind(datum, "Datum");
        binder.bind(klein, "Klein");
        binder.bind(art, "Notiz");
        // An unknown field name fails at bind, not at the first post. The line edit belongs to w,
        // so it is freed even though bind throws.
        QVERIFY_THROWS_EXCEPTION(db::Error, binder.bind(new QLineEdit(&w), "Gibts"));
        w.show();
        QCOMPARE(name->text(), QStringLiteral("apfel"));
        QCOMPARE(t.state(), db::Table::Browse);
        // The first keystroke puts the cursor into Edit; the value is written on Post.
        name->setFocus();
        // With the old text selected the keys replace "apfel" and do not extend it.
        name->selectAll();
        QTest::keyClicks(name, "Anton");
        QCOMPARE(t.state(), db::Table::Edit);
        // These three changes come from code and not from keys, yet they count as input and are
        // written by the post below.
        aktiv->setChecked(true);
        datum->setDate(QDate(2024, 5, 17));
        art->setCurrentText("frei");
        t.post();
        QCOMPARE(t.state(), db::Table::Browse);
        QCOMPARE(t.asString("Name"), QStringLiteral("Anton"));
        QVERIFY(t.asBool("Aktiv"));
        QCOMPARE(t.asDate("Datum"), QDate(2024, 5, 17));
        QCOMPARE(t.asString("Notiz"), QStringLiteral("frei"));
        // A spin box shows a number even for a null field, so writing back every control on post
        // would turn null into a value.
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
        // Goes to the field and not to the control; the box must follow at once, before any post.
        t.setInt("Klein", 12);
        QCOMPARE(klein->value(), 12);
        // Drops the 12 again, so that Klein is still null for the refusal that follows.
        t.cancel();
        // A value the field refuses fails at Post and leaves the row as it was.
        klein->setValue(99999);
        QVERIFY_THROWS_EXCEPTION(db::Error, t.post());
        // Ends the edit whose post failed; after it the field reads null as before.
        t.cancel();
        QVERIFY(t.isNull("Klein"));
    }

    void appendShowsAnEmptyRow() {
        db::Table t(SpielplanVerz, "Probe");
        t.open();
        widgets::FieldBinder binder(&t);
        QLineEdit name;
        binder.bind(&name, "Name");
        // Makes sure the control showed a row at first, otherwise the empty text after append
        // would prove nothing.
        QVERIFY(!name.text().isEmpty());
        t.append();
        QVERIFY(name.text().isEmpty());
        QTest::keyClicks(&name, "Neu");
        t.post();
        QCOMPARE(t.asString("Name"), QStringLiteral("Neu"));
    }

    // With no record to edit, the first key has to start an Insert where a filled cursor would go
    // to Edit.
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
        // Six keys make one record: the first starts the Insert and the other five go into the
        // same row.
        QCOMPARE(t.recordCount(), 1);
        QCOMPARE(t.asString("Name"), QStringLiteral("Erster"));
    }

    // What the control or the field refuses is said in the status line as it is typed, and the
    // store refuses it with the same sentence: nothing of it is stored.
    void refusedValueIsSaid_data() {
        // Doubles as the name of the field and as the choice of control: "Klein" gets a spin box,
        // anything else a line edit.
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("said"); // the status line; empty: taken without a word
        const QString nicht = QStringLiteral("Der Wert „%1“ ist hier nicht möglich und wird nicht "
                                             "gespeichert. Korrigieren Sie die Eingabe.");
        // 99999 lies within the box's range of ±100000, so the refusal comes from the field.
        QTest::newRow("spin box past the field") << "Klein"
                                                 << "99999" << nicht.arg("99999");
        QTest::newRow("spin box within") << "Klein"
                                         << "1234"
                                         << "";
        // Here it is the box that objects: 5 is below the validator's 10 to 99, but it can still
        // become 50, so the key is let in and the unfinished number stands there.
        QTest::newRow("number the box does not accept") << "Nr"
                                                        << "5" << nicht.arg("5");
        QTest::newRow("number the box accepts") << "Nr"
                                                << "42"
                                                << "";
    }

    void refusedValueIsSaid() {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, said);
        db::Table t(SpielplanVerz, "Probe");
        t.setIndex("NrIdx");
        t.open();
        // Read before anything is typed; a refused row must still hold this number at the end.
        const int vorher = t.asInt(box);
        widgets::FieldBinder binder(&t);
        ui::Window w;
        auto* l = new QVBoxLayout(&w);
        QWidget* control = nullptr;
        if (box == QLatin1String("Klein")) {
            auto* klein = new QSpinBox(&w);
            klein->setRange(-100000, 100000);
            control = klein;
        } else {
            auto* nr = new QLineEdit(&w);
            // The validator is a child of the line edit, so it lives as long as the box that uses
            // it.
            nr->setValidator(new QIntValidator(10, 99, nr));
            control = nr;
        }
        l->addWidget(control);
        binder.bind(control, box);
        // Called for its effect: it creates the status line in which the refusal has to appear.
        w.statusBar();
        w.show();
        control->setFocus();
        // Selects the old value so that the typed digits replace it.
        QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(control, typed);
        // Compared before any post: the sentence must already be there after the last key.
        QCOMPARE(w.statusBar()->currentMessage(), said);
        if (said.isEmpty()) {
            t.post();
            QCOMPARE(t.asInt(box), typed.toInt());
            // Accepted rows end here; the rest deals with a post that has to throw.
            return;
        }
        try {
            t.post();
            // Reached only when post did not throw.
            QFAIL("the store took a refused value");
        } catch (const db::Error& e) {
            QCOMPARE(e.message(), said);
        }
        t.cancel();
        // Reads the row again after the cancel, so the comparison is about what is stored and not
        // about a leftover of the refused input.
        t.refresh();
        QCOMPARE(t.asInt(box), vorher);
    }

private:
    std::unique_ptr<ProbeFolder> m_pf;
};

ZELTRA_TEST_MAIN(TestFieldBinder)
#include "tst_field_binder.moc"
