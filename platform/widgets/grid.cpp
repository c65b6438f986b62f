/*
 * Keeps a table of styled text cells and shows it through Qt's model/view classes. Grid translates
 * between grid rows, which count the fixed rows, and view rows, which leave out a fixed first row
 * because the horizontal header draws it. GridModel owns the cells and answers the view's role
 * queries; Grid, its friend, changes them directly and must announce each change that the view has
 * to repaint. Changes that shift or reorder rows mostly run as a model reset, after which the
 * constructor's handler reapplies the column widths kept in m_widths. A reset also drops the
 * selection and the current cell without a currentCellChanged, so a caller that needs them sets
 * them again.
 */
#include "platform/widgets/grid.h"

#include "platform/text/cp1252.h"

#include <QFile>
#include <QHeaderView>
#include <QStyle>
#include <algorithm>

namespace widgets {

// ---- model ----------------------------------------------------------------------------------

int GridModel::rowCount(const QModelIndex& parent) const {
    // The heading row is no model row: 5 stored rows with one or more fixed rows give 4 view rows.
    // The lower bound covers fixed rows set on a grid that has no rows yet, where the difference
    // would be -1.
    return parent.isValid() ? 0 : qMax(0, int(cells.size()) - headerRows());
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : cols;
}

// Takes a grid row, not a view row, and gives null outside the grid; the setters rely on that to
// ignore such writes. The pointer holds only until `cells` is resized or reordered.
const GridModel::Cell* GridModel::at(int col, int row) const {
    if (row < 0 || row >= cells.size() || col < 0 || col >= cols) return nullptr;
    return &cells[row][col];
}

GridModel::Cell* GridModel::at(int col, int row) {
    if (row < 0 || row >= cells.size() || col < 0 || col >= cols) return nullptr;
    return &cells[row][col];
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    // View row 0 is grid row 1 when there is a heading row, so the offset comes before any lookup
    // or isFixed() test.
    const int row = index.row() + headerRows();
    const Cell* c = at(index.column(), row);
    if (!c) return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return c->text;
    case Qt::BackgroundRole:
        // The cell's own colour wins, then the fixed colour, then the normal one.
        // Grid::cellColor() repeats this order and has to stay in step, because callers compare
        // its answer with the colour on screen.
        return c->background.isValid() ? c->background : (isFixed(index.column(), row) ? fixed : normal);
    case Qt::ForegroundRole:
        return c->foreground.isValid() ? c->foreground : QColor(Qt::black);
    case Qt::FontRole:
        return c->font ? QVariant(*c->font) : QVariant();
    case Qt::TextAlignmentRole: {
        if (c->alignment) return int(*c->alignment);
        // Columns past the end of colAlign fall back to left and vertically centred; the list is
        // only as long as the highest column ever aligned.
        const Qt::Alignment a = colAlign.value(index.column(), Qt::AlignLeft | Qt::AlignVCenter);
        return int(a);
    }
    case Qt::ToolTipRole:
        return showHints && !c->hint.isEmpty() ? QVariant(c->hint) : QVariant();
    default:
        return {};
    }
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole) return false;
    Cell* c = at(index.column(), index.row() + headerRows());
    if (!c) return false;
    c->text = value.toString();
    // Also the way an edit reaches the outside: the Grid constructor listens to this signal and
    // turns it into cellEdited while an editor is open.
    emit dataChanged(index, index);
    return true;
}

QVariant GridModel::headerData(int section, Qt::Orientation o, int role) const {
    // Titles apply only without a fixed row. As soon as there is one, its cells in grid row 0
    // supply the headings and `titles` is passed over.
    if (o == Qt::Horizontal && headerRows() == 0 && !titles.isEmpty()) {
        if (role == Qt::DisplayRole) return titles.value(section);
        if (role == Qt::BackgroundRole) return fixed;
        if (role == Qt::TextAlignmentRole) return int(Qt::AlignLeft | Qt::AlignVCenter);
        return {};
    }
    if (o != Qt::Horizontal || headerRows() == 0) return QAbstractTableModel::headerData(section, o, role);
    // Section numbers are column numbers, and the heading is grid row 0, so its text, font,
    // colours and hint are set through the same setters as those of any other cell.
    const Cell* c = at(section, 0);
    if (!c) return {};
    switch (role) {
    case Qt::DisplayRole:
        return c->text;
    case Qt::FontRole:
        return c->font ? QVariant(*c->font) : QVariant();
    case Qt::ForegroundRole:
        return c->foreground.isValid() ? QVariant(c->foreground) : QVariant();
    case Qt::BackgroundRole:
        return c->background.isValid() ? c->background : fixed;
    case Qt::TextAlignmentRole:
        return c->alignment ? QVariant(int(*c->alignment)) : QVariant(int(Qt::AlignLeft | Qt::AlignVCenter));
    case Qt::ToolTipRole:
        return showHints && !c->hint.isEmpty() ? QVariant(c->hint) : QVariant();
    default:
        return {};
    }
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    const int row = index.row() + headerRows();
    // Enabled but not selectable: a fixed cell is drawn normally, yet it cannot be selected or
    // edited.
    if (isFixed(index.column(), row)) return Qt::ItemIsEnabled;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Both switches must be on, the grid's and the column's. A column without an entry counts as
    // editable, so setColEditable() is needed only to exclude columns or to let them in again.
    if (editable && colEditable.value(index.column(), true)) f |= Qt::ItemIsEditable;
    return f;
}

void GridModel::resize(int rows, int colsWanted) {
    beginResetModel();
    cols = qMax(0, colsWanted);
    cells.resize(qMax(0, rows));
    // Each row must hold exactly `cols` cells, since at() and sortRows() index by column after
    // checking only against `cols`. Whatever adds rows or changes `cols` has to restore this
    // before the reset ends.
    for (auto& r : cells)
        r.resize(cols);
    endResetModel();
}

void GridModel::changed(int col, int row) {
    // The heading row has no model index, so a change in it is announced as a header change;
    // dataChanged could not reach it.
    if (row < headerRows()) {
        emit headerDataChanged(Qt::Horizontal, col, col);
        return;
    }
    const QModelIndex i = index(row - headerRows(), col);
    emit dataChanged(i, i);
}

// ---- view -----------------------------------------------------------------------------------

Grid::Grid(QWidget* parent) : QTableView(parent), m_model(new GridModel(this)) {
    // Comes first because setModel() creates the selection model connected below, and because it
    // connects the view's own reset handling ahead of the handler that restores the widths.
    // Restored any earlier, the widths would be subject to the view's reset.
    setModel(m_model);
    verticalHeader()->hide();
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(20);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    connect(this, &QTableView::clicked, this,
            [this](const QModelIndex& i) { emit cellClicked(i.column(), gridRow(i.row())); });
    connect(this, &QTableView::doubleClicked, this,
            [this](const QModelIndex& i) { emit cellDoubleClicked(i.column(), gridRow(i.row())); });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& i) {
        if (i.isValid()) emit currentCellChanged(i.column(), gridRow(i.row()));
    });
    connect(m_model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& a, const QModelIndex& b) {
                // setData() and setCell() both end in dataChanged. The editing state separates
                // them: a setCell() from the program while no editor is open is not reported as a
                // user's edit.
                if (a == b && state() == QAbstractItemView::EditingState)
                    emit cellEdited(a.column(), gridRow(a.row()));
            });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        // Widths survive a change of size.
        for (int c = 0; c < m_model->cols; ++c)
            setColWidth(c, m_widths.value(c, 64));
    });
}

int Grid::colCount() const {
    return m_model->cols;
}
void Grid::setColCount(int n) {
    m_model->resize(int(m_model->cells.size()), n);
}
int Grid::rowCount() const {
    return int(m_model->cells.size());
}
void Grid::setRowCount(int n) {
    if (n == rowCount()) return;
    const int hr = m_model->headerRows();
    // Growing is announced as an insertion, so selection and current cell survive when rows are
    // appended. With one fixed row, going from 3 to 5 rows inserts view rows 2 to 3, which are
    // grid rows 3 and 4. Without the second test an empty grid with a fixed row would announce a
    // first row of -1; that case and shrinking go through a reset instead.
    if (n > rowCount() && rowCount() >= hr) {
        m_model->beginInsertRows({}, rowCount() - hr, n - 1 - hr);
        m_model->cells.resize(n);
        for (auto& r : m_model->cells)
            r.resize(m_model->cols);
        m_model->endInsertRows();
        return;
    }
    m_model->resize(n, m_model->cols);
}
int Grid::fixedRows() const {
    return m_model->m_fixedRows;
}
void Grid::setFixedRows(int n) {
    // Going from no fixed row to one turns grid row 0 into the heading and moves all view rows by
    // one, hence the reset. The number of stored rows does not change: the fixed rows are taken
    // from those already there.
    m_model->beginResetModel();
    m_model->m_fixedRows = qMax(0, n);
    m_model->endResetModel();
    horizontalHeader()->setVisible(n > 0 || !m_model->titles.isEmpty());
}
void Grid::setColTitles(const QStringList& titles) {
    m_model->titles = titles;
    emit m_model->headerDataChanged(Qt::Horizontal, 0, qMax(0, m_model->cols - 1));
    // The same condition as in setFixedRows(): the header shows when either source can fill it.
    // The two must agree, or the order of the calls would decide whether headings appear.
    horizontalHeader()->setVisible(m_model->m_fixedRows > 0 || !titles.isEmpty());
}
int Grid::fixedCols() const {
    return m_model->m_fixedCols;
}
void Grid::setFixedCols(int n) {
    m_model->beginResetModel();
    m_model->m_fixedCols = qMax(0, n);
    m_model->endResetModel();
}

QString Grid::cell(int col, int row) const {
    const auto* c = m_model->at(col, row);
    return c ? c->text : QString();
}

void Grid::setCell(int col, int row, const QString& text) {
    if (auto* c = m_model->at(col, row)) {
        c->text = text;
        m_model->changed(col, row);
    }
}

QStringList Grid::rowTexts(int row) const {
    QStringList out;
    for (int c = 0; c < colCount(); ++c)
        out << cell(c, row);
    return out;
}

void Grid::setRowTexts(int row, const QStringList& texts) {
    // Missing texts become "": two texts for a four-column row empty its last two cells, and texts
    // beyond the last column are dropped.
    for (int c = 0; c < colCount(); ++c)
        setCell(c, row, texts.value(c));
}

QStringList Grid::colTexts(int col) const {
    QStringList out;
    for (int r = 0; r < rowCount(); ++r)
        out << cell(col, r);
    return out;
}

void Grid::clearCells() {
    m_model->beginResetModel();
    // The fixed rows and columns are emptied too, headings included, so a caller that wants them
    // back must write them again.
    for (auto& r : m_model->cells)
        for (auto& c : r)
            c = GridModel::Cell();
    m_model->endResetModel();
}

void Grid::insertRow(int row) {
    // `row` may equal rowCount(), which appends. The number of fixed rows stays as it is, so a row
    // inserted at 0 above a heading becomes the new heading and the old one slides down into the
    // cells.
    if (row < 0 || row > rowCount()) return;
    m_model->beginResetModel();
    m_model->cells.insert(row, QVector<GridModel::Cell>(m_model->cols));
    m_model->endResetModel();
}

void Grid::deleteRow(int row) {
    if (row < 0 || row >= rowCount()) return;
    m_model->beginResetModel();
    // Deleting row 0 of a grid with a heading makes the next row the heading, since fixed rows are
    // a count from the top and not a mark on the row.
    m_model->cells.removeAt(row);
    m_model->endResetModel();
}

void Grid::moveRow(int from, int to) {
    if (from < 0 || from >= rowCount() || to < 0 || to >= rowCount() || from == to) return;
    m_model->beginResetModel();
    // `to` is the row's final position: moving 1 to 3 leaves it at row 3, and the former rows 2
    // and 3 move up by one. Texts and looks travel together.
    m_model->cells.move(from, to);
    m_model->endResetModel();
}

QColor Grid::cellColor(int col, int row) const {
    const auto* c = m_model->at(col, row);
    if (!c) return {};
    if (c->background.isValid()) return c->background;
    return m_model->isFixed(col, row) ? m_model->fixed : m_model->normal;
}

void Grid::setCellColor(int col, int row, const QColor& color) {
    if (auto* c = m_model->at(col, row)) {
        c->background = color;
        m_model->changed(col, row);
    }
}

void Grid::setRowColor(int row, const QColor& c) {
    for (int col = 0; col < colCount(); ++col)
        setCellColor(col, row, c);
}

QColor Grid::cellFontColor(int col, int row) const {
    const auto* c = m_model->at(col, row);
    return c && c->foreground.isValid() ? c->foreground : QColor(Qt::black);
}

void Grid::setCellFontColor(int col, int row, const QColor& color) {
    if (auto* c = m_model->at(col, row)) {
        c->foreground = color;
        m_model->changed(col, row);
    }
}

QFont Grid::cellFont(int col, int row) const {
    const auto* c = m_model->at(col, row);
    return c && c->font ? *c->font : font();
}

void Grid::setCellFont(int col, int row, const QFont& f) {
    if (auto* c = m_model->at(col, row)) {
        c->font = f;
        m_model->changed(col, row);
    }
}

void Grid::setCellBold(int col, int row, bool bold) {
    // Starts from the font the cell has now, or the grid's font if it has none of its own, so only
    // the weight changes and an earlier setCellFont() is kept.
    QFont f = cellFont(col, row);
    f.setBold(bold);
    setCellFont(col, row, f);
}

Qt::Alignment Grid::cellAlignment(int col, int row) const {
    const auto* c = m_model->at(col, row);
    if (c && c->alignment) return *c->alignment;
    return m_model->colAlign.value(col, Qt::AlignLeft | Qt::AlignVCenter);
}

void Grid::setCellAlignment(int col, int row, Qt::Alignment a) {
    if (auto* c = m_model->at(col, row)) {
        c->alignment = a;
        m_model->changed(col, row);
    }
}

void Grid::setColAlignment(int col, Qt::Alignment a) {
    // `col` counts from 0 and may lie beyond the present columns: the gap is filled with the
    // default, so aligning column 2 first makes a list of three entries.
    while (m_model->colAlign.size() <= col)
        m_model->colAlign << (Qt::AlignLeft | Qt::AlignVCenter);
    m_model->colAlign[col] = a;
    m_model->reset();
}

QString Grid::cellHint(int col, int row) const {
    const auto* c = m_model->at(col, row);
    return c ? c->hint : QString();
}

void Grid::setCellHint(int col, int row, const QString& hint) {
    // Nothing is announced because a hint changes nothing that is painted; the view asks for the
    // tool tip when it needs it.
    if (auto* c = m_model->at(col, row)) c->hint = hint;
}

void Grid::setShowCellHints(bool on) {
    m_model->showHints = on;
}

QColor Grid::color() const {
    return m_model->normal;
}
void Grid::setColor(const QColor& c) {
    m_model->normal = c;
    m_model->reset();
}
QColor Grid::fixedColor() const {
    return m_model->fixed;
}
void Grid::setFixedColor(const QColor& c) {
    m_model->fixed = c;
    m_model->reset();
}

int Grid::colWidth(int col) const {
    return isColumnHidden(col) ? 0 : columnWidth(col);
}

void Grid::setColWidth(int col, int width) {
    if (col < 0) return;
    // The width is noted even for a column that does not exist yet. setColWidth(5, 0) on three
    // columns only fills the list; a later setColCount(6) resets the model, and the handler in the
    // constructor then hides column 5.
    while (m_widths.size() <= col)
        m_widths << 64;
    m_widths[col] = width;
    if (col >= colCount()) return;
    setColumnHidden(col, width <= 0);
    if (width > 0) setColumnWidth(col, width);
}

QString wrappedText(const QString& text, const QFontMetrics& fm, int width) {
    // Words with the blank or hyphen that ends them.
    QStringList woerter;
    QString wort;
    for (const QChar c : text) {
        wort += c;
        if (c == QLatin1Char(' ') || c == QLatin1Char('-')) {
            woerter << wort;
            wort.clear();
        }
    }
    if (!wort.isEmpty()) woerter << wort;
    // Measured without outer blanks, so the blank that ends a line never pushes its last word onto
    // the next one.
    auto breite = [&fm](const QString& t) { return fm.horizontalAdvance(t.trimmed()); };
    QStringList zeilen;
    QString zeile;
    // If each character were 1 wide, "TuS Berg-Au" at width 5 would split into "TuS ", "Berg-" and
    // "Au". "TuS Berg-" is too wide, so "TuS" is closed; "Berg-" fits exactly, but not with "Au"
    // added. The result is three lines: "TuS", "Berg-", "Au".
    for (QString w : std::as_const(woerter)) {
        if (breite(zeile + w) <= width) {
            zeile += w;
            continue;
        }
        if (!zeile.trimmed().isEmpty()) zeilen << zeile.trimmed();
        zeile.clear();
        // A word too wide for a line of its own is cut into the longest pieces that fit: with
        // characters 1 wide, "abcdefgh" at width 3 gives "abc" and "def", and "gh" starts the next
        // line, where more words may join it. Each pass takes at least one character, so the loop
        // ends even when the width is 0 or negative.
        while (breite(w) > width && w.size() > 1) {
            int n = int(w.size()) - 1;
            while (n > 1 && breite(w.left(n)) > width)
                --n;
            zeilen << w.left(n).trimmed();
            w = w.mid(n);
        }
        zeile = w;
    }
    if (!zeile.trimmed().isEmpty()) zeilen << zeile.trimmed();
    return zeilen.join(QLatin1Char('\n'));
}

void Grid::wrapCol(int col, int width) {
    if (col < 0 || col >= colCount()) return;
    setColWidth(col, width);
    // The space beside the text inside a cell, both sides together: with a style metric of 3 this
    // is 10 pixels, so a column of 100 leaves 90 for the text.
    const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 2;
    const int first = m_model->m_fixedRows > 0 ? 1 : 0;
    for (int r = first; r < rowCount(); ++r) {
        const QString t = cell(col, r);
        if (t.isEmpty()) continue;
        const QFontMetrics fm(cellFont(col, r));
        const QString umbrochen = wrappedText(t, fm, width - margin);
        // The line breaks go into the stored text, so cell() returns them from now on and a sort
        // compares them as well.
        if (umbrochen != t) setCell(col, r, umbrochen);
        const int zeilen = int(umbrochen.count(QLatin1Char('\n'))) + 1;
        const int hoehe = zeilen * fm.height() + 4;
        const int vr = viewRow(r);
        // Rows only grow here, so wrapping several columns in turn leaves each row as high as its
        // tallest cell. To let rows shrink again, call resetRowHeights() before wrapping.
        if (vr >= 0 && hoehe > rowHeight(vr)) setRowHeight(vr, hoehe);
    }
}

void Grid::resetRowHeights() {
    for (int r = 0; r < model()->rowCount(); ++r)
        setRowHeight(r, verticalHeader()->defaultSectionSize());
}

int Grid::fitColWidth(int col, int minWidth) {
    if (col < 0 || col >= colCount() || isColumnHidden(col)) return colWidth(col);
    const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 2;
    int need = minWidth;
    const int first = m_model->m_fixedRows > 0 ? 1 : 0; // a fixed first row is the heading
    for (int r = first; r < rowCount(); ++r) {
        const QString t = cell(col, r);
        if (t.isEmpty()) continue;
        need = qMax(need, QFontMetrics(cellFont(col, r)).horizontalAdvance(t) + margin);
    }
    if (horizontalHeader()->isVisible()) {
        // headerData() gives the heading from whichever source is in use, the fixed first row or
        // the titles. It is measured in the header's font and margin, which is why the loop above
        // skips the heading row.
        const QString t = m_model->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString();
        const int hm = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, horizontalHeader());
        if (!t.isEmpty()) need = qMax(need, horizontalHeader()->fontMetrics().horizontalAdvance(t) + hm + 2);
    }
    setColWidth(col, need);
    return need;
}

int Grid::fullWidth() const {
    int w = 2 * frameWidth();
    for (int c = 0; c < colCount(); ++c)
        w += colWidth(c);
    if (verticalHeader()->isVisible()) w += verticalHeader()->width();
    // The scroll bar is counted even while it is not showing, unless it is switched off for good,
    // so the columns still fit once the rows need it.
    if (verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        w += style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    return w;
}

void Grid::setDefaultRowHeight(int h) {
    verticalHeader()->setDefaultSectionSize(h);
}

void Grid::setEditable(bool on) {
    m_model->editable = on;
    // The triggers only start an editor; the model's flags decide which cells accept one. Both are
    // switched here because either alone leaves the cells uneditable.
    setEditTriggers(on ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed
                       : QAbstractItemView::NoEditTriggers);
}

QModelIndex naechsteEingabeZelle(const QTableView* view, const QModelIndex& von, bool vor) {
    const QAbstractItemModel* m = view->model();
    if (!m) return {};
    const int zeilen = m->rowCount(), spalten = m->columnCount();
    if (zeilen == 0 || spalten == 0) return {};
    // Without a valid start the walk begins one step outside the table, so the first step lands on
    // the first cell going forward or the last going back.
    int r = von.isValid() ? von.row() : (vor ? 0 : zeilen - 1);
    int c = von.isValid() ? von.column() : (vor ? -1 : spalten);
    // Looks at each cell at most once and at the start cell last, so a lone input cell leads back
    // to itself. In 2 rows of 3 columns, (row 0, column 2) goes forward to (1, 0), and (0, 0) goes
    // back to (1, 2); adding the row count keeps the remainder from turning negative.
    for (int n = 0; n < zeilen * spalten; ++n) {
        c += vor ? 1 : -1;
        if (c >= spalten) {
            c = 0;
            r = (r + 1) % zeilen;
        } else if (c < 0) {
            c = spalten - 1;
            r = (r - 1 + zeilen) % zeilen;
        }
        const QModelIndex i = m->index(r, c);
        if (!view->isColumnHidden(c) && !view->isRowHidden(r) && (m->flags(i) & Qt::ItemIsEditable)) return i;
    }
    return {};
}

QModelIndex Grid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    if (!m_model->editable || (action != MoveNext && action != MovePrevious))
        return QTableView::moveCursor(action, modifiers);
    const QModelIndex i = naechsteEingabeZelle(this, currentIndex(), action == MoveNext);
    // With no input cell to go to, Tab falls back to Qt's ordinary walk instead of losing the
    // current cell.
    return i.isValid() ? i : QTableView::moveCursor(action, modifiers);
}

void Grid::setColEditable(int col, bool on) {
    while (m_model->colEditable.size() <= col)
        m_model->colEditable << true;
    m_model->colEditable[col] = on;
}

void Grid::setRowSelect(bool on) {
    setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

void Grid::setMultiSelect(bool on) {
    setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

int Grid::currentRow() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? gridRow(i.row()) : -1;
}

int Grid::currentCol() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.column() : -1;
}

void Grid::setCurrentCell(int col, int row) {
    const QModelIndex i = indexOf(col, row);
    if (i.isValid()) setCurrentIndex(i);
}

QList<int> Grid::selectedRows() const {
    QList<int> out;
    for (const QModelIndex& i : selectionModel()->selectedIndexes())
        if (!out.contains(gridRow(i.row()))) out << gridRow(i.row());
    std::sort(out.begin(), out.end());
    return out;
}

void Grid::sortRows(int col, bool ascending) {
    const int first = fixedRows();
    // Also keeps `begin` within the rows: with more fixed rows than rows the difference is
    // negative and nothing is sorted.
    if (col < 0 || col >= colCount() || rowCount() - first < 2) return;
    m_model->beginResetModel();
    auto begin = m_model->cells.begin() + first;
    std::stable_sort(begin, m_model->cells.end(), [col, ascending](const auto& a, const auto& b) {
        // Compares text, not numbers: "10" comes before "9", and capitals come before small
        // letters. The sort is stable in both directions, so rows with equal text stay in their
        // earlier order, and sorting by a second column first and the main one afterwards gives a
        // two-level order.
        const int c = a[col].text.compare(b[col].text, Qt::CaseSensitive);
        return ascending ? c < 0 : c > 0;
    });
    m_model->endResetModel();
}

bool Grid::loadFromFile(const QString& path) {
    QFile f(path);
    // Leaves before anything is changed, so a file that cannot be opened leaves the grid as it
    // was.
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QString all = text::fromCp1252(f.readAll());
    QStringList lines = all.split(QLatin1Char('\n'));
    for (QString& l : lines)
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
    // The line break that ends the file is no row of its own: "a\tb\r\nc\n" gives two rows. Only
    // one empty line is dropped; further blank lines at the end stay as empty rows.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    int width = colCount();
    QList<QStringList> rows;
    for (const QString& l : lines) {
        rows << l.split(QLatin1Char('\t'));
        width = qMax(width, int(rows.last().size()));
    }
    // An empty file still leaves one empty row below the fixed ones.
    const int count = qMax(int(rows.size()), fixedRows() + 1);
    m_model->beginResetModel();
    m_model->cols = width;
    // Builds new cells, so colours, fonts, alignments and hints set on the old cells are gone;
    // column widths, column alignments and the number of fixed rows stay. Lines shorter than the
    // widest are filled up with empty cells.
    m_model->cells = QVector<QVector<GridModel::Cell>>(count, QVector<GridModel::Cell>(width));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            m_model->cells[r][c].text = rows[r][c];
    m_model->endResetModel();
    return true;
}

int Grid::viewRow(int gridRow) const {
    // For the heading row this is already -1, the same answer as for a row outside the grid, so
    // indexOf() needs only one test.
    const int v = gridRow - m_model->headerRows();
    return gridRow >= 0 && gridRow < rowCount() ? v : -1;
}

int Grid::gridRow(int viewRow) const {
    return viewRow < 0 ? -1 : viewRow + m_model->headerRows();
}

QModelIndex Grid::indexOf(int col, int row) const {
    const int v = viewRow(row);
    return v >= 0 ? m_model->index(v, col) : QModelIndex();
}

} // namespace widgets
