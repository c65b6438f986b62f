#include "shell/shell_logic.h"

#include "core/competition/competition_removal.h"
#include "core/globals.h"
#include "core/store/empty_fields.h"
#include "core/store/sql_table.h"
#include "platform/db/connection.h"
#include "platform/db/file_state.h"
#include "platform/db/sql.h"
#include "platform/db/table_files.h"
#include "platform/db/table_rewrite.h"
#include "platform/db/transaction.h"
#include "platform/text/file_names.h"
#include "platform/text/file_writer.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace shell {

QList<Reminder> backupReminders(const QString& staffel, const QString& stamm, const QString& komplett,
                                const QDate& today) {
    struct Kind {
        const QString& date;
        QString none;
        QString last;
    };
    const Kind kinds[] = {
        {staffel, QStringLiteral("Keine Datensicherung der Staffeldaten vorhanden !"),
         QStringLiteral("Letzte Datensicherung der Staffeldaten am ")},
        {stamm, QStringLiteral("Keine Datensicherung der Stammdaten vorhanden !"),
         QStringLiteral("Letzte Datensicherung der Stammdaten am ")},
        {komplett, QStringLiteral("Keine Komplettsicherung vorhanden !"),
         QStringLiteral("Letzte Komplettsicherung am ")},
    };
    QList<Reminder> result;
    for (const Kind& k : kinds) {
        Reminder r;
        const QString d = k.date.trimmed();
        if (d.isEmpty()) {
            r.visible = true;
            r.text = k.none;
        } else {
            const QDate when = QDate::fromString(d, QStringLiteral("dd.MM.yyyy"));
            if (!when.isValid() || today.addDays(-30) > when) {
                r.visible = true;
                r.text = k.last + k.date + QStringLiteral(" !");
            }
        }
        result << r;
    }
    return result;
}

bool loadedLeagueHasNoMatches(int planId, QChar planTyp) {
    if (planTyp != QLatin1Char('S')) return false;
    if (!db::tableExists(SpielplanVerz, QStringLiteral("Spielplan"))) return true;
    db::Query q({{SpielplanVerz, QStringLiteral("Spielplan")}},
                QStringLiteral("SELECT COUNT(*) AS Anzahl FROM Spielplan WHERE PlanID = ?"), {planId});
    q.open();
    return q.asInt(QStringLiteral("Anzahl")) == 0;
}

namespace {
// The fields of one table that older versions left empty, with the value each gets.
using Repair = LeereFelder;

QString emptyCondition(const Repair& r) {
    QStringList conds;
    for (const auto& f : r.fields)
        conds << db::quoteIdent(f.first) + QStringLiteral(" IS NULL");
    return conds.join(QStringLiteral(" OR "));
}

// A partial index over the rows that need a repair keeps the repair from reading whole tables.
bool hasRepairIndex(const Repair& r) {
    const QString schema = db::Connection::instance().attach(db::tableFilePath(r.folder, r.table));
    db::Statement st(
        QStringLiteral("SELECT 1 FROM %1.sqlite_master WHERE type = 'index' AND name = 'zNullRepair'")
            .arg(db::quoteIdent(schema)));
    return st.step();
}

// The statement making the partial index, in `schema` when given.
QString repairIndexSql(const Repair& r, const QString& schema) {
    return QStringLiteral("CREATE INDEX IF NOT EXISTS %1zNullRepair ON %2 (%3) WHERE %4")
        .arg(schema.isEmpty() ? QString() : db::quoteIdent(schema) + QLatin1Char('.'),
             db::quoteIdent(r.table), db::quoteIdent(r.fields.first().first), emptyCondition(r));
}

void ensureRepairIndex(const Repair& r) {
    db::Connection& c = db::Connection::instance();
    c.exec(repairIndexSql(r, c.attach(db::tableFilePath(r.folder, r.table))));
}

// The indexes of the table over any of the repaired fields, as (name, statement that makes them in
// `schema`, or as stored with `qualified` false); the partial index that finds the rows to repair
// is kept.
QList<QPair<QString, QString>> indexesOver(const Repair& r, const QString& schema, bool qualified = true) {
    QStringList fields;
    for (const auto& f : r.fields)
        fields << f.first;
    static const QRegularExpression kopf(QStringLiteral("^\\s*CREATE\\s+(UNIQUE\\s+)?INDEX\\s+"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QString qs = db::quoteIdent(schema);
    QList<QPair<QString, QString>> out;
    for (const QString& name : db::indexesUsing(schema, r.table, fields)) {
        if (name.compare(QLatin1String("zNullRepair"), Qt::CaseInsensitive) == 0) continue;
        db::Statement st(
            QStringLiteral("SELECT sql FROM %1.sqlite_master WHERE type = 'index' AND name = ?").arg(qs),
            {name});
        if (!st.step()) continue;
        QString sql = st.value(0).toString();
        const QRegularExpressionMatch m = kopf.match(sql);
        if (!m.hasMatch()) continue;
        if (qualified) sql.insert(m.capturedEnd(), qs + QLatin1Char('.'));
        out << qMakePair(name, sql);
    }
    return out;
}

// The highest rowid of `r`'s table in `schema`.
qint64 maxRowid(const Repair& r, const QString& schema) {
    db::Statement last(
        QStringLiteral("SELECT MAX(rowid) FROM %1.%2").arg(db::quoteIdent(schema), db::quoteIdent(r.table)));
    return last.step() ? last.value(0).toLongLong() : 0;
}

// The SET list filling the empty fields of `r`, its values appended to `values`.
QString setsOf(const Repair& r, QVariantList& values) {
    QStringList sets;
    for (const auto& f : r.fields) {
        sets << QStringLiteral("%1 = COALESCE(%1, ?)").arg(db::quoteIdent(f.first));
        values << f.second;
    }
    return sets.join(QStringLiteral(", "));
}

// The highest rowid of `r`'s table in `schema` when most of a large table is to be repaired
// (`count` rows), else 0: then its indexes over the repaired fields are made again afterwards.
qint64 mostOfALargeTable(const Repair& r, const QString& schema, int count) {
    if (count < 10000) return 0;
    const qint64 zeilen = maxRowid(r, schema);
    return qint64(count) * 4 >= zeilen ? zeilen : 0;
}

} // namespace

void nullRepairs(const std::function<void(int done, int total)>& progress) {
    const QList<Repair> list = leereFelder();
    QList<db::TableRef> refs;
    QStringList files;
    for (const Repair& r : list) {
        refs << db::TableRef{r.folder, r.table};
        files << db::tableFilePath(r.folder, r.table);
    }
    // Files found with nothing left to repair are not looked at again while they stay as they
    // were: every activation runs the repair.
    static db::KeptRead<bool> nichtsOffen;
    const QString key = files.join(QLatin1Char('|'));
    const QVector<db::FileState> stand = db::fileStates(files);
    if (nichtsOffen.find(key, stand)) return;
    pitchRefereeRepair();
    // The partial indexes answer the count without reading the tables. Where one is still to be
    // made (the first start), the rows are counted and repaired in rowid order and the index is
    // made afterwards, nearly empty: made first, it would hold every row only to lose each again.
    QList<bool> indexDanach;
    for (int i = 0; i < list.size(); ++i)
        indexDanach << ((i == 1 || i == 2) && !hasRepairIndex(list[i]));
    QList<int> counts;
    int total = 0;
    for (const Repair& r : list) {
        db::Query q({{r.folder, r.table}},
                    QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE %2").arg(r.table, emptyCondition(r)));
        q.open();
        counts << q.asInt(QStringLiteral("n"));
        total += counts.last();
    }
    if (total == 0) {
        for (int i = 0; i < list.size(); ++i)
            if (indexDanach[i]) ensureRepairIndex(list[i]);
        nichtsOffen.keep(key, stand, true);
        return;
    }
    // One statement per table over a slice of rows at a time, all in one transaction: the slices
    // only let the progress be shown.
    constexpr int kSlice = 50000;
    int done = 0;
    if (progress) progress(0, total);
    // Where most of a large table is repaired (the first start after an upgrade), it is repaired on
    // a copy without a journal, its indexes over the repaired fields made again there: under the
    // journal every changed page was written twice. The copy then takes the file's place.
    QList<bool> aufKopie;
    db::Connection& c = db::Connection::instance();
    for (int i = 0; i < list.size(); ++i) {
        const Repair& r = list[i];
        aufKopie << false;
        if (counts[i] < 10000 || c.inTransaction()) continue;
        const QString schema = c.attach(db::tableFilePath(r.folder, r.table));
        const qint64 zeilen = mostOfALargeTable(r, schema, counts[i]);
        if (zeilen == 0) continue;
        const QList<QPair<QString, QString>> neu = indexesOver(r, schema, false);
        aufKopie[i] = true;
        QVariantList values;
        const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE rowid > ? AND rowid <= ? AND (%3)")
                                .arg(db::quoteIdent(r.table), setsOf(r, values), emptyCondition(r));
        // The end is told once the copy is in place.
        auto melden = [&] {
            if (progress) progress(std::min(done, total - 1), total);
        };
        db::rewriteTable(r.folder, r.table, [&](db::OwnConnection& kopie) {
            for (const auto& ix : neu)
                kopie.exec(QStringLiteral("DROP INDEX %1").arg(db::quoteIdent(ix.first)));
            for (qint64 von = 0; von < zeilen; von += kSlice) {
                QVariantList v = values;
                v << von << von + kSlice;
                db::Statement st(kopie, sql, v);
                st.step();
                done += st.changes();
                melden();
            }
            for (const auto& ix : neu) {
                kopie.exec(ix.second);
                melden();
            }
            if (indexDanach[i]) kopie.exec(repairIndexSql(r, QString()));
        });
        if (progress) progress(std::min(done, total), total);
    }
    db::Transaction tr(refs);
    for (int i = 0; i < list.size(); ++i) {
        const Repair& r = list[i];
        if (aufKopie[i]) continue;
        QVariantList values;
        const QString sets = setsOf(r, values);
        const QString sql =
            indexDanach[i]
                ? QStringLiteral("UPDATE %1 SET %2 WHERE rowid > ? AND rowid <= ? AND (%3)")
                      .arg(r.table, sets, emptyCondition(r))
                : QStringLiteral("UPDATE %1 SET %2 WHERE rowid IN (SELECT rowid FROM %1 WHERE %3 LIMIT %4)")
                      .arg(r.table, sets, emptyCondition(r))
                      .arg(kSlice);
        // Where most of a large table is repaired, its indexes over the repaired fields are made
        // again afterwards: sorting once costs a fraction of moving every row's entry.
        QList<QPair<QString, QString>> neu;
        if (counts[i] >= 10000) {
            db::Connection& c = db::Connection::instance();
            const QString schema = c.attach(db::tableFilePath(r.folder, r.table));
            const QString qs = db::quoteIdent(schema);
            const qint64 zeilen = mostOfALargeTable(r, schema, counts[i]);
            if (zeilen > 0) {
                neu = indexesOver(r, schema);
                for (const auto& [name, make] : neu)
                    c.exec(QStringLiteral("DROP INDEX %1.%2").arg(qs, db::quoteIdent(name)));
            }
        }
        // The end is told once the indexes are made again.
        auto melden = [&] {
            if (progress) progress(std::min(done, neu.isEmpty() ? total : total - 1), total);
        };
        if (indexDanach[i] && counts[i] > 0) {
            const qint64 letzte =
                maxRowid(r, db::Connection::instance().attach(db::tableFilePath(r.folder, r.table)));
            for (qint64 von = 0; von < letzte; von += kSlice) {
                QVariantList v = values;
                v << von << von + kSlice;
                done += db::execSql({{r.folder, r.table}}, sql, v);
                melden();
            }
        } else if (!indexDanach[i]) {
            for (int left = counts[i]; left > 0;) {
                const int n = db::execSql({{r.folder, r.table}}, sql, values);
                if (n <= 0) break;
                left -= n;
                done += n;
                melden();
            }
        }
        // Each index takes a while on a large table: the window is let repaint in between.
        for (const auto& [name, make] : neu) {
            db::Connection::instance().exec(make);
            melden();
        }
        if (indexDanach[i]) ensureRepairIndex(r);
        if (progress && !neu.isEmpty()) progress(std::min(done, total), total);
    }
    tr.commit();
}

void pitchRefereeRepair() {
    db::Connection& c = db::Connection::instance();
    const QString schema =
        db::quoteIdent(c.attach(db::tableFilePath(SpielplanVerz, QStringLiteral("Spielplan"))));
    struct Feld {
        QString name;
        QString index;
        bool da;    // its partial index is there
        bool offen; // rows to repair
    };
    QList<Feld> felder;
    for (const QString& f : {QStringLiteral("PlatzNr"), QStringLiteral("SchiriNr")}) {
        // A partial index keeps the repair from reading the whole table once nothing is left. Where
        // it is still missing, the rows are repaired first and the index made nearly empty.
        Feld feld{f, QStringLiteral("zNull") + f, false, false};
        {
            db::Statement st(
                QStringLiteral("SELECT 1 FROM %1.sqlite_master WHERE type = 'index' AND name = ?")
                    .arg(schema),
                {feld.index});
            feld.da = st.step();
        }
        // Asked first: an update finding nothing would still count as a write of the file.
        feld.offen = !feld.da;
        if (feld.da) {
            db::Statement st(QStringLiteral("SELECT 1 FROM %1.Spielplan WHERE %2 IS NULL LIMIT 1")
                                 .arg(schema, db::quoteIdent(f)));
            feld.offen = st.step();
        }
        if (feld.offen || !feld.da) felder << feld;
    }
    if (felder.isEmpty()) return;
    // One commit of the one file for all four statements: each committing on its own waited on
    // the disk every time.
    db::Transaction tr({{SpielplanVerz, QStringLiteral("Spielplan")}}, db::Transaction::Mode::OneFile);
    for (const Feld& f : std::as_const(felder)) {
        if (f.offen)
            db::execSql(
                {{SpielplanVerz, QStringLiteral("Spielplan")}},
                QStringLiteral("UPDATE Spielplan SET %1 = 0 WHERE %1 IS NULL").arg(db::quoteIdent(f.name)));
        if (!f.da)
            c.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS %1.%2 ON Spielplan (%3) WHERE %3 IS NULL")
                       .arg(schema, db::quoteIdent(f.index), db::quoteIdent(f.name)));
    }
    tr.commit();
}

namespace {
// The games and competitions as they were when no orphans were left, so that a start on
// unchanged files does not walk every competition again.
const QString kOrphansChecked = QStringLiteral("Spielplan.geprueft");

QByteArray gamesState() {
    const QByteArray a = db::fileState(db::tableFilePath(SpielplanVerz, QStringLiteral("Spielplan"))).stamp();
    const QByteArray b = db::fileState(db::tableFilePath(SpielplanVerz, QStringLiteral("PlanID"))).stamp();
    return a.isEmpty() || b.isEmpty() ? QByteArray() : a + '\n' + b;
}

void rememberGamesState() {
    const QByteArray state = gamesState();
    if (state.isEmpty()) return;
    text::writeFile(text::forWrite(TempVerz, kOrphansChecked), state);
}
} // namespace

int orphanGamesRepair() {
    if (!db::tableExists(SpielplanVerz, QStringLiteral("PlanID")) ||
        !db::tableExists(SpielplanVerz, QStringLiteral("Spielplan")))
        return 0;
    {
        QFile f(text::lookup(TempVerz, kOrphansChecked));
        const QByteArray state = gamesState();
        if (!state.isEmpty() && f.open(QIODevice::ReadOnly) && f.readAll() == state) return 0;
    }
    try {
        // The competitions of the games one index step each (the index leads with PlanID), not a
        // walk over every game: the start must not grow with the seasons kept.
        const QList<db::TableRef> tabellen{{SpielplanVerz, QStringLiteral("Spielplan")},
                                           {SpielplanVerz, QStringLiteral("PlanID")}};
        QVariantList waisen;
        {
            db::Statement st(
                QStringLiteral(
                    "WITH RECURSIVE p(id) AS (SELECT MIN(PlanID) FROM %1 UNION ALL SELECT (SELECT "
                    "MIN(PlanID) FROM %1 WHERE PlanID > p.id) FROM p WHERE p.id IS NOT NULL) "
                    "SELECT id FROM p WHERE id IS NOT NULL AND EXISTS (SELECT 1 FROM %2) AND id NOT IN "
                    "(SELECT IDNr FROM %2 WHERE IDNr IS NOT NULL)")
                    .arg(SqlTabelle(SpielplanVerz, QStringLiteral("Spielplan")),
                         SqlTabelle(SpielplanVerz, QStringLiteral("PlanID"))));
            while (st.step())
                waisen << st.value(0);
        }
        int geloescht = 0;
        if (!waisen.isEmpty()) {
            db::Transaction tr(tabellen);
            for (const QVariant& plan : std::as_const(waisen))
                geloescht +=
                    db::execSql(tabellen, QStringLiteral("DELETE FROM Spielplan WHERE PlanID = ?"), {plan});
            tr.commit();
        }
        rememberGamesState();
        return geloescht;
    } catch (const db::Error&) {
        return 0; // an unreadable table is no reason to delete games
    }
}

QStringList competitionRowTables() {
    return WettbewerbTabellen();
}

void deleteCompetitionRows(int planId) {
    WettbewerbEntfernen(planId);
}

} // namespace shell
