/*
 * Turns field definitions into the SQL type text of a column and reads such text back.
 * fieldTypeOf() hands a text to parseFieldType() once and keeps the answer for the life of the
 * program; fieldDefOfSqlType() builds a whole field on that answer and, unlike the others, throws
 * when the text gives no usable field.
 */
#include "platform/db/types.h"

#include <QHash>
#include <QPair>
#include <QRegularExpression>

namespace db {

QString declaredType(const FieldDef& f) {
    switch (f.type) {
    case FieldType::AutoInc:
        return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    case FieldType::Integer:
        return QStringLiteral("INTEGER");
    case FieldType::Smallint:
        return QStringLiteral("SMALLINT");
    case FieldType::Boolean:
        return QStringLiteral("BOOLEAN");
    case FieldType::Date:
        return QStringLiteral("DATE");
    case FieldType::Currency:
        return QStringLiteral("CURRENCY");
    case FieldType::Float:
        return QStringLiteral("FLOAT");
    case FieldType::String:
        return QStringLiteral("VARCHAR(%1) COLLATE DE").arg(f.size);
    case FieldType::Memo:
        return QStringLiteral("TEXT(%1) COLLATE DE").arg(f.size);
    case FieldType::Unknown:
        break;
    }
    return QString();
}

namespace {

FieldType parseFieldType(const QString& declared, int* size) {
    const QString d = declared.trimmed().toUpper();
    // The closing bracket is not asked for, so a second number is passed over: BLOB(1,1) gives
    // size 1, NUMERIC(10,2) gives 10.
    static const QRegularExpression sized(QStringLiteral("^(\\w+)\\s*\\(\\s*(\\d+)"));
    const auto m = sized.match(d);
    if (size) *size = m.hasMatch() ? m.captured(2).toInt() : 0;
    const QString head = m.hasMatch() ? m.captured(1) : d.section(QLatin1Char(' '), 0, 0);
    // Must come before the INTEGER test: "INTEGER PRIMARY KEY AUTOINCREMENT" has INTEGER as its
    // first word and would otherwise lose its AutoInc type.
    if (d.contains(QLatin1String("AUTOINCREMENT"))) return FieldType::AutoInc;
    if (head == QLatin1String("INTEGER")) return FieldType::Integer;
    if (head == QLatin1String("SMALLINT")) return FieldType::Smallint;
    if (head == QLatin1String("BOOLEAN")) return FieldType::Boolean;
    if (head == QLatin1String("DATE")) return FieldType::Date;
    if (head == QLatin1String("CURRENCY")) return FieldType::Currency;
    if (head == QLatin1String("FLOAT") || head == QLatin1String("NUMERIC") || head == QLatin1String("REAL") ||
        head == QLatin1String("DOUBLE"))
        return FieldType::Float;
    if (head == QLatin1String("VARCHAR") || head == QLatin1String("CHAR")) return FieldType::String;
    if (head == QLatin1String("TEXT") || head == QLatin1String("BLOB") || head == QLatin1String("MEMO"))
        return FieldType::Memo;
    return FieldType::Unknown;
}

} // namespace

FieldType fieldTypeOf(const QString& declared, int* size) {
    // Every open of a query asks this for each column; a program has few distinct type texts.
    static QHash<QString, QPair<FieldType, int>> known;
    auto it = known.constFind(declared);
    if (it == known.constEnd()) {
        int n = 0;
        // Parsed with its size even when this caller wants none, since a later call for the same
        // text may ask for it. Unknown is kept as well.
        const FieldType t = parseFieldType(declared, &n);
        it = known.insert(declared, {t, n});
    }
    if (size) *size = it->second;
    return it->first;
}

FieldDef fieldDefOfSqlType(const QString& name, const QString& sqlType) {
    FieldDef f;
    f.name = name;
    int size = 0;
    f.type = fieldTypeOf(sqlType, &size);
    if (f.type == FieldType::Unknown)
        throw Error(QStringLiteral("Unbekannter Feldtyp \"%1\" für das Feld \"%2\".").arg(sqlType, name));
    if (f.type == FieldType::String && size <= 0)
        throw Error(QStringLiteral("Für das Feld \"%1\" fehlt die Länge.").arg(name));
    // A Memo without a length gets 1, while a String without one was refused above. For other
    // types the parsed number is dropped: NUMERIC(10,2) ends as Float with size 0.
    f.size = f.type == FieldType::String || f.type == FieldType::Memo ? qMax(size, 1) : 0;
    return f;
}

// The base class gets the message as UTF-8, so a handler that knows only std::exception can still
// read it through what().
Error::Error(const QString& message, int code, const QString& details, const QString& context)
    : std::runtime_error(message.toStdString()), m_message(message), m_details(details), m_context(context),
      m_code(code) {}

} // namespace db
