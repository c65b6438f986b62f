#include "core/store/table_creation.h"

#include "core/globals.h"
#include "core/store/index_migration.h"
#include "core/store/tables.h"
#include "platform/db/table_files.h"
#include "platform/text/file_names.h"

#include <QDir>
#include <QFileInfo>

namespace {

std::function<bool(const BeschaedigteTabelle&)>& leerBeginnen() {
    static std::function<bool(const BeschaedigteTabelle&)> h;
    return h;
}

QStringList& belassen() {
    static QStringList b;
    return b;
}

} // namespace

void setLeerBeginnenFrage(std::function<bool(const BeschaedigteTabelle&)> frage) {
    leerBeginnen() = std::move(frage);
}

QStringList BelasseneTabellen() {
    return belassen();
}

namespace {

void createMissing(const QString& folder, const QList<db::TableDef>& defs, bool withRows) {
    QList<FehlenderIndex> fehlend;
    // Checked afresh; a kept file whose folder went (another program folder) counts no more.
    const QString hier = QFileInfo(QDir(folder).filePath(QStringLiteral("x"))).absolutePath();
    belassen().removeIf(
        [&](const QString& p) { return !QFileInfo::exists(p) || QFileInfo(p).absolutePath() == hier; });
    // Listed once for every name not found as written, and once more for making the missing.
    const text::FolderEntries names(text::lookup(folder));
    QList<db::NewTable> neu;
    for (db::TableDef d : defs) {
        const QString path = names.lookup(db::tableFileName(d.name));
        if (QFileInfo(path).isFile()) {
            const BeschaedigteTabelle t{path, schadenPruefen(path)};
            if (t.schaden == Schaden::Keiner) {
                fehlend += fehlendeIndexe(folder, d);
                continue;
            }
            // Never replaced without a word: the user restores it or agrees to an empty one.
            if (!leerBeginnen() || !leerBeginnen()(t)) {
                belassen() << path;
                continue;
            }
            leereTabelleVorbereiten(t);
        }
        d.indexes += extraIndexes(d.name);
        // The creation rows go in with the table: a table without them would never get them.
        neu << db::NewTable{d, withRows ? StammTabellenZeilen(d.name) : QList<db::CreationRow>()};
    }
    db::createTables(folder, neu);
    indexeAnlegen(fehlend);
}

} // namespace

void StammTabellenAnlegen() {
    createMissing(StammVerz, masterTableDefs(), true);
}

void StaffelTabellenAnlegen() {
    createMissing(SpielplanVerz, competitionTableDefs(), false);
}
