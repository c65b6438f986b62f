/*
 * Presents the rows of a table cursor as a flat grid, reading each row whole on first use and
 * keeping it in a small cache that the cell lookups share. Signals from the cursor empty that
 * cache, wholly or for one row, and tell the views to ask again. Edits go the other way: they move
 * the cursor to the cell's row and write the field there, so the cursor stays the sole holder of
 * unposted values.
 */
#include "platform/db/table_model.h"

#include <QLocale>

namespace db {

TableModel::TableModel(Table* table, const QStringList& fields, QObject* parent)
    : QAbstractTableModel(parent), m_table(table), m_fields(fields) {
    connect(table, &Table::rowsChanged, this, &TableModel::rowsRead);
    // A change of state resets too, since opening, closing, editing or inserting alters the row
    // count, the current row or where its values come from.
    connect(table, &Table::stateChanged, this, &TableModel::rowsRead);
    connect(table, &Table::dataChanged, this, [this] {
        m_cache.clear();
        if (rowCount() > 0)
            emit QAbstractTableModel::dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    });
    connect(table, &Table::fieldChanged, this, [this](const QString&) {
        const int r = currentRow();
        // While a row is being inserted there is no grid row to refresh, so nothing is dropped.
        if (r >= 0) {
            m_cache.remove(r);
            emit QAbstractTableModel::dataChanged(index(r, 0), index(r, columnCount() - 1));
        }
    });
    connect(table, &Table::rowChanged, this, [this] { emit currentRowChanged(currentRow()); });
}

void TableModel::setFields(const QStringList& fields, const QStringList& headers) {
    beginResetModel();
    m_fields = fields;
    m_headers = headers;
    m_cache.clear();
    endResetModel();
}

QStringList TableModel::fields() const {
    // An empty choice follows the open table's own fields, so the column count can change when the
    // table opens or closes.
    if (!m_fields.isEmpty() || !m_table->isOpen()) return m_fields;
    return m_table->fieldNames();
}

QString TableModel::fieldAt(int column) const {
    const QStringList f = fields();
    return column >= 0 && column < f.size() ? f[column] : QString();
}

void TableModel::reset() {
    m_resetPending = false;
    beginResetModel();
    m_cache.clear();
    endResetModel();
}

void TableModel::rowsRead() {
    if (m_reading) {
        // The cursor read its rows again while a cell was being read: reset once that is over.
        if (!m_resetPending) {
            m_resetPending = true;
            // Queued, because resetting the model inside a view's call to data() would pull the
            // rows away under it; the flag merges several signals into one reset.
            QMetaObject::invokeMethod(this, &TableModel::reset, Qt::QueuedConnection);
        }
        return;
    }
    reset();
}

int TableModel::currentRow() const {
    if (!m_table->isOpen() || m_table->state() == Table::Insert) return -1;
    return m_table->recNo();
}

int TableModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !m_table->isOpen()) return 0;
    return m_table->recordCount();
}

int TableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(fields().size());
}

// The returned reference points into the cache and holds only until the cache next changes.
const QVector<QVariant>& TableModel::rowData(int row) const {
    auto it = m_cache.constFind(row);
    if (it != m_cache.constEnd()) return *it;
    if (m_cache.size() > 512) m_cache.clear();
    m_reading = true;
    QVector<QVariant> r;
    try {
        // The row being edited is read field by field, so that the grid shows values not yet
        // posted.
        r = row == currentRow() && m_table->state() == Table::Edit ? QVector<QVariant>()
                                                                   : m_table->rowAt(row);
        if (row == currentRow() && m_table->state() == Table::Edit) {
            for (const QString& f : m_table->fieldNames())
                r << m_table->value(f);
        }
    } catch (...) {
        m_reading = false;
        throw;
    }
    m_reading = false;
    return *m_cache.insert(row, r);
}

QVariant TableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !m_table->isOpen() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    const QString field = fieldAt(index.column());
    // Cached rows hold every field in table order, so the position comes from the table, not from
    // the grid column.
    const int col = m_table->columnIndexOf(field);
    if (col < 0) return QVariant();
    const QVector<QVariant>& r = rowData(index.row());
    const QVariant stored = col < r.size() ? r[col] : QVariant();
    const QVariant v = m_table->displayValue(field, stored);
    if (role == Qt::EditRole) return v;
    switch (m_table->fieldType(field)) {
    case FieldType::Date:
        return v.toDate().isValid() ? v.toDate().toString(QStringLiteral("dd.MM.yyyy")) : QString();
    case FieldType::Float:
    case FieldType::Currency:
        // Tests the stored value, as a missing number would otherwise show as 0; 1234.5 shows as
        // "1.234,5".
        return stored.isValid() ? QLocale(QLocale::German, QLocale::Germany).toString(v.toDouble())
                                : QString();
    case FieldType::String:
    case FieldType::Memo:
        return v;
    case FieldType::Boolean:
        return v;
    default:
        return stored.isValid() ? v : QVariant(QString());
    }
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return QVariant();
    if (orientation == Qt::Vertical) return section + 1;
    // Columns beyond the given headers fall back to their field name.
    if (section >= 0 && section < m_headers.size()) return m_headers[section];
    return fieldAt(section);
}

Qt::ItemFlags TableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (m_editable && index.isValid()) f |= Qt::ItemIsEditable;
    return f;
}

bool TableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!m_editable || !index.isValid() || role != Qt::EditRole) return false;
    // The move must come first, as setValue writes to whatever row the cursor is on.
    if (currentRow() != index.row()) m_table->moveTo(index.row());
    m_table->setValue(fieldAt(index.column()), value);
    m_cache.remove(index.row());
    emit QAbstractTableModel::dataChanged(index, index);
    return true;
}

} // namespace db
