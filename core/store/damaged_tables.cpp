/*
 * Judges whether a table file can be used and clears its place when it is to be replaced.
 * schadenPruefen goes from cheap to costly: the size, then the header, then the integrity check
 * where one is due. leereTabelleVorbereiten acts on that verdict and leaves the path free for a
 * new table.
 */
#include "core/store/damaged_tables.h"

#include "platform/db/connection.h"
#include "platform/db/file_state.h"
#include "platform/db/table_files.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QtEndian>

namespace {

Schaden pruefeKopf(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return Schaden::Keiner; // the attach tells what is wrong
    const QByteArray kopf = f.read(100);
    f.close();
    // The length is tested first, so that the four bytes at offset 68 are there to read.
    if (kopf.size() < 100 || !kopf.startsWith(QByteArrayLiteral("SQLite format 3\0")) ||
        qFromBigEndian<qint32>(kopf.constData() + 68) != db::kApplicationId)
        return Schaden::KeineTabelle;
    return Schaden::Keiner;
}

} // namespace

Schaden schadenPruefen(const QString& path) {
    const QFileInfo fi(path);
    if (fi.size() == 0) return Schaden::Leer;
    // A header found good is read again only when the file changed: the activation runs this often.
    static QHash<QString, db::FileState> gepruefte;
    const db::FileState stand = db::fileState(path);
    const auto it = gepruefte.constFind(fi.absoluteFilePath());
    const bool kopfGeprueft = stand.valid && stand.settled && it != gepruefte.constEnd() && *it == stand;
    if (!kopfGeprueft && pruefeKopf(path) == Schaden::KeineTabelle) return Schaden::KeineTabelle;
    gepruefte.insert(fi.absoluteFilePath(), stand);
    if (db::Connection::instance().integrityCheckDue(path)) {
        try {
            db::Connection::instance().attach(path);
        } catch (const db::Error& e) {
            // The low byte is the primary SQLite code: 267 & 0xff is 11, so extended corruption
            // codes count too.
            if ((e.code() & 0xff) == 11 /* SQLITE_CORRUPT */ || (e.code() & 0xff) == 26 /* SQLITE_NOTADB */)
                return Schaden::Beschaedigt;
            throw;
        }
    }
    return Schaden::Keiner;
}

void leereTabelleVorbereiten(const BeschaedigteTabelle& t) {
    const QString& path = t.path;
    db::closeTableFile(path);
    // SQLite could play a leftover journal back into the new file of the same name.
    QFile::remove(path + QStringLiteral("-journal"));
    if (t.schaden == Schaden::Leer) {
        QFile::remove(path);
    } else {
        const QString name = QFileInfo(path).fileName();
        const QString ordner = QDir::toNativeSeparators(QFileInfo(path).absolutePath());
        const QString beiseite = path + QStringLiteral(".defekt");
        // QFile::rename does not overwrite, so an older copy has to go first.
        QFile::remove(beiseite);
        if (!QFile::rename(path, beiseite))
            throw db::Error(
                QStringLiteral("Die Datei \u201E%1\u201C kann nicht umbenannt werden. Prüfen Sie die "
                               "Schreibrechte im Ordner \u201E%2\u201C.")
                    .arg(name, ordner));
    }
}
