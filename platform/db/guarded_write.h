#pragma once
// Saving over rows another copy of the program may have changed since a window read them.
//
// A window keeps, from the moment it reads its rows, the stored values of the fields it may write
// (db::RowsRead). Its save, inside its transaction, names only what the user changed
// (db::GuardedWrite::change): a row whose stored fields still hold what the window read is
// written, one that another copy changed meanwhile is left as it is and reported with what it
// holds now. What a window writes without input (a winner carried into an empty slot) is written
// only where the stored row still needs it (fillIf), and silently left where it no longer does.
//
//   db::RowsRead gelesen({SpielplanVerz, "Spielplan"}, {"SpielNr"}, {"ToreV1", "ToreV2"},
//                        "PlanID = ?", {plan});
//   db::Transaction tr({{SpielplanVerz, "Spielplan"}});
//   db::GuardedWrite w(gelesen);
//   w.change({6}, {{"ToreV1", 2}, {"ToreV2", 1}});
//   w.fillIf({10}, {{"Verein1", 0}}, {{"Verein1", 7}});
//   w.run();
//   tr.commit();
//   gelesen.read();  // what is stored now, for the next save
#include "platform/db/types.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace db {

using RowKey = QVariantList;                // the values of the key fields, in their order
using RowValues = QHash<QString, QVariant>; // field -> value; an invalid QVariant is NULL

// Stored values as compared by the guard: NULL equals NULL, 0, "" and false (readers get those for
// it); numbers compare by value, texts exactly (a change of case is a change).
bool sameStored(const QVariant& stored, const QVariant& value);

class RowsRead {
public:
    RowsRead() = default;
    // The rows of `table` that `where` selects (the program's own text, values bound from
    // `params`), keyed by `keyFields`, with the stored values of `fields`; read at once.
    RowsRead(const TableRef& table, const QStringList& keyFields, const QStringList& fields,
             const QString& where, const QVariantList& params);

    // Reads every row again: what is stored now becomes what the window read.
    void read();
    bool contains(const RowKey& key) const { return m_rows.contains(keyText(key)); }
    RowValues values(const RowKey& key) const { return m_rows.value(keyText(key)); }
    static QString keyText(const RowKey& key);
    const TableRef& table() const { return m_table; }
    const QStringList& keyFields() const { return m_keyFields; }
    const QStringList& fields() const { return m_fields; }

private:
    friend class GuardedWrite;
    // The row as stored now; false when it is gone.
    bool stored(const RowKey& key, RowValues* now) const;
    void set(const RowKey& key, const RowValues& values);

    TableRef m_table;
    QStringList m_keyFields, m_fields;
    QString m_where;
    QVariantList m_params;
    QHash<QString, RowKey> m_keys;
    QHash<QString, RowValues> m_rows;
};

class GuardedWrite {
public:
    explicit GuardedWrite(RowsRead& read) : m_read(read) {}

    // A change the user made to the row (or one a rule derives from it): the fields changed with
    // their new values. Written when the row still holds what was read.
    void change(const RowKey& key, const RowValues& values);
    // A write without input: `values` go into the row where it still holds `needs` now.
    void fillIf(const RowKey& key, const RowValues& needs, const RowValues& values);

    // Runs the writes; inside the caller's transaction. What was read stays as it was: after the
    // commit the caller reads again (RowsRead::read), so that a save rolled back is checked
    // against the same rows the next time.
    void run();

    // The rows written by change(), and those another copy changed meanwhile (nothing written),
    // in the order given.
    const QList<RowKey>& written() const { return m_written; }
    const QList<RowKey>& changedMeanwhile() const { return m_conflicts; }
    // What such a row holds now (empty when it is gone).
    RowValues now(const RowKey& key) const { return m_now.value(RowsRead::keyText(key)); }
    bool wasChangedMeanwhile(const RowKey& key) const { return m_now.contains(RowsRead::keyText(key)); }

private:
    struct Step {
        RowKey key;
        RowValues needs; // fillIf: what the row must hold; change: unused
        RowValues values;
        bool typed = true;
    };
    void update(const RowKey& key, const RowValues& values);

    RowsRead& m_read;
    QList<Step> m_steps;
    QList<RowKey> m_written, m_conflicts;
    QHash<QString, RowValues> m_now;
};

// The message after a save that met rows another copy changed: one sentence per such row (its
// name and what it holds now, "Das Spiel Nr. 6 (A - B)", "2 : 1"), what became of the input, and
// which rows were saved (`gespeichert`, named as in a list: "Spiel Nr. 7"), or that none was.
QString changedMeanwhileMessage(const QList<QPair<QString, QString>>& changed,
                                const QStringList& gespeichert);

} // namespace db
