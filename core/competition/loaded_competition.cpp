/*
 * Refills the global lists of clubs and goal types from the tables and keeps the last reading in a
 * static, so that unchanged files are not read again. Both loaders take the file states first,
 * look for a kept reading under a key, and read and keep a new one when there is none. The globals
 * are assigned from a kept reading too, which undoes changes made in memory. AktPlanID, AktVereine
 * and AktPlanTyp must be set before the clubs are loaded, because they decide what is read.
 */
#include "core/competition/loaded_competition.h"

#include "core/globals.h"
#include "platform/db/file_state.h"
#include "platform/db/table.h"
#include "platform/db/table_files.h"

#include <array>
#include <optional>

namespace {

struct StaffelWerte {
    QVector<Vereine> vereine;
    // Stays empty for other plan types and when the plan's row is not found exactly once.
    std::optional<std::array<int, 4>> auf; // promotion and relegation places, league only
};

StaffelWerte staffelLesen() {
    StaffelWerte r;
    // Entry 0 belongs to no club, so that StaffNr is the index: 18 clubs make 19 entries. A
    // negative AktVereine still leaves one entry.
    r.vereine = QVector<Vereine>(qMax(AktVereine, 0) + 1);
    {
        db::Table t(SpielplanVerz, QStringLiteral("StVereine"));
        t.setFilter({{QStringLiteral("PlanID"), db::Filter::Eq, AktPlanID}});
        t.open();
        for (t.first(); !t.eof(); t.next()) {
            const int nr = t.asInt(QStringLiteral("StaffNr"));
            // Keeps a stray number from writing outside the vector. A number without a row keeps
            // its default entry, and of two rows with the same number the later one stands.
            if (nr < 1 || nr >= r.vereine.size()) continue;
            Vereine& v = r.vereine[nr];
            v.StaffNr = nr;
            v.StammNr = t.asInt(QStringLiteral("StammNr"));
            v.Name = t.asString(QStringLiteral("Name"));
            v.AusserKon = t.asBool(QStringLiteral("AusserKon"));
            v.Abzug = t.asInt(QStringLiteral("Abzug"));
            v.KorrTore = t.asInt(QStringLiteral("KorrTore"));
            v.KorrGegen = t.asInt(QStringLiteral("KorrGegen"));
        }
    }
    if (AktPlanTyp != QLatin1Char('S')) return r;
    db::Table p(SpielplanVerz, QStringLiteral("PlanID"));
    p.setFilter({{QStringLiteral("IDNr"), db::Filter::Eq, AktPlanID}});
    p.open();
    if (p.recordCount() != 1) return r;
    r.auf = std::array<int, 4>{p.asInt(QStringLiteral("Aufsteiger")), p.asInt(QStringLiteral("Absteiger")),
                               p.asInt(QStringLiteral("Relegation")),
                               p.asInt(QStringLiteral("RelegationAbstieg"))};
    return r;
}

} // namespace

void StaffelVereineLaden() {
    // Read again only when a file changed: the activation loads the competition every time, and
    // a window may have changed the globals in memory since.
    static db::KeptRead<StaffelWerte> kept;
    const QStringList files{db::tableFilePath(SpielplanVerz, QStringLiteral("StVereine")),
                            db::tableFilePath(SpielplanVerz, QStringLiteral("PlanID"))};
    // The reading depends on these globals as well as on the files: if AktVereine goes from 16 to
    // 18, the list needs another size although no file changed.
    const QString key = files.join(QLatin1Char('|')) +
                        QStringLiteral("|%1|%2|%3").arg(AktPlanID).arg(AktVereine).arg(AktPlanTyp);
    // Taken before the read, so that the kept values are never filed under a state newer than the
    // one they were read from.
    const QVector<db::FileState> stand = db::fileStates(files);
    StaffelWerte w;
    if (const StaffelWerte* k = kept.find(key, stand)) {
        w = *k;
    } else {
        w = staffelLesen();
        kept.keep(key, stand, w);
    }
    AktVereinListe = w.vereine;
    // Without values the four counts keep what they held before the call.
    if (w.auf) {
        AktAufsteiger = (*w.auf)[0];
        AktAbsteiger = (*w.auf)[1];
        AktRelegation = (*w.auf)[2];
        AktRelegationAbstieg = (*w.auf)[3];
    }
}

void TorartenLaden() {
    static db::KeptRead<QVector<Torart>> kept;
    const QString path = db::tableFilePath(StammVerz, QStringLiteral("Torart"));
    const QVector<db::FileState> stand = db::fileStates({path});
    QVector<Torart> list;
    if (const QVector<Torart>* k = kept.find(path, stand)) {
        list = *k;
    } else {
        // TNr is the row key, so the file order is TNr order.
        db::Table t(StammVerz, QStringLiteral("Torart"));
        t.open();
        // A blank entry at index 0, so the first row lands at index 1. Index and TNr agree only
        // while the numbers run from 1 without gaps.
        list.resize(1);
        for (t.first(); !t.eof(); t.next())
            list.append(Torart{t.asInt(QStringLiteral("TNr")), t.asString(QStringLiteral("Torart")), 0});
        kept.keep(path, stand, list);
    }
    // Only the blank entry is there, so the table had no rows.
    if (list.size() == 1) return;
    TorartListe = list;
    // Counts the blank entry too: three goal types give 4.
    TorartAnzahl = int(list.size());
}
