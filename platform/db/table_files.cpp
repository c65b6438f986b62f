#include "platform/db/table_files.h"

#include "platform/db/connection.h"
#include "platform/text/file_names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace db {

QString tableBaseName(const QString& name) {
    QString n = text::normalizeSeparators(name);
    const int slash = n.lastIndexOf(QLatin1Char('/'));
    if (slash >= 0)
        n = n.mid(slash + 1);
    if (n.endsWith(QLatin1String(".DB"), Qt::CaseInsensitive))
        n.chop(3);
    return n;
}

QString tableFileName(const QString& name) { return tableBaseName(name) + QStringLiteral(".DB"); }

QString tableFilePath(const QString& folder, const QString& name) {
    return text::lookup(folder, tableFileName(name));
}

bool tableExists(const QString& folder, const QString& name) {
    const QFileInfo fi(tableFilePath(folder, name));
    return fi.exists() && fi.isFile() && fi.size() > 0;
}

static QString createSql(const QString& schema, const TableDef& def) {
    QStringList cols;
    for (const FieldDef& f : def.fields) {
        QString c = quoteIdent(f.name) + QLatin1Char(' ') + declaredType(f);
        const QString q = quoteIdent(f.name);
        switch (f.type) {
        case FieldType::Integer:
            c += QStringLiteral(" CHECK(%1 BETWEEN -2147483648 AND 2147483647)").arg(q);
            break;
        case FieldType::Smallint: c += QStringLiteral(" CHECK(%1 BETWEEN -32768 AND 32767)").arg(q); break;
        case FieldType::Boolean: c += QStringLiteral(" CHECK(%1 IN (0, 1))").arg(q); break;
        default: break;
        }
        cols << c;
    }
    return QStringLiteral("CREATE TABLE %1.%2 (%3)")
        .arg(quoteIdent(schema), quoteIdent(tableBaseName(def.name)), cols.join(QStringLiteral(", ")));
}

void createTable(const QString& folder, const TableDef& def) {
    Connection& c = Connection::instance();
    const QString base = tableBaseName(def.name);
    const QString dir = text::lookup(folder);
    if (!QFileInfo(dir).isDir())
        throw Error(QStringLiteral("Der Ordner \"%1\" ist nicht vorhanden.").arg(dir));
    for (const QString& v : text::caseVariants(dir, tableFileName(base)))
        c.release(text::joinPath(dir, v));
    const QString path = text::forCreate(dir, tableFileName(base));
    if (QFileInfo::exists(path) && !QFile::remove(path))
        throw Error(QStringLiteral("Die Datei \"%1\" kann nicht ersetzt werden.").arg(path));
    QFile::remove(path + QStringLiteral("-journal"));
    try {
        const QString schema = c.attach(path, true);
        c.beginTransaction();
        try {
            c.exec(QStringLiteral("PRAGMA %1.application_id = %2").arg(quoteIdent(schema)).arg(kApplicationId));
            c.exec(QStringLiteral("PRAGMA %1.user_version = %2").arg(quoteIdent(schema)).arg(c.collationVersion()));
            c.exec(createSql(schema, def));
            for (const IndexDef& ix : def.indexes) {
                if (ix.primary)
                    continue; // the AutoInc field is the key
                QStringList fs;
                for (const QString& f : ix.fields)
                    fs << quoteIdent(f);
                c.exec(QStringLiteral("CREATE %1INDEX %2.%3 ON %4 (%5)")
                           .arg(ix.unique ? QStringLiteral("UNIQUE ") : QString(), quoteIdent(schema),
                                quoteIdent(ix.name), quoteIdent(base), fs.join(QStringLiteral(", "))));
            }
            c.commitTransaction();
        } catch (...) {
            c.rollbackTransaction();
            throw;
        }
    } catch (...) {
        try {
            c.release(path);
        } catch (...) {
        }
        QFile::remove(path);
        QFile::remove(path + QStringLiteral("-journal"));
        throw;
    }
}

void deleteTable(const QString& folder, const QString& name) {
    Connection& c = Connection::instance();
    const QString dir = text::lookup(folder);
    for (const QString& v : text::caseVariants(dir, tableFileName(name))) {
        const QString p = text::joinPath(dir, v);
        c.release(p);
        if (!QFile::remove(p) && QFileInfo::exists(p))
            throw Error(QStringLiteral("Die Tabelle \"%1\" kann nicht gelöscht werden.").arg(p));
        QFile::remove(p + QStringLiteral("-journal"));
    }
}

} // namespace db
