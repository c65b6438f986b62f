#pragma once
// The table cursor: a table file opened by folder and name, navigated row by row, read and written
// by field name, with the behaviour of the original engine (a pending change is posted before the
// cursor moves, changes its order or filter, refreshes or closes).
//
// The cursor keeps no SQLite statement open between calls: it holds the ordered list of row ids
// that its index and filter select and fetches the current row by id.
#include "platform/db/types.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QObject>
#include <QVariant>
#include <QVector>

namespace db {

// One comparison of a typed filter; the conditions of a filter are joined by AND.
struct Filter {
    enum Op { Eq, Ne, Lt, Le, Gt, Ge };
    QString field;
    Op op = Eq;
    QVariant value;
};

class Table : public QObject {
    Q_OBJECT
public:
    enum State { Inactive, Browse, Edit, Insert };

    // `name` with or without ".DB"; the folder is one of the folder globals.
    Table(const QString& folder, const QString& name, QObject* parent = nullptr);
    ~Table() override;

    QString folder() const { return m_folder; }
    QString name() const { return m_name; }
    QString filePath() const;

    void open();
    void close();
    bool isOpen() const { return m_state != Inactive; }
    State state() const { return m_state; }

    // Navigation.
    void first();
    void next();
    void prior();
    void last();
    bool bof() const { return m_bof; }
    bool eof() const { return m_eof; }
    bool isEmpty();
    int recordCount();
    int recNo() const { return m_pos; } // 0-based position, -1 when empty
    void moveTo(int position);

    // Fields: an empty field reads as 0, "", false, an invalid date.
    bool hasField(const QString& name) const;
    FieldType fieldType(const QString& name) const;
    int fieldSize(const QString& name) const;
    QStringList fieldNames() const;
    QVariant value(const QString& name) const; // invalid QVariant when empty
    bool isNull(const QString& name) const;
    int asInt(const QString& name) const;
    qint64 asInt64(const QString& name) const;
    QString asString(const QString& name) const;
    bool asBool(const QString& name) const;
    double asDouble(const QString& name) const;
    // Date fields hold the day number of the original platform (days since 30.12.1899);
    // a value not above 0 means no date.
    double asDayNumber(const QString& name) const;
    QDate asDate(const QString& name) const;

    // Writing puts the cursor into Edit when it is browsing (an empty cursor into Insert).
    void setValue(const QString& name, const QVariant& value);
    void setInt(const QString& name, qint64 v) { setValue(name, QVariant(v)); }
    void setString(const QString& name, const QString& v) { setValue(name, QVariant(v)); }
    void setBool(const QString& name, bool v) { setValue(name, QVariant(v)); }
    void setDouble(const QString& name, double v) { setValue(name, QVariant(v)); }
    void setDate(const QString& name, const QDate& v);
    void setDayNumber(const QString& name, double dayNumber);
    void clearField(const QString& name) { setValue(name, QVariant()); }

    // Changes.
    void append();
    void insert();
    void edit();
    void post();
    void cancel();
    void remove(); // Delete
    void refresh();

    // Other tables that a post writes together with the row (through `writing`): the row and those
    // writes are stored in one transaction, so a failure keeps neither.
    void setWritesWith(const QList<TableRef>& tables) { m_writesWith = tables; }

    // Order and search. An empty index name is the primary key (or the file order).
    void setIndex(const QString& indexName);
    QString indexName() const { return m_index; }
    QStringList indexFields() const { return m_indexFields; }
    bool findKey(const QVariantList& values);
    void findNearest(const QVariantList& values);

    // Filters: when set, navigation and row count see only the matching rows.
    void setFilter(const QList<Filter>& conditions);
    // The text form "(PlanID = 5) AND (Spieltag = 3)"; values become bound parameters.
    void setFilterText(const QString& filter);
    void clearFilter() { setFilter({}); }
    QList<Filter> filter() const { return m_filter; }

    // Index management on the open table.
    QStringList indexNames() const;
    void addIndex(const IndexDef& index);

    // The rowid of the current row (0 when none).
    qint64 rowId() const;

    // Rows by position without moving the cursor (for grids); empty when out of range.
    qint64 rowIdAt(int position);
    QVector<QVariant> rowAt(int position);
    int columnIndexOf(const QString& name) const { return columnIndex(name); }
    // A stored value as the typed readers give it (empty as 0, "", false), for grids.
    QVariant displayValue(const QString& name, const QVariant& stored) const;

    static double dayNumber(const QDate& d);
    static QDate dateOf(double dayNumber);

signals:
    void rowChanged();   // the current row is another one
    void stateChanged(); // browse, edit, insert
    void dataChanged();  // the table's data changed through this cursor
    void
    rowsChanged(); // the set or order of rows was read again (open, refresh, filter, index, post, delete)
    void aboutToPost();                      // bound controls write their values now
    // A post stores the row now, inside the transaction of setWritesWith; the fields still read
    // the values being stored and the state is still Edit or Insert.
    void writing();
    void fieldChanged(const QString& field); // a field of the edit buffer was set

private:
    struct Column {
        QString name;
        FieldType type = FieldType::Unknown;
        int size = 0;
    };
    void ensureOpen() const;
    QString schema() const;
    QString qualified() const;
    int columnIndex(const QString& name) const; // -1 when unknown
    int requireColumn(const QString& name) const;
    void loadColumns();
    void reloadKeys(qint64 keepRowId);
    void ensureKeys();
    void fetch();
    void setPosition(int pos);
    void locate(qint64 rowId);
    bool touchesOrder(const QVector<QVariant>& before, const QVector<QVariant>& after) const;
    QString whereClause(QVariantList& params) const;
    QString orderClause() const;
    QVariant normalized(const Column& c, const QVariant& v) const;
    void postIfEditing();
    void setState(State s);

    QString m_folder;
    QString m_name;
    QString m_path;
    State m_state = Inactive;
    QList<Column> m_columns;
    QString m_index;
    QStringList m_indexFields;
    QList<Filter> m_filter;
    QList<TableRef> m_writesWith;
    QVector<qint64> m_keys;
    bool m_keysDirty = true;
    int m_pos = -1;
    bool m_bof = true;
    bool m_eof = true;
    QVector<QVariant> m_row;    // current row as stored
    QVector<QVariant> m_buffer; // edit buffer in Edit and Insert
    qint64 m_rowId = 0;
    int m_insertPos = -1;
    // The schema and statement texts of the current attach, valid while the generation holds.
    mutable quint64 m_generation = 0;
    mutable QString m_canonical;
    mutable QString m_schema;
    mutable QString m_qualified;
    mutable QString m_fetchSql;
    mutable QString m_blockSql;
    // Rows read ahead while walking, valid while no write ran and nothing was detached.
    QHash<qint64, QVector<QVariant>> m_ahead;
    quint64 m_aheadWrites = 0;
    quint64 m_aheadGeneration = 0;
    int m_lastFetchPos = -2;
};

} // namespace db
