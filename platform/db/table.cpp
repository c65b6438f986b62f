/*
 * Keeps a cursor over one SQLite table. open() attaches the file, reads the columns and loads the
 * rowids that pass the filter, in index order, into m_keys; m_pos picks the current one. fetch()
 * turns that position into m_row and m_rowId, where rowid 0 stands for no row. setValue() starts
 * an edit in m_buffer, and post() writes the buffer back and reloads the keys if the row may have
 * changed place. Moves, searches and changes of index or filter post a pending edit first, so they
 * can fail with a write error.
 */
#include "platform/db/table.h"

#include "platform/db/connection.h"
#include "platform/db/new_rows.h"
#include "platform/db/table_files.h"
#include "platform/db/transaction.h"
#include "platform/text/file_names.h"

#include <QRegularExpression>

#include <limits>
#include <optional>

namespace db {

namespace {
// Day 0 of the stored dates. 1 January 1900 is therefore day 2.
const QDate kDayZero(1899, 12, 30);
// Rows read in one statement while the cursor walks: outside a transaction every statement takes
// and drops the file lock, which costs more than reading a row.
constexpr int kReadAhead = 32;

QString opText(Filter::Op op) {
    switch (op) {
    case Filter::Eq:
        return QStringLiteral("=");
    case Filter::Ne:
        return QStringLiteral("<>");
    case Filter::Lt:
        return QStringLiteral("<");
    case Filter::Le:
        return QStringLiteral("<=");
    case Filter::Gt:
        return QStringLiteral(">");
    case Filter::Ge:
        return QStringLiteral(">=");
    }
    return QStringLiteral("=");
}
} // namespace

// An invalid date gives 0, the same number as day zero itself, and dateOf() turns 0 back into an
// invalid date.
double Table::dayNumber(const QDate& d) {
    return d.isValid() ? double(kDayZero.daysTo(d)) : 0.0;
}

QDate Table::dateOf(double dayNumber) {
    // Written as a negated test so that NaN also ends here, along with zero and negative numbers.
    if (!(dayNumber > 0)) return QDate();
    // The cast drops a time of day: 2.75 becomes day 2, which is 1 January 1900.
    return kDayZero.addDays(qint64(dayNumber));
}

Table::Table(const QString& folder, const QString& name, QObject* parent)
    : QObject(parent), m_folder(folder), m_name(tableBaseName(name)) {}

Table::~Table() {
    // close() posts a pending edit and that can throw; an exception leaving a destructor would end
    // the program.
    try {
        close();
    } catch (...) {
        // A pending change that cannot be written is lost with the cursor; the error was the
        // caller's to see at Post.
    }
}

// Before the first open() the path is worked out from folder and name; afterwards the one found by
// open() is kept, even when the table is closed again.
QString Table::filePath() const {
    return m_path.isEmpty() ? tableFilePath(m_folder, m_name) : m_path;
}

void Table::ensureOpen() const {
    if (m_state == Inactive)
        throw Error(QStringLiteral("Die Tabelle \"%1\" ist nicht geöffnet.").arg(m_name));
}

// Attaches the file when needed and builds the SQL texts that contain the schema name. They are
// rebuilt when the connection's generation has changed or m_schema was cleared, so code that uses
// m_qualified, m_fetchSql or m_blockSql has to call this first.
QString Table::schema() const {
    Connection& c = Connection::instance();
    if (m_generation != c.generation() || m_schema.isEmpty()) {
        if (m_canonical.isEmpty()) m_canonical = canonicalTablePath(m_path);
        m_schema = c.attach(m_canonical);
        m_qualified = quoteIdent(m_schema) + QLatin1Char('.') + quoteIdent(m_name);
        m_fetchSql = QStringLiteral("SELECT * FROM ") + m_qualified + QStringLiteral(" WHERE rowid = ?");
        // The block statement has a fixed number of placeholders, so its text stays the same for
        // each read; fetch() must bind exactly kReadAhead ids.
        QStringList marks;
        for (int i = 0; i < kReadAhead; ++i)
            marks << QStringLiteral("?");
        m_blockSql = QStringLiteral("SELECT rowid, * FROM ") + m_qualified +
                     QStringLiteral(" WHERE rowid IN (") + marks.join(QLatin1Char(',')) + QLatin1Char(')');
        m_generation = c.generation();
        return m_schema;
    }
    return c.attachedSchema(m_canonical);
}

// The call to schema() is made for its side effect: it brings m_qualified up to date.
QString Table::qualified() const {
    schema();
    return m_qualified;
}

void Table::open() {
    if (m_state != Inactive) return;
    if (!tableExists(m_folder, m_name))
        throw Error(QStringLiteral("Die Tabelle \"%1\" ist nicht vorhanden.")
                        .arg(text::joinPath(m_folder, tableFileName(m_name))));
    m_path = tableFilePath(m_folder, m_name);
    // Clearing both names makes schema() resolve the path and attach the file afresh.
    m_canonical.clear();
    m_schema.clear();
    loadColumns();
    m_schema.clear(); // the inner name may differ in case from the file's
    // setIndex() only stores the name while the table is Inactive, so the state has to change
    // before the index is applied below.
    m_state = Browse;
    if (!m_index.isEmpty()) {
        // Copied first, because setIndex() sets m_index itself, to the spelling found in the file.
        const QString ix = m_index;
        m_index.clear();
        setIndex(ix);
    }
    m_keysDirty = true;
    // With no row to keep, the reload cannot hold on to an earlier position; the cursor is then
    // put on the first row.
    m_rowId = 0;
    ensureKeys();
    setPosition(m_keys.isEmpty() ? -1 : 0);
    // m_bof is set although the cursor stands on a valid first row; m_eof is set only if there are
    // no rows at all.
    m_bof = true;
    m_eof = m_keys.isEmpty();
    emit stateChanged();
    emit rowChanged();
}

void Table::close() {
    if (m_state == Inactive) return;
    // Done while the state is still Edit or Insert. If the write throws, the table stays open with
    // its buffer.
    postIfEditing();
    m_state = Inactive;
    m_keys.clear();
    m_row.clear();
    m_buffer.clear();
    m_pos = -1;
    m_rowId = 0;
    m_bof = m_eof = true;
    emit stateChanged();
}

void Table::loadColumns() {
    m_columns.clear();
    // The inner table carries the file's base name; look it up without regard to case.
    const QString s = quoteIdent(schema());
    {
        Statement st(QStringLiteral(
                         "SELECT name FROM %1.sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE")
                         .arg(s),
                     {m_name});
        if (st.step())
            m_name = st.value(0).toString();
        else
            throw Error(
                QStringLiteral("Die Datei \"%1\" enthält die Tabelle \"%2\" nicht.").arg(m_path, m_name));
    }
    Statement st(QStringLiteral("PRAGMA %1.table_info(%2)").arg(s, quoteIdent(m_name)));
    // Columns of table_info used here: 1 is the name, 2 the declared type, 5 the place in the
    // primary key, with 0 for a column outside it.
    while (st.step()) {
        Column c;
        c.name = st.value(1).toString();
        QString decl = st.value(2).toString();
        // table_info reports the bare type without the key clause, so the clause is put back
        // before fieldTypeOf() sees the declaration. Otherwise a key field would look like a plain
        // INTEGER.
        if (st.value(5).toInt() > 0 && decl.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
            decl = QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
        c.type = fieldTypeOf(decl, &c.size);
        m_columns << c;
    }
}

// Compares without regard to case and gives -1 for an unknown name; requireColumn() is the variant
// that throws.
int Table::columnIndex(const QString& name) const {
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].name.compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

int Table::requireColumn(const QString& name) const {
    const int i = columnIndex(name);
    if (i < 0) throw Error(QStringLiteral("Feld \"%1\" nicht gefunden (Tabelle %2).").arg(name, m_name));
    return i;
}

bool Table::hasField(const QString& name) const {
    return columnIndex(name) >= 0;
}

FieldType Table::fieldType(const QString& name) const {
    const int i = columnIndex(name);
    return i < 0 ? FieldType::Unknown : m_columns[i].type;
}

int Table::fieldSize(const QString& name) const {
    const int i = columnIndex(name);
    return i < 0 ? 0 : m_columns[i].size;
}

QStringList Table::fieldNames() const {
    QStringList r;
    for (const Column& c : m_columns)
        r << c.name;
    return r;
}

// Builds the condition for m_filter and appends its values to params in the order of the question
// marks. Callers that add conditions of their own must put them after this text and their values
// after these. The result is empty if no condition remains.
QString Table::whereClause(QVariantList& params) const {
    QStringList parts;
    for (const Filter& f : m_filter) {
        const int i = requireColumn(f.field);
        // Filter values go through the same conversion as stored ones, so a date given as 1.1.1900
        // is compared as day 2.
        const QVariant v = normalized(m_columns[i], f.value);
        const QString col = quoteIdent(m_columns[i].name);
        if (!v.isValid()) {
            // An empty field sorts below every value: "> ''" means "not empty".
            switch (f.op) {
            case Filter::Eq:
            case Filter::Le:
                parts << col + QStringLiteral(" IS NULL");
                break;
            case Filter::Ne:
            case Filter::Gt:
                parts << col + QStringLiteral(" IS NOT NULL");
                break;
            case Filter::Lt:
                // Nothing lies below an empty field, so this constant false condition selects no
                // rows.
                parts << QStringLiteral("0");
                break;
            // Each row is at or above an empty field, so no condition is added.
            case Filter::Ge:
                break;
            }
            continue;
        }
        parts << col + QLatin1Char(' ') + opText(f.op) + QStringLiteral(" ?");
        params << v;
    }
    return parts.isEmpty() ? QString() : QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "));
}

QString Table::orderClause() const {
    QStringList parts;
    for (const QString& f : m_indexFields)
        parts << quoteIdent(f);
    // The rowid settles ties between equal index fields and so fixes the order completely. Without
    // an index it is the whole order, which post() relies on when it appends a new key.
    parts << QStringLiteral("rowid");
    return QStringLiteral(" ORDER BY ") + parts.join(QStringLiteral(", "));
}

// Reads the whole key list again and chooses m_pos, but does not load the row: callers follow up
// with fetch() or setPosition(). Pass 0 if there is no row to keep.
void Table::reloadKeys(qint64 keepRowId) {
    QVariantList params;
    const QString where = whereClause(params);
    Statement st(QStringLiteral("SELECT rowid FROM ") + qualified() + where + orderClause(), params);
    m_keys.clear();
    while (st.step())
        m_keys.append(st.value(0).toLongLong());
    m_keysDirty = false;
    int pos = keepRowId ? int(m_keys.indexOf(keepRowId)) : -1;
    // The kept row is gone or filtered out, so the old index is used, limited to the new list:
    // with m_pos 7 and 5 keys left the cursor goes to 4. An empty list gives -1.
    if (pos < 0) pos = m_keys.isEmpty() ? -1 : qBound(0, m_pos, int(m_keys.size()) - 1);
    m_pos = pos;
    emit rowsChanged();
}

void Table::ensureKeys() {
    if (m_keysDirty) reloadKeys(m_rowId);
}

// Loads the row at m_pos, from the read-ahead block if possible. A single step up or down is taken
// as a walk and reads a block; other moves read one row. If the row no longer exists in the file,
// m_row stays empty and m_rowId stays 0.
void Table::fetch() {
    m_row.clear();
    m_rowId = 0;
    if (m_pos < 0 || m_pos >= m_keys.size()) return;
    Connection& c = Connection::instance();
    schema();
    const qint64 id = m_keys[m_pos];
    // The block counts only as long as the connection has written nothing since and has the same
    // generation; otherwise it could show old values.
    const bool cacheValid = m_aheadWrites == c.writeCount() && m_aheadGeneration == c.generation();
    if (cacheValid) {
        auto it = m_ahead.constFind(id);
        if (it != m_ahead.constEnd()) {
            m_row = *it;
            m_rowId = id;
            // Remembered on a hit too, so that the first step beyond the block still counts as a
            // walk. A walk down that read positions 1 to 32 reads 33 to 64 next.
            m_lastFetchPos = m_pos;
            return;
        }
    }
    const int step = m_pos - m_lastFetchPos;
    m_lastFetchPos = m_pos;
    if (step != 1 && step != -1) {
        // A jump: one row.
        Statement st(m_fetchSql, {id});
        if (st.step()) {
            m_rowId = id;
            m_row.resize(m_columns.size());
            // Limited by both counts, since the columns were read at open() and the statement
            // reports its own number.
            for (int i = 0; i < m_columns.size() && i < st.columnCount(); ++i)
                m_row[i] = st.value(i);
        }
        return;
    }
    // A walk: the next rows in the walking direction.
    const int start = step > 0 ? m_pos : qMax(0, m_pos - kReadAhead + 1);
    // Walking up, the block ends at the current row: from position 40 it covers 9 to 40.
    QVariantList ids;
    ids.reserve(kReadAhead);
    // Beyond the end of the list the current id fills the remaining places. Repeated ids in an IN
    // list do not yield a row twice.
    for (int i = 0; i < kReadAhead; ++i)
        ids << (start + i < m_keys.size() ? m_keys[start + i] : id);
    m_ahead.clear();
    {
        Statement st(m_blockSql, ids);
        while (st.step()) {
            // Column 0 of the block statement is the rowid, so the fields start at 1.
            QVector<QVariant> row(m_columns.size());
            for (int i = 0; i < m_columns.size() && i + 1 < st.columnCount(); ++i)
                row[i] = st.value(i + 1);
            m_ahead.insert(st.value(0).toLongLong(), row);
        }
    }
    m_aheadWrites = c.writeCount();
    m_aheadGeneration = c.generation();
    // IN returns rows in no promised order, so the current one is looked up by its id.
    auto it = m_ahead.constFind(id);
    if (it != m_ahead.constEnd()) {
        m_row = *it;
        m_rowId = id;
    }
}

// Expects an index into m_keys, or -1 for no row. The bof and eof flags and the rowChanged signal
// are left to the caller.
void Table::setPosition(int pos) {
    m_pos = pos;
    fetch();
}

void Table::postIfEditing() {
    if (m_state == Edit || m_state == Insert) post();
}

void Table::setState(State s) {
    if (m_state == s) return;
    m_state = s;
    emit stateChanged();
}

void Table::first() {
    ensureOpen();
    // Posting comes before the key list is used, because it can move the row or add one.
    postIfEditing();
    ensureKeys();
    setPosition(m_keys.isEmpty() ? -1 : 0);
    m_bof = true;
    m_eof = m_keys.isEmpty();
    emit rowChanged();
}

// Steps from the place the row has after posting, which may differ from the one before if an index
// field was changed. On the last row the cursor stays where it is and only m_eof is set, without a
// rowChanged signal.
void Table::next() {
    ensureOpen();
    postIfEditing();
    ensureKeys();
    if (m_pos + 1 < m_keys.size()) {
        setPosition(m_pos + 1);
        m_bof = false;
        m_eof = false;
        emit rowChanged();
    } else {
        m_eof = true;
        if (m_keys.isEmpty()) m_bof = true;
    }
}

// Mirror of next(): on the first row only m_bof is set and the row stays loaded.
void Table::prior() {
    ensureOpen();
    postIfEditing();
    ensureKeys();
    if (m_pos > 0) {
        setPosition(m_pos - 1);
        m_bof = false;
        m_eof = false;
        emit rowChanged();
    } else {
        m_bof = true;
        if (m_keys.isEmpty()) m_eof = true;
    }
}

void Table::last() {
    ensureOpen();
    postIfEditing();
    ensureKeys();
    // An empty list gives -1, which fetch() takes as no row.
    setPosition(int(m_keys.size()) - 1);
    m_eof = true;
    m_bof = m_keys.isEmpty();
    emit rowChanged();
}

// Positions outside the list are limited to it: moveTo(100) with 10 rows goes to 9. m_eof stays
// false even then, and m_bof is set only if position 0 or less was asked for.
void Table::moveTo(int position) {
    ensureOpen();
    postIfEditing();
    ensureKeys();
    if (m_keys.isEmpty()) return;
    setPosition(qBound(0, position, int(m_keys.size()) - 1));
    m_bof = m_pos == 0 && position <= 0;
    m_eof = false;
    emit rowChanged();
}

bool Table::isEmpty() {
    ensureOpen();
    ensureKeys();
    // A new row that has not been posted already counts as content.
    return m_keys.isEmpty() && m_state != Insert;
}

int Table::recordCount() {
    ensureOpen();
    ensureKeys();
    return int(m_keys.size());
}

// During Insert m_rowId still belongs to the row the cursor was on before, so 0 is given instead.
qint64 Table::rowId() const {
    return m_state == Insert ? 0 : m_rowId;
}

qint64 Table::rowIdAt(int position) {
    ensureOpen();
    ensureKeys();
    return position >= 0 && position < m_keys.size() ? m_keys[position] : 0;
}

// Reads a row by position without moving the cursor or touching the read-ahead block. The result
// is empty if the position is out of range or the row is gone.
QVector<QVariant> Table::rowAt(int position) {
    const qint64 id = rowIdAt(position);
    QVector<QVariant> row;
    if (!id) return row;
    // The row being edited is shown with its unsaved values.
    if (id == m_rowId && (m_state == Edit)) return m_buffer;
    Statement st(QStringLiteral("SELECT * FROM ") + qualified() + QStringLiteral(" WHERE rowid = ?"), {id});
    if (st.step()) {
        row.resize(m_columns.size());
        for (int i = 0; i < m_columns.size() && i < st.columnCount(); ++i)
            row[i] = st.value(i);
    }
    return row;
}

// Turns a raw stored value into the type a view expects. Empty fields become an empty text, false,
// an invalid date or 0, depending on the field type; an unknown field name gives an invalid
// QVariant.
QVariant Table::displayValue(const QString& name, const QVariant& v) const {
    const int i = columnIndex(name);
    if (i < 0) return QVariant();
    const FieldType t = m_columns[i].type;
    switch (t) {
    case FieldType::String:
    case FieldType::Memo:
        return v.isValid() ? v.toString() : QString();
    case FieldType::Boolean:
        return v.isValid() && v.toLongLong() != 0;
    case FieldType::Date:
        return v.isValid() ? QVariant(dateOf(v.toDouble())) : QVariant(QDate());
    case FieldType::Float:
    case FieldType::Currency:
        return v.isValid() ? v.toDouble() : 0.0;
    default:
        return v.isValid() ? v.toLongLong() : qlonglong(0);
    }
}

QVariant Table::value(const QString& name) const {
    ensureOpen();
    const int i = requireColumn(name);
    // While a row is edited or inserted, reads see the unsaved values.
    const QVector<QVariant>& src = (m_state == Edit || m_state == Insert) ? m_buffer : m_row;
    // Without a current row m_row has no fields, so each known field reads as empty. The as...
    // methods then return their zero values.
    if (i >= src.size()) return QVariant();
    return src[i];
}

bool Table::isNull(const QString& name) const {
    const QVariant v = value(name);
    return !v.isValid() || v.isNull();
}

int Table::asInt(const QString& name) const {
    const QVariant v = value(name);
    return v.isValid() ? int(v.toLongLong()) : 0;
}

qint64 Table::asInt64(const QString& name) const {
    const QVariant v = value(name);
    return v.isValid() ? v.toLongLong() : 0;
}

// Formats for display: an empty Boolean gives an empty text, not "False", and day 2 gives
// "01.01.1900".
QString Table::asString(const QString& name) const {
    const QVariant v = value(name);
    if (!v.isValid()) return QString();
    const int i = columnIndex(name);
    const FieldType t = m_columns[i].type;
    if (t == FieldType::Boolean) return v.toLongLong() ? QStringLiteral("True") : QStringLiteral("False");
    if (t == FieldType::Date) {
        const QDate d = dateOf(v.toDouble());
        return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    }
    return v.toString();
}

bool Table::asBool(const QString& name) const {
    const QVariant v = value(name);
    return v.isValid() && v.toLongLong() != 0;
}

double Table::asDouble(const QString& name) const {
    const QVariant v = value(name);
    return v.isValid() ? v.toDouble() : 0.0;
}

double Table::asDayNumber(const QString& name) const {
    return asDouble(name);
}

QDate Table::asDate(const QString& name) const {
    return dateOf(asDouble(name));
}

QVariant Table::normalized(const Column& c, const QVariant& v) const {
    return normalizedValue({c.name, c.type, c.size}, v);
}

// Brings a value into the form stored for its field type, or throws if it does not fit. An invalid
// result means an empty field, which is written as NULL.
QVariant normalizedValue(const FieldDef& c, const QVariant& v) {
    if (!v.isValid() || v.isNull()) return QVariant();
    // Checks whole numbers against the limits of the field type. Blank text counts as empty, and
    // text that is no whole number throws.
    auto rangeCheck = [&](qint64 lo, qint64 hi) -> QVariant {
        bool ok = true;
        qint64 n = 0;
        if (v.typeId() == QMetaType::QString) {
            const QString s = v.toString().trimmed();
            if (s.isEmpty()) return QVariant();
            n = s.toLongLong(&ok);
        } else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
            // Compared before the fraction is cut: for a Smallint 3.9 becomes 3, but 32767.5 is
            // already too large and throws.
            const double d = v.toDouble();
            ok = d >= double(lo) && d <= double(hi);
            n = qint64(d);
        } else {
            n = v.toLongLong(&ok);
        }
        if (!ok || n < lo || n > hi)
            throw Error(QStringLiteral("Der Wert \"%1\" ist für das Feld \"%2\" nicht zulässig.")
                            .arg(v.toString(), c.name));
        return QVariant(n);
    };
    switch (c.type) {
    case FieldType::String:
    case FieldType::Memo: {
        QString s = v.toString();
        // Text that is too long is shortened without an error: "Abcd" in a field of size 3 is
        // stored as "Abc". Size 0 means no limit.
        if (c.type == FieldType::String && c.size > 0 && s.size() > c.size) s.truncate(c.size);
        // Empty text becomes an empty field, so IS NULL in the filters and searches finds it.
        return s.isEmpty() ? QVariant() : QVariant(s);
    }
    case FieldType::Boolean:
        return QVariant(qint64(v.toBool() ? 1 : 0));
    case FieldType::Smallint:
        return rangeCheck(-32768, 32767);
    case FieldType::Integer:
    case FieldType::AutoInc:
        return rangeCheck(std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
    case FieldType::Date: {
        if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime) {
            const QDate d = v.toDate();
            return d.isValid() ? QVariant(qint64(kDayZero.daysTo(d))) : QVariant();
        }
        if (v.typeId() == QMetaType::QString) {
            const QString s = v.toString().trimmed();
            if (s.isEmpty()) return QVariant();
            // A date text is tried first, then a plain day number: "1.1.1900" and "2.75" both give
            // day 2.
            const QDate d = QDate::fromString(s, QStringLiteral("d.M.yyyy"));
            if (d.isValid()) return QVariant(qint64(kDayZero.daysTo(d)));
            bool ok = false;
            const double n = s.toDouble(&ok);
            if (!ok)
                throw Error(QStringLiteral("\"%1\" ist kein gültiges Datum (Feld \"%2\").").arg(s, c.name));
            return QVariant(qint64(n));
        }
        return QVariant(qint64(v.toDouble()));
    }
    case FieldType::Currency:
    case FieldType::Float: {
        bool ok = true;
        const double d = v.toDouble(&ok);
        if (!ok)
            throw Error(QStringLiteral("Der Wert \"%1\" ist für das Feld \"%2\" nicht zulässig.")
                            .arg(v.toString(), c.name));
        return QVariant(d);
    }
    case FieldType::Unknown:
        break;
    }
    return v;
}

void Table::setValue(const QString& name, const QVariant& v) {
    ensureOpen();
    const int i = requireColumn(name);
    // Converted before the state changes, so a rejected value does not start an edit.
    const QVariant n = normalized(m_columns[i], v);
    // On a table without a current row edit() goes over to append(), so setting a field there
    // begins a new row.
    if (m_state == Browse) edit();
    if (m_buffer.size() < m_columns.size()) m_buffer.resize(m_columns.size());
    m_buffer[i] = n;
    emit fieldChanged(m_columns[i].name);
}

void Table::setDate(const QString& name, const QDate& v) {
    setValue(name, v.isValid() ? QVariant(v) : QVariant());
}

void Table::setDayNumber(const QString& name, double dayNumber) {
    setValue(name, dayNumber > 0 ? QVariant(qint64(dayNumber)) : QVariant(qint64(dayNumber)));
}

void Table::append() {
    ensureOpen();
    postIfEditing();
    // All fields start out empty. m_pos is left alone, which lets cancel() return to the row the
    // cursor was on.
    m_buffer = QVector<QVariant>(m_columns.size());
    setState(Insert);
}

// Same as append(): the place of a new row follows from the index order, not from the cursor.
void Table::insert() {
    append();
}

void Table::edit() {
    ensureOpen();
    if (m_state == Edit || m_state == Insert) return;
    ensureKeys();
    // With no row to change, a new one is begun.
    if (m_keys.isEmpty() || m_rowId == 0) {
        append();
        return;
    }
    // m_row keeps the stored values, and post() compares the buffer with them to find what
    // changed.
    m_buffer = m_row;
    m_buffer.resize(m_columns.size());
    setState(Edit);
}

// Tells whether a change can move the row in m_keys or drop it from the list, which only index and
// filter fields can do. A field that is not found counts as changed, so the keys are reloaded in
// doubt.
bool Table::touchesOrder(const QVector<QVariant>& before, const QVector<QVariant>& after) const {
    auto differs = [&](const QString& field) {
        const int i = columnIndex(field);
        if (i < 0) return true;
        const QVariant a = i < before.size() ? before[i] : QVariant();
        const QVariant b = i < after.size() ? after[i] : QVariant();
        return a.isValid() != b.isValid() || (a.isValid() && a != b);
    };
    for (const QString& f : m_indexFields)
        if (differs(f)) return true;
    for (const Filter& f : m_filter)
        if (differs(f.field)) return true;
    return false;
}

// Writes the buffer as an INSERT or an UPDATE, then lets listeners of writing() store related
// rows, and commits if tables are named in m_writesWith. Only after that are the buffer dropped
// and the key list adjusted. In other states nothing happens.
void Table::post() {
    ensureOpen();
    if (m_state != Insert && m_state != Edit) return;
    // Bound controls put their values into the buffer first.
    emit aboutToPost();
    // Taken now because fetch() replaces m_row, and touchesOrder() needs the old values.
    const QVector<QVariant> before = m_row;
    std::optional<Transaction> zusammen;
    if (!m_writesWith.isEmpty()) zusammen.emplace(QList<TableRef>{{m_folder, m_name}} + m_writesWith);
    // The row's companions are written and everything committed before the cursor takes the row
    // as stored: a failure leaves it in Edit or Insert with what was typed.
    auto gemeinsam = [&] {
        // Emitted after this row's own statement and before the commit, so what listeners write
        // joins the same transaction.
        emit writing();
        if (zusammen) zusammen->commit();
    };
    if (m_state == Insert) {
        QStringList cols, marks;
        QVariantList params;
        for (int i = 0; i < m_columns.size(); ++i) {
            // Empty fields are left out, so SQLite fills in the column default or, for the key,
            // the next number.
            if (i >= m_buffer.size() || !m_buffer[i].isValid()) continue;
            cols << quoteIdent(m_columns[i].name);
            marks << QStringLiteral("?");
            params << m_buffer[i];
        }
        QString sql = QStringLiteral("INSERT INTO ") + qualified();
        // SQL allows no empty column list, so a row without values needs its own form.
        if (cols.isEmpty())
            sql += QStringLiteral(" DEFAULT VALUES");
        else
            sql += QStringLiteral(" (%1) VALUES (%2)")
                       .arg(cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        Statement st(sql, params);
        st.step();
        // Read before writing() is emitted: SQLite keeps one last rowid per connection, and an
        // insert by a listener would replace it.
        const qint64 id = st.lastInsertRowId();
        gemeinsam();
        m_buffer.clear();
        setState(Browse);
        m_rowId = id;
        // Saves reading the whole key list after each plain append. It holds only without index
        // and filter, and if the new id is above the last key; otherwise the row's place has to be
        // looked up.
        if (!m_keysDirty && m_indexFields.isEmpty() && m_filter.isEmpty() &&
            (m_keys.isEmpty() || id > m_keys.last())) {
            // In file order a new row is the last one.
            m_keys.append(id);
            m_pos = int(m_keys.size()) - 1;
            emit rowsChanged();
        } else {
            reloadKeys(id);
        }
    } else {
        QStringList sets;
        QVariantList params;
        for (int i = 0; i < m_columns.size(); ++i) {
            const QVariant& nv = i < m_buffer.size() ? m_buffer[i] : QVariant();
            const QVariant& ov = i < m_row.size() ? m_row[i] : QVariant();
            // Only changed fields go into the UPDATE. Two empty fields count as equal, and a field
            // that was emptied is bound as NULL.
            if (nv.isValid() == ov.isValid() && (!nv.isValid() || nv == ov)) continue;
            sets << quoteIdent(m_columns[i].name) + QStringLiteral(" = ?");
            params << nv;
        }
        // If nothing changed, no UPDATE is run, but companions are still written and the signals
        // below still sent.
        if (!sets.isEmpty()) {
            params << m_rowId;
            Statement st(QStringLiteral("UPDATE ") + qualified() + QStringLiteral(" SET ") +
                             sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE rowid = ?"),
                         params);
            st.step();
        }
        gemeinsam();
        const QVector<QVariant> after = m_buffer;
        m_buffer.clear();
        setState(Browse);
        // The row keeps its place unless a field of the order or the filter changed.
        if (m_keysDirty || touchesOrder(before, after)) reloadKeys(m_rowId);
    }
    // Reads the row back, so that defaults and numbers assigned by the database show up in m_row.
    fetch();
    m_bof = m_eof = false;
    emit dataChanged();
    emit rowChanged();
}

void Table::cancel() {
    if (m_state != Edit && m_state != Insert) return;
    m_buffer.clear();
    setState(Browse);
    // Loads the row at m_pos again, which for a cancelled Insert is the one the cursor was on
    // before append().
    fetch();
    emit rowChanged();
}

// Deletes the current row. An unposted new row is only dropped, and unsaved changes to an existing
// one are discarded rather than posted.
void Table::remove() {
    ensureOpen();
    if (m_state == Insert) {
        cancel();
        return;
    }
    if (m_state == Edit) {
        m_buffer.clear();
        setState(Browse);
    }
    ensureKeys();
    if (m_keys.isEmpty() || m_rowId == 0)
        throw Error(
            QStringLiteral("Die Tabelle \"%1\" ist leer: es gibt keinen Datensatz zum Löschen.").arg(m_name));
    Statement st(QStringLiteral("DELETE FROM ") + qualified() + QStringLiteral(" WHERE rowid = ?"),
                 {m_rowId});
    st.step();
    // The following row moves up into m_pos and becomes current, so the key list need not be read
    // again.
    m_keys.remove(m_pos);
    // After deleting the last of 5 rows m_pos goes from 4 to 3; after deleting the only row it
    // becomes -1.
    if (m_pos >= m_keys.size()) m_pos = int(m_keys.size()) - 1;
    fetch();
    m_eof = m_keys.isEmpty();
    m_bof = m_keys.isEmpty();
    emit rowsChanged();
    emit dataChanged();
    emit rowChanged();
}

void Table::refresh() {
    ensureOpen();
    postIfEditing();
    m_ahead.clear();
    // From -2 the step to a valid position is at least 2, so fetch() sees a jump and reads just
    // one row.
    m_lastFetchPos = -2;
    const int oldPos = m_pos;
    reloadKeys(m_rowId);
    if (m_pos < 0 && !m_keys.isEmpty()) m_pos = qBound(0, oldPos, int(m_keys.size()) - 1);
    fetch();
    if (m_keys.isEmpty()) m_bof = m_eof = true;
    emit rowChanged();
}

QStringList Table::indexNames() const {
    ensureOpen();
    QStringList r;
    Statement st(QStringLiteral("PRAGMA %1.index_list(%2)").arg(quoteIdent(schema()), quoteIdent(m_name)));
    while (st.step()) {
        const QString n = st.value(1).toString();
        // SQLite creates these itself for UNIQUE and PRIMARY KEY constraints; they cannot be
        // chosen by name here.
        if (!n.startsWith(QLatin1String("sqlite_autoindex"))) r << n;
    }
    return r;
}

// Sorts the rows by the named index and keeps the current row. An empty name returns to rowid
// order. While the table is closed the name is stored unchecked, and an unknown one throws only at
// open().
void Table::setIndex(const QString& indexName) {
    if (m_state == Inactive) {
        m_index = indexName; // taken up by open()
        return;
    }
    postIfEditing();
    QStringList fields;
    QString found;
    if (!indexName.isEmpty()) {
        for (const QString& n : indexNames())
            if (n.compare(indexName, Qt::CaseInsensitive) == 0) found = n;
        if (found.isEmpty())
            throw Error(QStringLiteral("Index \"%1\" nicht gefunden (Tabelle %2).").arg(indexName, m_name));
        Statement st(QStringLiteral("PRAGMA %1.index_info(%2)").arg(quoteIdent(schema()), quoteIdent(found)));
        // Column 2 of index_info is the field name, delivered in the order of the index.
        while (st.step())
            fields << st.value(2).toString();
    }
    // Assigned only once the index has been found, so a wrong name leaves the old order in force.
    m_index = found;
    m_indexFields = fields;
    reloadKeys(m_rowId);
    fetch();
    emit rowChanged();
}

void Table::addIndex(const IndexDef& index) {
    ensureOpen();
    if (index.primary) return; // the AutoInc field is always the primary key
    if (index.name.isEmpty() || index.fields.isEmpty())
        throw Error(QStringLiteral("Ungültiger Index für Tabelle \"%1\".").arg(m_name));
    QStringList fs;
    for (const QString& f : index.fields)
        fs << quoteIdent(m_columns[requireColumn(f)].name);
    // The schema stands before the index name, as SQLite expects; the table after ON must be
    // unqualified. If an index of that name exists it is kept as it is, even with other fields.
    Connection::instance().exec(QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2.%3 ON %4 (%5)")
                                    .arg(index.unique ? QStringLiteral("UNIQUE ") : QString(),
                                         quoteIdent(schema()), quoteIdent(index.name), quoteIdent(m_name),
                                         fs.join(QStringLiteral(", "))));
}

// Looks for a row whose leading key fields equal the values; fewer values than fields are allowed.
// The fields are those of the current index, or the AutoInc field if none is set. Rows outside the
// filter are not found, and on a miss the cursor does not move.
bool Table::findKey(const QVariantList& values) {
    ensureOpen();
    postIfEditing();
    QStringList keyFields = m_indexFields;
    if (keyFields.isEmpty()) {
        for (const Column& c : m_columns)
            if (c.type == FieldType::AutoInc) keyFields << c.name;
    }
    if (values.isEmpty() || values.size() > keyFields.size())
        throw Error(QStringLiteral("Ungültiger Suchschlüssel für Tabelle \"%1\".").arg(m_name));
    QVariantList params;
    QString where = whereClause(params);
    QStringList conds;
    for (int i = 0; i < values.size(); ++i) {
        const int c = requireColumn(keyFields[i]);
        const QVariant v = normalized(m_columns[c], values[i]);
        // In SQL a comparison with NULL is not true even for an empty field, hence the separate
        // form.
        if (!v.isValid())
            conds << quoteIdent(m_columns[c].name) + QStringLiteral(" IS NULL");
        else {
            conds << quoteIdent(m_columns[c].name) + QStringLiteral(" = ?");
            params << v;
        }
    }
    where += (where.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) +
             conds.join(QStringLiteral(" AND "));
    Statement st(QStringLiteral("SELECT rowid FROM ") + qualified() + where + orderClause() +
                     QStringLiteral(" LIMIT 1"),
                 params);
    if (!st.step()) return false;
    locate(st.value(0).toLongLong());
    return true;
}

// Goes to the first row at or above the key, or to the last row if there is none. It needs a
// current index, since it does not fall back on the AutoInc field as findKey() does.
void Table::findNearest(const QVariantList& values) {
    ensureOpen();
    postIfEditing();
    if (values.isEmpty() || values.size() > m_indexFields.size())
        throw Error(QStringLiteral("Ungültiger Suchschlüssel für Tabelle \"%1\".").arg(m_name));
    bool allEmpty = true;
    for (int i = 0; i < values.size(); ++i)
        allEmpty = allEmpty && !normalized(m_columns[requireColumn(m_indexFields[i])], values[i]).isValid();
    if (allEmpty) {
        // Empty fields sort first: nothing is below an empty key.
        first();
        return;
    }
    QVariantList params;
    QString where = whereClause(params);
    QStringList lhs, rhs;
    for (int i = 0; i < values.size(); ++i) {
        const int c = requireColumn(m_indexFields[i]);
        lhs << quoteIdent(m_columns[c].name);
        rhs << QStringLiteral("?");
        params << normalized(m_columns[c], values[i]);
    }
    // Several fields are compared as one row value, from left to right: for the key (5, 3) the
    // rows (5, 4) and (6, 1) qualify, but (5, 2) does not.
    const QString cond = values.size() == 1
                             ? lhs[0] + QStringLiteral(" >= ?")
                             : QStringLiteral("(%1) >= (%2)")
                                   .arg(lhs.join(QStringLiteral(", ")), rhs.join(QStringLiteral(", ")));
    where += (where.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + cond;
    Statement st(QStringLiteral("SELECT rowid FROM ") + qualified() + where + orderClause() +
                     QStringLiteral(" LIMIT 1"),
                 params);
    if (!st.step()) {
        last();
        return;
    }
    locate(st.value(0).toLongLong());
}

// Moves the cursor to a rowid that a search has just found in the file.
void Table::locate(qint64 id) {
    int pos = m_keysDirty ? -1 : int(m_keys.indexOf(id));
    // The key list may be older than the file, for example if the row was added elsewhere, so it
    // is read again before looking a second time.
    if (pos < 0) {
        m_rowId = id;
        reloadKeys(id);
        pos = int(m_keys.indexOf(id));
    }
    setPosition(pos);
    m_bof = m_eof = false;
    emit rowChanged();
}

void Table::setFilter(const QList<Filter>& conditions) {
    // The field names are checked before m_filter is replaced, so an unknown one leaves the old
    // filter in force. On a closed table the conditions are stored unchecked.
    if (m_state != Inactive) {
        postIfEditing();
        for (const Filter& f : conditions)
            requireColumn(f.field);
    }
    m_filter = conditions;
    if (m_state == Inactive) return;
    // As in the original engine a new filter starts at the first row.
    m_pos = 0;
    // With 0 no row is kept, and m_pos 0 then gives the first row, or -1 if nothing matches.
    reloadKeys(0);
    fetch();
    m_bof = true;
    m_eof = m_keys.isEmpty();
    emit rowChanged();
}

// Parses conditions joined by AND, each with a field, an operator and a quoted text or number,
// optionally in parentheses. The whole text is read before setFilter() is called, so a syntax
// error leaves the current filter alone. Blank text removes the filter.
void Table::setFilterText(const QString& filterText) {
    QList<Filter> conds;
    const QString t = filterText.trimmed();
    if (!t.isEmpty()) {
        static const QRegularExpression and_(QStringLiteral("\\s+AND\\s+"),
                                             QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression cond(
            QStringLiteral("^\\(?\\s*\"?(\\w+)\"?\\s*(<>|<=|>=|=|<|>)\\s*('(?:[^']|'')*'|\"(?:[^\"]|\"\")*\"|"
                           "[-+]?\\d+(?:\\.\\d+)?)\\s*\\)?$"));
        for (const QString& part : t.split(and_)) {
            const auto m = cond.match(part.trimmed());
            if (!m.hasMatch()) throw Error(QStringLiteral("Ungültiger Filter: %1").arg(filterText));
            Filter f;
            f.field = m.captured(1);
            const QString op = m.captured(2);
            f.op = op == QLatin1String("=")    ? Filter::Eq
                   : op == QLatin1String("<>") ? Filter::Ne
                   : op == QLatin1String("<")  ? Filter::Lt
                   : op == QLatin1String("<=") ? Filter::Le
                   : op == QLatin1String(">")  ? Filter::Gt
                                               : Filter::Ge;
            QString v = m.captured(3);
            if (v.startsWith(QLatin1Char('\'')) || v.startsWith(QLatin1Char('"'))) {
                const QChar q = v.at(0);
                v = v.mid(1, v.size() - 2);
                // A doubled quote stands for a single one: 'O''Neil' becomes O'Neil. An empty
                // literal stays empty text, so Name = '' ends up as IS NULL in whereClause().
                v.replace(QString(2, q), QString(q));
                f.value = v;
            } else if (v.contains(QLatin1Char('.'))) {
                f.value = v.toDouble();
            } else {
                // Only the kind of literal is decided here; whereClause() converts the value to
                // the type of the field later.
                f.value = v.toLongLong();
            }
            conds << f;
        }
    }
    setFilter(conds);
}

} // namespace db
