#pragma once
// Rows written with a new table: bound by the field's position, or set field by field as on a
// cursor, and written by createTable in one transaction through one prepared statement.
#include "platform/db/table_files.h"

#include <QDate>
#include <QPair>

#include <functional>

namespace text {
class FolderEntries;
}

namespace db {

class Statement;

// A value as a field of that definition stores it, as every cursor write does: text cut to the
// field's size, an empty text as NULL, numbers range-checked, dates as day numbers.
QVariant normalizedValue(const FieldDef& field, const QVariant& value);

// The values of one new row, set by the field's position in the table's definition; a field left
// unset is empty. Text is cut to its field's size and an empty text stored as NULL, as every
// write does.
class NewRow {
public:
    void setInt(int field, qint64 value);
    void setDouble(int field, double value);
    void setText(int field, const QString& value);
    void setValue(int field, const QVariant& value);

private:
    friend void makeTable(const text::FolderEntries&, const TableDef&, int,
                          const std::function<void(int, NewRow&)>&);
    NewRow(Statement& st, const TableDef& def) : m_st(st), m_def(def) {}
    Statement& m_st;
    const TableDef& m_def;
};

// The rows of a new table set field by field, as on a cursor, for createTable to write in one go.
class NewRows {
public:
    void append() { m_rows.append(CreationRow()); }
    void setValue(const QString& name, const QVariant& value) { m_rows.last().append({name, value}); }
    void setInt(const QString& name, qint64 v) { setValue(name, QVariant(v)); }
    void setString(const QString& name, const QString& v) { setValue(name, QVariant(v)); }
    void setBool(const QString& name, bool v) { setValue(name, QVariant(v)); }
    void setDouble(const QString& name, double v) { setValue(name, QVariant(v)); }
    void setDate(const QString& name, const QDate& v) {
        setValue(name, v.isValid() ? QVariant(v) : QVariant());
    }
    void setDayNumber(const QString& name, double dayNumber) { setValue(name, QVariant(qint64(dayNumber))); }
    const QList<CreationRow>& rows() const { return m_rows; }
    bool isEmpty() const { return m_rows.isEmpty(); }

private:
    QList<CreationRow> m_rows;
};

// Creates the table as createTable of table_files.h does, with `rowCount` rows, each filled by
// `fill(row, values)`: for scratch tables of many rows, bound without variants.
void createTable(const QString& folder, const TableDef& def, int rowCount,
                 const std::function<void(int row, NewRow& values)>& fill);

// One row's fields by name with their values.
using NamedValues = QList<QPair<QString, QVariant>>;

// Adds one row to an existing table: the named fields get their values (bound), the others stay
// empty. The names come from the code, never from outside.
void insertRow(const QString& folder, const QString& table, const NamedValues& values);

} // namespace db
