#pragma once
// Field, index and table definitions and the layer's error type.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace db {

using TableRef = QPair<QString, QString>; // (folder, table name)

enum class FieldType { AutoInc, Integer, Smallint, Boolean, Date, Currency, Float, String, Memo, Unknown };

struct FieldDef {
    QString name;
    FieldType type = FieldType::Integer;
    int size = 0; // characters of String and Memo
};

struct IndexDef {
    QString name; // empty for the primary key
    QStringList fields;
    bool primary = false;
    bool unique = false;
    bool caseInsensitive = true;
};

struct TableDef {
    QString name; // base name without ".DB"
    QList<FieldDef> fields;
    QList<IndexDef> indexes;
};

// The declared SQL type of a field type ("VARCHAR(30) COLLATE DE").
QString declaredType(const FieldDef& f);
// The field type of a declared SQL type, as "field type" answers it.
FieldType fieldTypeOf(const QString& declared, int* size = nullptr);

// A field from the type names of SQL ALTER statements: NUMERIC is Float, CHAR(n) String(n),
// BLOB(1,1) Memo; throws for an unknown type.
FieldDef fieldDefOfSqlType(const QString& name, const QString& sqlType);

// Every failure of the data store. message() is what the user reads: a German sentence that
// names the table and says what to do; details() the engine's own text, for the details part of
// the error box; context() the statement that failed, never shown.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message, int code = 0, const QString& details = QString(),
                   const QString& context = QString());
    QString message() const { return m_message; }
    QString details() const { return m_details; }
    QString context() const { return m_context; }
    int code() const { return m_code; }
    // True when a table was held by another program (the engine's busy or locked).
    bool isLock() const { return (m_code & 0xff) == 5 || (m_code & 0xff) == 6; }

private:
    QString m_message;
    QString m_details;
    QString m_context;
    int m_code;
};

// Our table files carry this application id, so that a foreign file is recognised.
constexpr int kApplicationId = 0x5A543630; // "ZT60"

// Name of the German case-insensitive collation on every text column.
inline constexpr const char* kCollation = "DE";

} // namespace db
