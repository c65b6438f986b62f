// The grid: cells with fixed rows, cell colours as flags, hidden columns, sorting, TSV load.
#include "platform/text/cp1252.h"
#include "platform/ui/colors.h"
#include "platform/widgets/grid.h"
#include "tests/support/drive.h"
#include "tests/support/test_main.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>

// Checks the grid through its cell calls, through the Qt model behind it and through real clicks
// and keys. Positions are given as column first, then row, and rows count from the top including
// the fixed ones; the model leaves the fixed rows out, so indexOf has to translate between the
// two. Tests about contents and colours work on a grid that is never shown, while those about
// clicking and editing show it first, since they need geometry and focus. Each test fills its own
// grid.
class TestGrid : public QObject {
    Q_OBJECT
private slots:
    void fixedRowIsTheHeader();
    void cellColoursAreFlags();
    void hiddenColumnsKeepTheirValues();
    void sortMovesWholeRowsBelowTheFixedRows_data();
    void sortMovesWholeRowsBelowTheFixedRows();
    void loadsATabSeparatedFile();
    void loadOfAMissingFileFails();
    void clickReportsGridCoordinates();
    void editingReportsTheCell();
    void tabSkipsHiddenRowsAndLockedCells();
};

// Takes the column count from the first row, so rows must not be empty. The size is set before the
// texts because a write outside the grid is dropped.
static void fill(widgets::Grid& g, const QList<QStringList>& rows) {
    g.setColCount(int(rows.first().size()));
    g.setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        g.setRowTexts(r, rows[r]);
}

void TestGrid::fixedRowIsTheHeader() {
    widgets::Grid g;
    g.setFixedRows(1);
    fill(g, {{"Nr", "Verein"}, {"1", "TuS"}, {"2", "SV"}});
    // Three grid rows less one fixed row leave two in the model.
    QCOMPARE(g.model()->rowCount(), 2);
    QCOMPARE(g.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Verein"));
    // Grid row 2 is row 1 of the model, the one with "SV".
    QCOMPARE(g.model()->data(g.indexOf(1, 2)).toString(), QStringLiteral("SV"));
    QCOMPARE(g.cell(1, 0), QStringLiteral("Verein"));
    QCOMPARE(g.cell(5, 5), QString()); // outside: empty, no crash
    // Writing outside is ignored as well: the grid does not grow to make room.
    g.setCell(5, 5, "x");
    QCOMPARE(g.rowCount(), 3);
    // Growing keeps the cells.
    g.setRowCount(4);
    g.setCell(0, 3, "3");
    QCOMPARE(g.colTexts(0), (QStringList{"Nr", "1", "2", "3"}));
    // Cells are read-only until setEditable(true) is called.
    QVERIFY(!(g.model()->flags(g.indexOf(0, 1)) & Qt::ItemIsEditable));
}

void TestGrid::cellColoursAreFlags() {
    widgets::Grid g;
    g.setFixedRows(1);
    g.setFixedCols(1);
    fill(g, {{"", "a"}, {"1", "b"}});
    const QColor normal = ui::color(ui::kWindowColour);
    const QColor fixed = ui::color(ui::kPanelColour);
    g.setColor(normal);
    g.setFixedColor(fixed);
    QCOMPARE(g.cellColor(1, 1), normal); // unmarked: the grid's colour
    // Column 0 is fixed, so this cell takes the fixed colour although its row is an ordinary one.
    QCOMPARE(g.cellColor(0, 1), fixed);
    g.setCellColor(1, 1, ui::color(ui::clAqua));
    QCOMPARE(g.cellColor(1, 1), ui::color(ui::clAqua));
    QCOMPARE(g.model()->data(g.indexOf(1, 1), Qt::BackgroundRole).value<QColor>(), ui::color(ui::clAqua));
    // An invalid colour removes the mark; the cell falls back to the grid's colour.
    g.setCellColor(1, 1, QColor());
    QCOMPARE(g.cellColor(1, 1), normal);
    g.setCellFontColor(1, 1, Qt::red);
    g.setCellBold(1, 1, true);
    // Colour, weight, alignment and hint are kept side by side for one cell, so setting one must
    // not wipe another.
    g.setCellAlignment(1, 1, Qt::AlignRight);
    g.setCellHint(1, 1, "Hinweis");
    QCOMPARE(g.model()->data(g.indexOf(1, 1), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    QVERIFY(g.model()->data(g.indexOf(1, 1), Qt::FontRole).value<QFont>().bold());
    QCOMPARE(g.cellAlignment(1, 1), Qt::AlignRight);
    QCOMPARE(g.model()->data(g.indexOf(1, 1), Qt::ToolTipRole).toString(), QStringLiteral("Hinweis"));
    // Switches the tooltips off for the whole grid, even for a cell that has a hint.
    g.setShowCellHints(false);
    QVERIFY(!g.model()->data(g.indexOf(1, 1), Qt::ToolTipRole).isValid());
}

void TestGrid::hiddenColumnsKeepTheirValues() {
    widgets::Grid g;
    fill(g, {{"7", "TuS", "100007"}});
    // Width 0 and a negative width both hide the column; its text can still be read, as the 100007
    // below shows.
    g.setColWidth(0, 0);
    g.setColWidth(2, -1);
    g.setColWidth(1, 150);
    QVERIFY(g.isColHidden(0));
    QVERIFY(g.isColHidden(2));
    QCOMPARE(g.colWidth(0), 0);
    QCOMPARE(g.colWidth(1), 150);
    QCOMPARE(g.cell(2, 0), QStringLiteral("100007"));
    // Widths and hidden columns survive a change of size.
    g.setColCount(4);
    QVERIFY(g.isColHidden(0));
    QCOMPARE(g.colWidth(1), 150);
}

// The expected lists include the fixed row, so "Name" stays on top in both directions.
void TestGrid::sortMovesWholeRowsBelowTheFixedRows_data() {
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("ascending") << true << QStringList{"Name", "Becker", "Meier", "Ötzel"};
    QTest::newRow("descending") << false << QStringList{"Name", "Ötzel", "Meier", "Becker"};
}

void TestGrid::sortMovesWholeRowsBelowTheFixedRows() {
    QFETCH(bool, ascending);
    QFETCH(QStringList, names);
    widgets::Grid g;
    g.setFixedRows(1);
    fill(g, {{"Name", "Alter"}, {"Meier", "9"}, {"Ötzel", "10"}, {"Becker", "31"}});
    // The mark sits on grid row 2 and has to travel with the row when the sort moves it.
    g.setCellColor(0, 2, ui::color(ui::clLime)); // Ötzel is marked
    g.sortRows(0, ascending);
    QCOMPARE(g.colTexts(0), names);
    // The row is looked up again because it moves: ascending puts Ötzel in row 3, descending in
    // row 1.
    const int oetzel = int(g.colTexts(0).indexOf("Ötzel"));
    QCOMPARE(g.cell(1, oetzel), QStringLiteral("10"));
    QCOMPARE(g.cellColor(0, oetzel), ui::color(ui::clLime));
    // By text, by character code: "10" before "31" before "9".
    g.sortRows(1, true);
    QCOMPARE(g.colTexts(1), (QStringList{"Alter", "10", "31", "9"}));
}

void TestGrid::loadsATabSeparatedFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath("TEST.CSV");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Written as Windows-1252 bytes, where Ü and € take one byte each; a load that read the file
    // as UTF-8 would not give these texts back.
    f.write(text::toCp1252(QStringLiteral("ZELTRA6.EXE\t123\t01.02.2026\t6.0.0.2\r\n"
                                          "Handbuch.PDF\t\t03.02.2026\r\n"
                                          "ZT6_Spielplan_Übersicht.RPT\t77\t04.02.2026\t\t€\r\n")));
    // Closing flushes the file; the grid opens it by path and would otherwise find it unfinished.
    f.close();
    widgets::Grid g;
    // More columns than the longest line has fields (five), to show that a load does not shrink
    // the grid.
    g.setColCount(8);
    QVERIFY(g.loadFromFile(path));
    // The line end after the last line does not start a fourth row.
    QCOMPARE(g.rowCount(), 3);
    QCOMPARE(g.colCount(), 8);
    QCOMPARE(g.rowTexts(0).mid(0, 4), (QStringList{"ZELTRA6.EXE", "123", "01.02.2026", "6.0.0.2"}));
    // Nothing between two tabs is an empty cell, and the fields after it keep their column.
    QCOMPARE(g.cell(1, 1), QString());
    // This line has three fields; the columns beyond them stay empty.
    QCOMPARE(g.cell(3, 1), QString());
    QCOMPARE(g.cell(0, 2), QStringLiteral("ZT6_Spielplan_Übersicht.RPT"));
    QCOMPARE(g.cell(4, 2), QStringLiteral("€"));
    // A wider line widens the grid.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // This time the line ends in a bare LF, where the first file had CR LF; both must load without
    // a stray character in the last cell.
    f.write("a\tb\tc\n");
    f.close();
    widgets::Grid narrow;
    narrow.setColCount(2);
    QVERIFY(narrow.loadFromFile(path));
    QCOMPARE(narrow.colCount(), 3);
    QCOMPARE(narrow.rowCount(), 1);
    QCOMPARE(narrow.cell(2, 0), QStringLiteral("c"));
}

// A failed load reports false and leaves the old contents alone.
void TestGrid::loadOfAMissingFileFails() {
    widgets::Grid g;
    fill(g, {{"x"}});
    QVERIFY(!g.loadFromFile("/nonexistent/TEST.CSV"));
    QCOMPARE(g.cell(0, 0), QStringLiteral("x"));
}

void TestGrid::clickReportsGridCoordinates() {
    widgets::Grid g;
    g.setFixedRows(1);
    fill(g, {{"A", "B"}, {"1", "2"}, {"3", "4"}});
    // A fixed size, so that the clicked cell lies in the visible part.
    g.resize(300, 200);
    testsupport::showWindow(&g);
    QSignalSpy spy(&g, &widgets::Grid::cellClicked);
    testsupport::clickCell(&g, g.indexOf(1, 2));
    QCOMPARE(spy.count(), 1);
    // The signal carries the column first, then the grid row: the click on "4" reports 1 and 2,
    // although the model calls that row 1.
    QCOMPARE(spy.at(0).at(0).toInt(), 1);
    QCOMPARE(spy.at(0).at(1).toInt(), 2);
    QCOMPARE(g.currentRow(), 2);
    QCOMPARE(g.currentCol(), 1);
}

void TestGrid::editingReportsTheCell() {
    widgets::Grid g;
    fill(g, {{"1", "2"}});
    g.setEditable(true);
    // The lock on a column wins over the setting for the whole grid.
    g.setColEditable(0, false);
    QVERIFY(!(g.model()->flags(g.indexOf(0, 0)) & Qt::ItemIsEditable));
    QVERIFY(g.model()->flags(g.indexOf(1, 0)) & Qt::ItemIsEditable);
    testsupport::showWindow(&g);
    QSignalSpy spy(&g, &widgets::Grid::cellEdited);
    g.setCurrentCell(1, 0);
    g.edit(g.indexOf(1, 0));
    // Item views create their cell editors as children of the viewport, so this is where the open
    // editor is found.
    auto* editor = g.viewport()->findChild<QLineEdit*>();
    QVERIFY(editor);
    QCOMPARE(QApplication::focusWidget(), editor);
    // Selects the old "2" so that the 9 replaces it.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, "9");
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the view commits the editor's text queued
    QCOMPARE(g.cell(1, 0), QStringLiteral("9"));
    // One signal for the committed cell, not one per key.
    QCOMPARE(spy.count(), 1);
}

// Tab goes on to the next cell the user can type into: a hidden row and a locked column are
// passed over, and Shift+Tab walks the same cells back.
void TestGrid::tabSkipsHiddenRowsAndLockedCells() {
    widgets::Grid g;
    fill(g, {{"a", "1"}, {"b", "2"}, {"c", "3"}});
    g.setEditable(true);
    // With column 0 locked and row 1 hidden, the cells left to type into are column 1 of rows 0
    // and 2; Tab from the first must land on the second.
    g.setColEditable(0, false);
    g.setRowHidden(1, true);
    g.resize(300, 200);
    testsupport::showWindow(&g);
    g.setCurrentCell(1, 0);
    g.edit(g.indexOf(1, 0));
    // The keys go to whatever has the focus, because moving on closes one editor and opens
    // another.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCoreApplication::processEvents();
    QCOMPARE(g.currentRow(), 2);
    QCOMPARE(g.currentCol(), 1);
    // No selecting beforehand: the cell ends up as "9", so the editor Tab opens must have its old
    // "3" selected.
    QTest::keyClicks(QApplication::focusWidget(), "9");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCoreApplication::processEvents();
    QCOMPARE(g.currentRow(), 0);
    QCOMPARE(g.cell(1, 2), QStringLiteral("9"));
    // The hidden row was passed over and not written to.
    QCOMPARE(g.cell(1, 1), QStringLiteral("2"));
}

ZELTRA_TEST_MAIN(TestGrid)
#include "tst_grid.moc"
