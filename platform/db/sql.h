#pragma once
// Local SQL over table files. A statement is given with the (folder, table) list it uses and names
// its tables unqualified; the layer attaches the files and points each table reference at its
// file, so that two files holding tables of one name (Temp/X.DB and Spielplan/X.DB) never mix.
// Values are always bound parameters ("?" in the text).
//
// Besides SQLite's own forms it takes the upgrade's "ALTER TABLE t ADD f TYPE[, ADD ...]" with the
// type names NUMERIC, CHAR(n), BLOB(1,1), BOOLEAN, SMALLINT, INTEGER, DATE, "ALTER TABLE t DROP f"
// and "DROP INDEX t.PRIMARY" (a no-op: the AutoInc field is always the key).
//
// When a table name occurs more often than once in the list, its unqualified references are taken
// in order of appearance: the first reference is the first listed file of that name, and so on
// (the last one repeats), so "INSERT INTO X SELECT * FROM X" with {(Spielplan, X), (Temp, X)}
// copies the temporary table into the live one.
#include "platform/db/types.h"

#include <QDate>
#include <QHash>
#include <QVariant>
#include <QVector>

namespace db {

class Query {
public:
    Query(const QList<TableRef>& tables, const QString& sql, const QVariantList& params = {});

    // Runs a statement without result rows; returns the number of rows it changed.
    int exec();

    // Runs a SELECT and keeps its rows; then it is read like a cursor (First, Next, Eof ...). No
    // statement stays open between calls.
    void open();
    bool isOpen() const { return m_open; }
    void close();

    void first();
    void next();
    void prior();
    void last();
    void moveTo(int position);
    bool bof() const { return m_bof; }
    bool eof() const { return m_eof; }
    bool isEmpty() const { return m_rows.isEmpty(); }
    int recordCount() const { return int(m_rows.size()); }
    int recNo() const { return m_pos; }

    QStringList fieldNames() const { return m_names; }
    bool hasField(const QString& name) const { return columnIndex(name) >= 0; }
    FieldType fieldType(const QString& name) const;
    // An empty field reads as 0, "", false, an invalid date.
    QVariant value(const QString& name) const;
    QVariant value(int column) const;
    bool isNull(const QString& name) const;
    int asInt(const QString& name) const;
    qint64 asInt64(const QString& name) const;
    QString asString(const QString& name) const;
    bool asBool(const QString& name) const;
    double asDouble(const QString& name) const;
    double asDayNumber(const QString& name) const { return asDouble(name); }
    QDate asDate(const QString& name) const;

    // The statement as it runs, with schema-qualified table names (for messages and tests).
    QString preparedSql();

private:
    int columnIndex(const QString& name) const;
    int requireColumn(const QString& name) const;
    void prepare();
    bool runSpecial(int* changes);

    QList<TableRef> m_tables;
    QString m_sql;
    QVariantList m_params;
    QString m_prepared;
    bool m_isPrepared = false;
    QStringList m_paths;
    QStringList m_names;
    mutable QHash<QString, int> m_columnIndex; // name as asked -> column, for the names above
    QList<FieldType> m_types;
    QVector<QVector<QVariant>> m_rows;
    bool m_open = false;
    int m_pos = -1;
    bool m_bof = true;
    bool m_eof = true;
};

// Runs one statement without result rows; returns the number of changed rows.
int execSql(const QList<TableRef>& tables, const QString& sql, const QVariantList& params = {});

// The table references of `sql` qualified with the schemas of their files. `schemas` maps each
// listed table's base name (lower case) to the schemas of its files in list order.
QString qualifyTables(const QString& sql, const QHash<QString, QStringList>& schemas,
                      const QHash<QString, QString>& realNames);

} // namespace db
