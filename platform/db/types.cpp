#include "platform/db/types.h"

#include <QRegularExpression>

namespace db {

QString declaredType(const FieldDef& f) {
    switch (f.type) {
    case FieldType::AutoInc: return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    case FieldType::Integer: return QStringLiteral("INTEGER");
    case FieldType::Smallint: return QStringLiteral("SMALLINT");
    case FieldType::Boolean: return QStringLiteral("BOOLEAN");
    case FieldType::Date: return QStringLiteral("DATE");
    case FieldType::Currency: return QStringLiteral("CURRENCY");
    case FieldType::Float: return QStringLiteral("FLOAT");
    case FieldType::String: return QStringLiteral("VARCHAR(%1) COLLATE DE").arg(f.size);
    case FieldType::Memo: return QStringLiteral("TEXT(%1) COLLATE DE").arg(f.size);
    case FieldType::Unknown: break;
    }
    return QString();
}

FieldType fieldTypeOf(const QString& declared, int* size) {
    const QString d = declared.trimmed().toUpper();
    static const QRegularExpression sized(QStringLiteral("^(\\w+)\\s*\\(\\s*(\\d+)"));
    const auto m = sized.match(d);
    if (size)
        *size = m.hasMatch() ? m.captured(2).toInt() : 0;
    const QString head = m.hasMatch() ? m.captured(1) : d.section(QLatin1Char(' '), 0, 0);
    if (d.contains(QLatin1String("AUTOINCREMENT")))
        return FieldType::AutoInc;
    if (head == QLatin1String("INTEGER"))
        return FieldType::Integer;
    if (head == QLatin1String("SMALLINT"))
        return FieldType::Smallint;
    if (head == QLatin1String("BOOLEAN"))
        return FieldType::Boolean;
    if (head == QLatin1String("DATE"))
        return FieldType::Date;
    if (head == QLatin1String("CURRENCY"))
        return FieldType::Currency;
    if (head == QLatin1String("FLOAT"))
        return FieldType::Float;
    if (head == QLatin1String("VARCHAR"))
        return FieldType::String;
    if (head == QLatin1String("TEXT"))
        return FieldType::Memo;
    return FieldType::Unknown;
}

Error::Error(const QString& message, int code)
    : std::runtime_error(message.toStdString()), m_message(message), m_code(code) {}

} // namespace db
