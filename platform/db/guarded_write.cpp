/*
 * Compares rows as read earlier with what is stored now and updates only where the two still
 * agree. RowsRead::read() fills a map from key text to field values; change() and fillIf() only
 * queue steps, and run() takes them in order, fetches each row afresh and updates it, skips it or
 * records a conflict. The caller's transaction has to span run(), since fetch and UPDATE are
 * separate statements. The map stays untouched, so read() must follow a commit.
 */
#include "platform/db/guarded_write.h"

#include "platform/db/sql.h"

namespace db {

namespace {
bool leer(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return true;
    switch (v.typeId()) {
    case QMetaType::QString:
        return v.toString().isEmpty();
    case QMetaType::Bool:
        return !v.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return v.toDouble() == 0;
    default:
        return false;
    }
}
bool zahl(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}
// The condition is bracketed so that an OR inside it cannot bypass the key tests: "(a = 1 OR b =
// 2) AND SpielNr = ?". Its placeholders come before those of the key, and parameters must be bound
// in that order.
QString bedingung(const QString& where, const QStringList& keys) {
    QString s = where.isEmpty() ? QStringLiteral("1") : QStringLiteral("(") + where + QLatin1Char(')');
    for (const QString& k : keys)
        s += QStringLiteral(" AND ") + k + QStringLiteral(" = ?");
    return s;
}
} // namespace

bool sameStored(const QVariant& stored, const QVariant& value) {
    const bool sNull = !stored.isValid() || stored.isNull();
    const bool vNull = !value.isValid() || value.isNull();
    if (sNull || vNull) return leer(sNull ? value : stored);
    if (zahl(stored) && zahl(value)) return stored.toDouble() == value.toDouble();
    // A number against a text: "2" equals 2, but "" does not convert and so differs from 0,
    // although each of them equals NULL.
    if (zahl(stored) || zahl(value)) {
        bool ok = false;
        const double a = stored.toDouble(&ok);
        if (!ok) return false;
        const double b = value.toDouble(&ok);
        return ok && a == b;
    }
    return stored.toString() == value.toString();
}

RowsRead::RowsRead(const TableRef& table, const QStringList& keyFields, const QStringList& fields,
                   const QString& where, const QVariantList& params)
    : m_table(table), m_keyFields(keyFields), m_fields(fields), m_where(where), m_params(params) {
    read();
}

// The separator keeps {1, 23} and {12, 3} apart; the type is lost, so 6 and "6" name the same row.
QString RowsRead::keyText(const RowKey& key) {
    QStringList t;
    for (const QVariant& v : key)
        t << v.toString();
    return t.join(QChar(0x1f));
}

void RowsRead::set(const RowKey& key, const RowValues& values) {
    const QString k = keyText(key);
    m_keys.insert(k, key);
    m_rows.insert(k, values);
}

void RowsRead::read() {
    m_rows.clear();
    m_keys.clear();
    if (m_table.second.isEmpty()) return;
    Query q({m_table},
            QStringLiteral("SELECT ") + (m_keyFields + m_fields).join(QStringLiteral(", ")) +
                QStringLiteral(" FROM ") + m_table.second +
                (m_where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + m_where),
            m_params);
    for (q.open(); !q.eof(); q.next()) {
        RowKey key;
        for (const QString& k : m_keyFields)
            key << q.value(k);
        RowValues v;
        for (const QString& f : m_fields)
            v.insert(f, q.isNull(f) ? QVariant() : q.value(f));
        set(key, v);
    }
}

// A row that exists but no longer meets m_where is not found either, and so counts as gone.
bool RowsRead::stored(const RowKey& key, RowValues* now) const {
    Query q({m_table},
            QStringLiteral("SELECT ") + m_fields.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                m_table.second + QStringLiteral(" WHERE ") + bedingung(m_where, m_keyFields),
            m_params + key);
    q.open();
    if (q.eof()) return false;
    now->clear();
    for (const QString& f : m_fields)
        now->insert(f, q.isNull(f) ? QVariant() : q.value(f));
    return true;
}

void GuardedWrite::change(const RowKey& key, const RowValues& values) {
    if (values.isEmpty()) return;
    // One check per row: a second change of it joins the first.
    for (Step& s : m_steps)
        if (s.typed && s.key == key) {
            // As two steps, the second would find the first one's write in the row and take it for
            // a foreign change. For a field given twice the later value wins.
            s.values.insert(values);
            return;
        }
    m_steps.append({key, {}, values, true});
}

// Fills are not joined: each is judged against the row as earlier steps left it. One queued before
// a change() of the same row alters what that change is compared with, so the change belongs
// first.
void GuardedWrite::fillIf(const RowKey& key, const RowValues& needs, const RowValues& values) {
    if (!values.isEmpty()) m_steps.append({key, needs, values, false});
}

void GuardedWrite::update(const RowKey& key, const RowValues& values) {
    QStringList sets;
    QVariantList params;
    // Names and values are gathered in one pass because a QHash has no fixed order; this keeps
    // each placeholder with its value.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        sets << it.key() + QStringLiteral(" = ?");
        params << it.value();
    }
    Query({m_read.m_table},
          QStringLiteral("UPDATE ") + m_read.m_table.second + QStringLiteral(" SET ") +
              sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") +
              bedingung(m_read.m_where, m_read.m_keyFields),
          params + m_read.m_params + key)
        .exec();
}

void GuardedWrite::run() {
    for (const Step& s : std::as_const(m_steps)) {
        const QString k = RowsRead::keyText(s.key);
        RowValues now;
        const bool da = m_read.stored(s.key, &now);
        if (!s.typed) {
            // Only where the stored row still needs it; no word where it does not.
            bool noetig = da;
            // A needed field must be among m_fields: one that is not would read as NULL here and
            // match 0.
            for (auto it = s.needs.cbegin(); noetig && it != s.needs.cend(); ++it)
                noetig = sameStored(now.value(it.key()), it.value());
            if (noetig) update(s.key, s.values);
            continue;
        }
        // A row met changed before in this save stays as it is.
        if (m_now.contains(k)) continue;
        const RowValues gelesen = m_read.m_rows.value(k);
        // A row that appeared only after the read counts as changed too; without contains() its
        // empty values would pass the loop below.
        bool unveraendert = da && m_read.m_rows.contains(k);
        // Every field read is compared, not just those to be written: read 2 : 1, stored now 2 :
        // 3, and a change of ToreV1 alone is still refused.
        for (auto it = gelesen.cbegin(); unveraendert && it != gelesen.cend(); ++it)
            unveraendert =
                sameStored(now.value(it.key()), it.value()) && sameStored(it.value(), now.value(it.key()));
        if (!unveraendert) {
            // The entry itself marks the conflict; empty values in it mean the row is gone.
            m_now.insert(k, da ? now : RowValues());
            m_conflicts << s.key;
            continue;
        }
        update(s.key, s.values);
        if (!m_written.contains(s.key)) m_written << s.key;
    }
}

QString changedMeanwhileMessage(const QList<QPair<QString, QString>>& changed,
                                const QStringList& gespeichert) {
    QStringList s;
    for (const auto& [name, jetzt] : changed)
        s << name +
                 QStringLiteral(" wurde inzwischen von einem anderen ZELTRA 6 in diesem Ordner geändert: ") +
                 (jetzt.isEmpty() ? QStringLiteral("es ist nicht mehr gespeichert.")
                                  : QStringLiteral("gespeichert ist jetzt ") + jetzt + QLatin1Char('.'));
    s << (changed.size() > 1
              ? QStringLiteral("Ihre Eingaben dazu wurden nicht gespeichert; angezeigt ist jetzt, "
                               "was gespeichert ist. Geben Sie sie bei Bedarf erneut ein.")
              : QStringLiteral("Ihre Eingabe dazu wurde nicht gespeichert; angezeigt ist jetzt, was "
                               "gespeichert ist. Geben Sie sie bei Bedarf erneut ein."));
    if (gespeichert.isEmpty()) {
        s << QStringLiteral("Sonst wurde nichts gespeichert.");
    } else {
        // Built from its end: A, B, C become "A, B und C".
        QString liste = gespeichert.last();
        if (gespeichert.size() > 1)
            liste = QStringList(gespeichert.mid(0, gespeichert.size() - 1)).join(QStringLiteral(", ")) +
                    QStringLiteral(" und ") + liste;
        // One arg() call fills both places, so a "%1" inside a name is not replaced.
        s << QStringLiteral("Gespeichert wurde%1 %2.")
                 .arg(gespeichert.size() > 1 ? QStringLiteral("n") : QString(), liste);
    }
    return s.join(QLatin1Char(' '));
}

} // namespace db
