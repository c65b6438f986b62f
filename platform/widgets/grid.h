#pragma once
// The string grid that stands in for the original grid control: cells addressed as (col, row)
// with the fixed rows and columns counted, per-cell colours, fonts, alignment and hints, hidden
// columns, sorting by the text of one column, and loading a tab-separated file.
//
//   widgets::Grid* g = new widgets::Grid(this);
//   g->setColCount(4); g->setRowCount(1); g->setFixedRows(1);   // row 0 is the header
//   g->setCell(1, 0, "Verein");  g->setColWidth(0, 0);          // width 0 hides a column
//   g->setRowCount(g->rowCount() + 1); g->setCell(1, 1, "TuS");
//   g->setCellColor(1, 1, ui::color(ui::clAqua));  if (g->cellColor(1, 1) == ...)
//   g->sortRows(3, true);
//
// A fixed first row is shown as the column header; further fixed rows and fixed columns are
// shown as cells in the fixed colour and cannot be edited or selected. cellColor() answers the
// colour a cell is drawn in (its own, else the fixed or the normal colour), so flags kept as cell
// colours compare with it. Many rows are fine: the grid is a model/view table.
#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QList>
#include <QTableView>
#include <QVector>
#include <optional>

namespace widgets {

class GridModel;

// The cell that Tab (`vor`) or Shift+Tab goes to from `von` in `view`: the next cell, row by row
// and round at the ends, whose row and column are shown and which takes input; invalid when there
// is none. Every table view that walks its inputs by Tab walks through here.
QModelIndex naechsteEingabeZelle(const QTableView* view, const QModelIndex& von, bool vor);

// `text` in lines no wider than `width` in `fm`: broken after a blank or a hyphen, inside a word
// only where the word alone is wider.
QString wrappedText(const QString& text, const QFontMetrics& fm, int width);

class Grid : public QTableView {
    Q_OBJECT
public:
    explicit Grid(QWidget* parent = nullptr);

    // Size, counting the fixed rows and columns.
    int colCount() const;
    void setColCount(int n);
    int rowCount() const;
    void setRowCount(int n);
    int fixedRows() const;
    void setFixedRows(int n);
    int fixedCols() const;
    void setFixedCols(int n);

    // Cells. Reading outside the grid gives "", writing outside is ignored.
    QString cell(int col, int row) const;
    void setCell(int col, int row, const QString& text);
    QStringList rowTexts(int row) const;
    void setRowTexts(int row, const QStringList& texts);
    QStringList colTexts(int col) const;
    // Empties every cell's text and look (sizes stay).
    void clearCells();
    void insertRow(int row); // a new empty row before `row`
    void deleteRow(int row);
    void moveRow(int from, int to);

    // Look. An invalid QColor returns a cell to the grid's colours.
    QColor cellColor(int col, int row) const;
    void setCellColor(int col, int row, const QColor& c);
    void setRowColor(int row, const QColor& c);
    QColor cellFontColor(int col, int row) const;
    void setCellFontColor(int col, int row, const QColor& c);
    QFont cellFont(int col, int row) const;
    void setCellFont(int col, int row, const QFont& f);
    void setCellBold(int col, int row, bool bold);
    Qt::Alignment cellAlignment(int col, int row) const;
    void setCellAlignment(int col, int row, Qt::Alignment a);
    void setColAlignment(int col, Qt::Alignment a);
    QString cellHint(int col, int row) const;
    void setCellHint(int col, int row, const QString& hint);
    // Cell hints show as tool tips only while this is on (default on).
    void setShowCellHints(bool on);

    QColor color() const; // the normal cell colour
    void setColor(const QColor& c);
    QColor fixedColor() const;
    void setFixedColor(const QColor& c);

    // Column headings of a grid without a fixed row: shown above the columns, no row of the grid.
    void setColTitles(const QStringList& titles);

    // Column widths; a width of 0 or less hides the column.
    int colWidth(int col) const;
    void setColWidth(int col, int width);
    bool isColHidden(int col) const { return isColumnHidden(col); }
    // Widens column `col` to show its widest text whole (cells and heading, in their fonts),
    // never narrower than `minWidth`; a hidden column stays hidden. Returns the width.
    int fitColWidth(int col, int minWidth);
    // Column `col` at `width`, its cells' texts (below a fixed heading) broken into lines that fit
    // it (wrappedText) and every row as high as its lines need. For names longer than a column of
    // many can be wide.
    void wrapCol(int col, int width);
    // Every row back at the default height.
    void resetRowHeights();
    // The width the grid needs to show every column without scrolling sideways: the columns, the
    // row header, the frame and the vertical scroll bar.
    int fullWidth() const;
    void setDefaultRowHeight(int h);

    // Editing (off by default) and selection.
    void setEditable(bool on);
    void setColEditable(int col, bool on);
    void setRowSelect(bool on);   // whole rows are selected
    void setMultiSelect(bool on); // several rows can be selected
    int currentRow() const;       // grid row of the current cell, -1 when none
    int currentCol() const;
    void setCurrentCell(int col, int row);
    QList<int> selectedRows() const; // grid rows, ascending

    // Orders the rows below the fixed rows by the text of `col` (by character code), ascending
    // or descending; the rows keep their look. Equal texts keep no defined order.
    void sortRows(int col, bool ascending = true);

    // Loads a tab-separated text file (Windows-1252): one row per line from row 0, one cell per
    // field. The row count becomes the number of lines (at least the fixed rows + 1); the column
    // count grows to the widest line. False when the file cannot be read.
    bool loadFromFile(const QString& path);

    // The view row of a grid row and back (the header row has none: -1).
    int viewRow(int gridRow) const;
    int gridRow(int viewRow) const;
    QModelIndex indexOf(int col, int row) const;

signals:
    void cellClicked(int col, int row);
    void cellDoubleClicked(int col, int row);
    void currentCellChanged(int col, int row);
    void cellEdited(int col, int row);

protected:
    // In an editable grid Tab and Shift+Tab go from input cell to input cell, row by row: a
    // column that takes no input (a ":" between two scores) is no stop.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    GridModel* m_model;
    QList<int> m_widths;
};

// The grid's data: rows include the fixed rows; the first fixed row is the header.
class GridModel : public QAbstractTableModel {
    Q_OBJECT
    friend class Grid;

public:
    struct Cell {
        QString text;
        QColor background;
        QColor foreground;
        std::optional<QFont> font;
        std::optional<Qt::Alignment> alignment;
        QString hint;
    };

    explicit GridModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    int headerRows() const { return m_fixedRows > 0 ? 1 : 0; }

    QVector<QVector<Cell>> cells; // [row][col]
    int cols = 0;
    int m_fixedRows = 0;
    int m_fixedCols = 0;
    QColor normal = QColor(Qt::white);
    QColor fixed = QColor(240, 240, 240);
    QList<Qt::Alignment> colAlign;
    QList<bool> colEditable;
    bool editable = false;
    bool showHints = true;
    QStringList titles; // headings of a grid without a fixed row

    const Cell* at(int col, int row) const;
    Cell* at(int col, int row);
    bool isFixed(int col, int row) const { return row < m_fixedRows || col < m_fixedCols; }
    void resize(int rows, int colsWanted);
    void changed(int col, int row);
    void reset() {
        beginResetModel();
        endResetModel();
    }
};

} // namespace widgets
