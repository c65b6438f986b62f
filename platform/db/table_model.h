#pragma once
// A grid model over a cursor: one row per row the cursor sees (in its index order and filter), one
// column per chosen field. Reading a cell never moves the cursor; editing a cell moves the cursor
// to its row and writes the field (posted when the cursor moves on or posts).
#include "platform/db/table.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>

namespace db {

class TableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // `fields` empty: every field of the table.
    explicit TableModel(Table* table, const QStringList& fields = {}, QObject* parent = nullptr);

    Table* table() const { return m_table; }
    void setFields(const QStringList& fields, const QStringList& headers = {});
    QStringList fields() const;
    void setEditable(bool editable) { m_editable = editable; }

    // The grid row of the cursor's current row (-1 when none).
    int currentRow() const;
    QString fieldAt(int column) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    void currentRowChanged(int row);

private:
    void reset();
    void rowsRead();
    const QVector<QVariant>& rowData(int row) const;

    Table* m_table;
    QStringList m_fields;
    QStringList m_headers;
    bool m_editable = false;
    mutable QHash<int, QVector<QVariant>> m_cache;
    mutable bool m_reading = false;
    bool m_resetPending = false;
};

} // namespace db
