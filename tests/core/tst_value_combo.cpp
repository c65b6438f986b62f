/*
 * Checks a combo box that keeps a list of value strings beside its items: how the value of the
 * current choice is read, how both lists are sorted together and how both are emptied. The helper
 * fill sets items and values by separate calls, so a test can give the two lists different
 * lengths, and items reads the texts back for comparison. Values belong to items by index alone.
 * Reading a value as a number depends on call order, because ActualInt follows a new choice only
 * after Actual has been called.
 */
#include "core/value_combo.h"
#include "tests/support/test_main.h"

#include <QSignalSpy>

namespace {
void fill(TQZComboBox& c, const QStringList& items, const QStringList& values) {
    c.Clear();
    c.addItems(items);
    c.ValueList() = values;
}

QStringList items(const TQZComboBox& c) {
    QStringList r;
    for (int i = 0; i < c.count(); ++i)
        r << c.itemText(i);
    return r;
}
} // namespace

class TestValueCombo : public QObject {
    Q_OBJECT
private slots:
    void actualFollowsTheChoice() {
        TQZComboBox c;
        fill(c, {"alle Vereine", "SV Nord", "TuS Süd"}, {"0", "17", "4"});
        c.setCurrentIndex(-1);
        QCOMPARE(c.Actual(), QString());
        QCOMPARE(c.ActualInt(), 0);
        c.setCurrentIndex(1);
        // ActualInt is the last read of Actual, not the current choice.
        QCOMPARE(c.ActualInt(), 0);
        // This call moves ActualInt from 0 to 17. After index 2 is chosen it still gives 17, until
        // Actual returns "4".
        QCOMPARE(c.Actual(), QStringLiteral("17"));
        QCOMPARE(c.ActualInt(), 17);
        c.setCurrentIndex(2);
        QCOMPARE(c.ActualInt(), 17);
        QCOMPARE(c.Actual(), QStringLiteral("4"));
        QCOMPARE(c.ActualInt(), 4);
        QCOMPARE(c.Count(), 3);
    }

    void itemWithoutValueHasAnEmptyActual() {
        TQZComboBox c;
        fill(c, {"A", "B", "C"}, {"1"});
        c.setCurrentIndex(2);
        QCOMPARE(c.Actual(), QString());
        QCOMPARE(c.ActualInt(), 0);
        c.ValueList() = {"x"};
        c.setCurrentIndex(0);
        QCOMPARE(c.Actual(), QStringLiteral("x"));
        QCOMPARE(c.ActualInt(), 0); // not a number
    }

    void sortKeepsValuesWithItems_data() {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QStringList>("sortedItems");
        QTest::addColumn<QStringList>("sortedValues");
        QTest::newRow("by name, German, ignoring case")
            << QStringList{"Zebra", "müller", "apfel", "Mayer"} << QStringList{"3", "2", "1", "5"}
            << QStringList{"apfel", "Mayer", "müller", "Zebra"} << QStringList{"1", "5", "2", "3"};
        QTest::newRow("item with semicolons stays whole")
            << QStringList{"B;x;y", "A"} << QStringList{"2", "1"} << QStringList{"A", "B;x;y"}
            << QStringList{"1", "2"};
        // C has "3", A has "1" and B has none. Once sorted, B stands between them with an empty
        // string, so the value list grows to the length of the item list.
        QTest::newRow("fewer values than items") << QStringList{"C", "A", "B"} << QStringList{"3", "1"}
                                                 << QStringList{"A", "B", "C"} << QStringList{"1", "", "3"};
        QTest::newRow("no values at all")
            << QStringList{"B", "A"} << QStringList{} << QStringList{"A", "B"} << QStringList{"", ""};
        // Equal items are ordered by comparing their values as text: "10" comes before "9" because
        // the character 1 sorts before 9, although the number is larger.
        QTest::newRow("equal texts by value text")
            << QStringList{"X", "A", "X"} << QStringList{"9", "5", "10"} << QStringList{"A", "X", "X"}
            << QStringList{"5", "10", "9"};
        QTest::newRow("values beyond the items are dropped")
            << QStringList{"B", "A"} << QStringList{"2", "1", "99"} << QStringList{"A", "B"}
            << QStringList{"1", "2"};
        QTest::newRow("empty") << QStringList{} << QStringList{} << QStringList{} << QStringList{};
    }
    void sortKeepsValuesWithItems() {
        QFETCH(QStringList, items);
        QFETCH(QStringList, values);
        QFETCH(QStringList, sortedItems);
        QFETCH(QStringList, sortedValues);
        TQZComboBox c;
        fill(c, items, values);
        c.SortWithValues();
        // The leading :: reaches the helper function; QFETCH has declared a local variable called
        // items that hides it.
        QCOMPARE(::items(c), sortedItems);
        QCOMPARE(c.ValueList(), sortedValues);
        for (int i = 0; i < c.count(); ++i) {
            c.setCurrentIndex(i);
            QCOMPARE(c.Actual(), sortedValues.at(i));
        }
    }

    void sortLeavesNoChoiceAndSendsNoChange() {
        TQZComboBox c;
        fill(c, {"B", "A"}, {"2", "1"});
        c.setCurrentIndex(1);
        // The spy is created after the choice above, so it counts only signals sent while sorting.
        QSignalSpy changed(&c, &QComboBox::currentIndexChanged);
        c.SortWithValues();
        QCOMPARE(c.currentIndex(), -1);
        QCOMPARE(c.Actual(), QString());
        QCOMPARE(changed.count(), 0);
    }

    void clearEmptiesBothLists() {
        TQZComboBox c;
        fill(c, {"A", "B"}, {"1", "2"});
        c.Clear();
        QCOMPARE(c.count(), 0);
        QCOMPARE(c.Count(), 0);
        c.addItem("N");
        c.ValueList().append("7");
        c.setCurrentIndex(0);
        QCOMPARE(c.Actual(), QStringLiteral("7"));
        // clear() is the same as Clear(): no stale values stay behind.
        c.clear();
        QCOMPARE(c.Count(), 0);
        c.setValueList({"a", "b"});
        QCOMPARE(c.ValueList(), (QStringList{"a", "b"}));
    }
};

ZELTRA_TEST_MAIN(TestValueCombo)
#include "tst_value_combo.moc"
