/*
 * Runs SQL that names its tables plainly on SQLite, where each table file is attached as a schema
 * of its own. attachAll attaches and pins the listed files and collects their schema names,
 * qualifyTables scans the text and points its table references at those schemas, and a Statement
 * runs the result with bound parameters. Query::exec first offers the text to runSpecial, which
 * carries out its forms of DROP INDEX, CREATE INDEX and ALTER TABLE itself. Query::open copies the
 * whole result into memory, so the cursor methods work after the statement is gone and the pins
 * are released. Cached paths and inner table names hold for one generation of the connection.
 */
#include "platform/db/sql.h"

#include "platform/db/connection.h"
#include "platform/db/new_rows.h"
#include "platform/db/table.h"
#include "platform/db/table_files.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace db {

namespace {

// Space also covers both comment forms, so the scan passes over them and they still reach the
// output. Ident is a name in double quotes, backticks or brackets; a bare name is a Word just like
// a keyword, so only its position tells them apart.
enum class Tok { Space, Word, Ident, String, Number, Punct };

struct Token {
    Tok kind;
    QString text;
};

// Splits the text without losing a character: joined again, the tokens give the input, which
// qualifyTables relies on when it changes a few of them and concatenates the rest. Operators come
// out one character at a time, so "a>=1" yields a, >, = and 1.
QList<Token> tokenize(const QString& s) {
    QList<Token> out;
    const int n = int(s.size());
    int i = 0;
    while (i < n) {
        const QChar c = s.at(i);
        const int start = i;
        if (c.isSpace()) {
            while (i < n && s.at(i).isSpace())
                ++i;
            out.append({Tok::Space, s.mid(start, i - start)});
        } else if (c == QLatin1Char('-') && i + 1 < n && s.at(i + 1) == QLatin1Char('-')) {
            while (i < n && s.at(i) != QLatin1Char('\n'))
                ++i;
            out.append({Tok::Space, s.mid(start, i - start)});
        } else if (c == QLatin1Char('/') && i + 1 < n && s.at(i + 1) == QLatin1Char('*')) {
            const int end = s.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
            out.append({Tok::Space, s.mid(start, i - start)});
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') ||
                   c == QLatin1Char('[')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            ++i;
            while (i < n) {
                if (s.at(i) == close) {
                    // A doubled quote stands for the character itself and does not end the token:
                    // 'it''s' stays one String. Brackets know no such doubling.
                    if (close != QLatin1Char(']') && i + 1 < n && s.at(i + 1) == close) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            out.append({c == QLatin1Char('\'') ? Tok::String : Tok::Ident, s.mid(start, i - start)});
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            while (i < n &&
                   (s.at(i).isLetterOrNumber() || s.at(i) == QLatin1Char('_') || s.at(i) == QLatin1Char('$')))
                ++i;
            out.append({Tok::Word, s.mid(start, i - start)});
        } else if (c.isDigit()) {
            // Taking letters and dots along keeps 1.5 and 0x1F whole. 1e-5 falls into three
            // tokens, which join back unchanged.
            while (i < n && (s.at(i).isLetterOrNumber() || s.at(i) == QLatin1Char('.')))
                ++i;
            out.append({Tok::Number, s.mid(start, i - start)});
        } else {
            ++i;
            out.append({Tok::Punct, QString(c)});
        }
    }
    return out;
}

// Gives the bare name of an Ident, with doubled quotes undone: "a""b" becomes a"b. Tokens of other
// kinds come back as written.
QString unquoted(const Token& t) {
    if (t.kind != Tok::Ident) return t.text;
    QString x = t.text.mid(1, t.text.size() - 2);
    const QChar q = t.text.at(0);
    if (q != QLatin1Char('[')) x.replace(QString(2, q), QString(q));
    return x;
}

// Works on the captures of runSpecial's patterns, not on tokens. Doubled quotes need no undoing
// here, because those patterns admit no quote inside a name.
QString unquotedName(const QString& s) {
    const QString t = s.trimmed();
    if (t.size() >= 2 && (t.startsWith(QLatin1Char('"')) || t.startsWith(QLatin1Char('['))))
        return t.mid(1, t.size() - 2);
    return t;
}

// Words that end a FROM list at their own paren depth. Without them the comma in "FROM a ORDER BY
// x, y" would make y a table.
const QSet<QString>& listEnders() {
    static const QSet<QString> s = {
        QStringLiteral("WHERE"),  QStringLiteral("GROUP"),     QStringLiteral("ORDER"),
        QStringLiteral("HAVING"), QStringLiteral("LIMIT"),     QStringLiteral("UNION"),
        QStringLiteral("EXCEPT"), QStringLiteral("INTERSECT"), QStringLiteral("ON"),
        QStringLiteral("USING"),  QStringLiteral("SET"),       QStringLiteral("VALUES"),
        QStringLiteral("SELECT"), QStringLiteral("WINDOW"),    QStringLiteral("RETURNING")};
    return s;
}

} // namespace

// One pass over the significant tokens, in which expectTable says that the next name is a table.
// FROM, JOIN, UPDATE, INTO and ALTER TABLE raise it, and so does a comma inside an open FROM list.
// With a in s1 and b in s2, "SELECT a.Nr FROM a, b" reads from s1.a and s2.b, while a.Nr stays as
// it is, since SQLite still knows the table by its plain name.
QString qualifyTables(const QString& sql, const QHash<QString, QStringList>& schemas,
                      const QHash<QString, QString>& realNames) {
    QList<Token> toks = tokenize(sql);
    QList<int> sig; // indexes of the significant tokens
    for (int i = 0; i < toks.size(); ++i)
        if (toks[i].kind != Tok::Space) sig << i;
    // Counts the references met so far for each lower-case table name. It runs on across
    // semicolons, so a second statement in the text continues the count of the first.
    QHash<QString, int> seen;
    // Works as a stack, because a subquery opens its own list while the outer one is still open.
    QList<int> lists; // paren depths at which a FROM list is open
    int depth = 0;
    bool expectTable = false;
    bool target = false; // after INTO, UPDATE, ALTER TABLE: "t (" is a table with a field list
    QString prevWord;
    auto sigText = [&](int k) { return k < sig.size() ? toks[sig[k]].text : QString(); };
    for (int k = 0; k < sig.size(); ++k) {
        Token& t = toks[sig[k]];
        const QString up = t.kind == Tok::Word ? t.text.toUpper() : QString();
        if (expectTable && (t.kind == Tok::Word || t.kind == Tok::Ident)) {
            // In "UPDATE OR IGNORE t" these words stand between the keyword and the table, so they
            // are passed over with expectTable still raised.
            static const QSet<QString> skip = {QStringLiteral("OR"),    QStringLiteral("ROLLBACK"),
                                               QStringLiteral("ABORT"), QStringLiteral("REPLACE"),
                                               QStringLiteral("FAIL"),  QStringLiteral("IGNORE")};
            // These words show that no table name follows. In "ON CONFLICT (Nr) DO UPDATE SET ..."
            // the UPDATE raises expectTable and SET withdraws it, then goes on to the ordinary
            // keyword handling below.
            static const QSet<QString> notTable = {QStringLiteral("SET"), QStringLiteral("SELECT"),
                                                   QStringLiteral("VALUES"), QStringLiteral("DEFAULT"),
                                                   QStringLiteral("WHERE")};
            if (t.kind == Tok::Word && skip.contains(up)) {
                prevWord = up;
                continue;
            }
            if (!(t.kind == Tok::Word && notTable.contains(up))) {
                expectTable = false;
                const QString next = sigText(k + 1);
                if (next == QLatin1String(".")) {
                    // Lands on the name behind the dot; the loop's own step then moves past it.
                    k += 2; // schema-qualified already
                    continue;
                }
                // Without the target flag, "INSERT INTO t (a, b)" would look like a function call
                // and t would stay unqualified.
                if (next == QLatin1String("(") && !target) continue; // a table-valued function
                const QString name = unquoted(t);
                const QString key = name.toLower();
                auto it = schemas.constFind(key);
                if (it == schemas.constEnd()) {
                    if (key.startsWith(QLatin1String("sqlite_")) || key.startsWith(QLatin1String("pragma_")))
                        continue;
                    throw Error(
                        QStringLiteral("Die Tabelle \"%1\" ist für diese Abfrage nicht angegeben.\n%2")
                            .arg(name, sql));
                }
                const int n = seen.value(key, 0);
                seen[key] = n + 1;
                // With schemas s1 and s2 for one name, the first reference has n = 0 and gets s1,
                // the second gets s2, and a third is held at index 1 and gets s2 again.
                const QString schema = it->at(qMin(n, int(it->size()) - 1));
                // Only the name token changes, so an alias behind it keeps working.
                t.text = quoteIdent(schema) + QLatin1Char('.') + quoteIdent(realNames.value(key, name));
                continue;
            }
            expectTable = false;
        }
        if (t.kind == Tok::Ident && t.text.startsWith(QLatin1Char('"')) && k > 0) {
            // A Boolean in double quotes after a comparison ("Archiv = \"False\"") is a value.
            const QString prev = toks[sig[k - 1]].text;
            const QString v = unquoted(t).toLower();
            // Since operators arrive as single characters, this also catches ">=" through its "="
            // and "<>" through its ">". Elsewhere a quoted "True" stays a name.
            if ((prev == QLatin1String("=") || prev == QLatin1String(">")) &&
                (v == QLatin1String("true") || v == QLatin1String("false")))
                t.text = v == QLatin1String("true") ? QStringLiteral("1") : QStringLiteral("0");
        }
        if (t.kind == Tok::Word) {
            // True only at the depth where the innermost list was opened, so commas and keywords
            // inside a function call or subquery leave the outer list alone.
            const bool inList = !lists.isEmpty() && lists.last() == depth;
            if (up == QLatin1String("FROM")) {
                expectTable = true;
                target = false;
                if (!inList) lists << depth;
            } else if (up == QLatin1String("JOIN")) {
                expectTable = true;
                target = false;
                // ON closes the list, so in "a JOIN b ON a.x = b.x JOIN c" the second JOIN has to
                // open it again.
                if (!inList) lists << depth;
            } else if (up == QLatin1String("UPDATE") || up == QLatin1String("INTO") ||
                       (up == QLatin1String("TABLE") && prevWord == QLatin1String("ALTER"))) {
                expectTable = true;
                target = true;
            } else if (inList && listEnders().contains(up)) {
                lists.removeLast();
            }
            prevWord = up;
        } else if (t.kind == Tok::Punct) {
            const QString p = t.text;
            if (p == QLatin1String("(")) {
                ++depth;
                // In "FROM (SELECT ...)" no name follows directly; the subquery's own FROM raises
                // the flag again.
                expectTable = false;
            } else if (p == QLatin1String(")")) {
                // Drops the lists opened inside this parenthesis and keeps the outer ones. In
                // "FROM (SELECT x FROM a), b" the inner list at depth 1 goes, the one at depth 0
                // stays, and the comma makes b a table.
                while (!lists.isEmpty() && lists.last() >= depth)
                    lists.removeLast();
                --depth;
            } else if (p == QLatin1String(",")) {
                if (!lists.isEmpty() && lists.last() == depth) {
                    expectTable = true;
                    target = false;
                }
            } else if (p == QLatin1String(";")) {
                lists.clear();
                depth = 0;
                expectTable = false;
            }
            // Keeps prevWord to the word directly before, so TABLE counts only when it follows
            // ALTER itself.
            prevWord.clear();
        } else {
            prevWord.clear();
        }
    }
    QString out;
    out.reserve(sql.size() + 32);
    for (const Token& t : std::as_const(toks))
        out += t.text;
    return out;
}

// ---- Query ----

namespace {

// Releases the pins on every way out, exceptions included. A path stands here once per pin, so a
// file listed twice is pinned and unpinned twice.
struct PinGuard {
    QStringList paths;
    ~PinGuard() {
        for (const QString& p : std::as_const(paths))
            Connection::instance().unpin(p);
    }
};

struct Attached {
    QString key; // the schemas in list order
    QHash<QString, QStringList> schemas;
    QHash<QString, QString> realNames;
    QHash<QString, QString> pathOfSchema;
};

// Inner table names by schema, valid while the connection's generation holds.
QHash<QString, QString>& innerNames() {
    static QHash<QString, QString> names;
    static quint64 generation = 0;
    // Callers fetch this map anew after attaching a file, because attaching can move the
    // generation on.
    if (generation != Connection::instance().generation()) {
        names.clear();
        generation = Connection::instance().generation();
    }
    return names;
}

// Resolves, attaches and pins the tables one after the other in list order, which is the order
// qualifyTables hands the schemas out in. {(Spielplan, X), (Temp, X)} gives schemas["x"] = [s1,
// s2] and the key "s1,s2,". When a later table fails, the guard already holds the earlier pins and
// releases them.
Attached attachAll(const QList<TableRef>& tables, PinGuard& guard) {
    Connection& c = Connection::instance();
    Attached a;
    a.key.reserve(64);
    // Paths resolved before stay valid while nothing was detached: every file operation of this
    // layer detaches its file first.
    static QHash<QString, QString> resolved;
    static quint64 resolvedGeneration = 0;
    if (resolvedGeneration != c.generation()) {
        resolved.clear();
        resolvedGeneration = c.generation();
    }
    for (const TableRef& t : tables) {
        // The separator keeps folder "ab" with table "c" apart from folder "a" with table "bc".
        const QString rkey = t.first + QChar(1) + t.second;
        QString path = resolved.value(rkey);
        // A path known and still attached skips the look at the disk, which is otherwise repeated
        // for each statement.
        if (path.isEmpty() || !c.isAttached(path)) {
            path = canonicalTablePath(tableFilePath(t.first, t.second));
            if (!tableExists(t.first, t.second))
                throw Error(QStringLiteral("Die Tabelle \"%1\" ist nicht vorhanden.").arg(path), 1);
        }
        const QString schema = c.attachedSchema(path);
        if (resolvedGeneration != c.generation()) {
            // attaching made room by detaching another file
            resolved.clear();
            // Without taking over the new number, the next call would throw away the entry
            // inserted just below.
            resolvedGeneration = c.generation();
        }
        resolved.insert(rkey, path);
        c.pin(path);
        guard.paths << path;
        const QString base = tableBaseName(t.second);
        a.schemas[base.toLower()] << schema;
        a.pathOfSchema[schema] = path;
        a.key += schema + QLatin1Char(',');
        // One spelling per name, from its first listed file, is enough, since SQLite compares
        // table names without regard to case.
        if (!a.realNames.contains(base.toLower())) {
            QHash<QString, QString>& inner = innerNames();
            auto it = inner.constFind(schema);
            if (it == inner.constEnd()) {
                Statement st(
                    QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table' AND name = ? "
                                   "COLLATE NOCASE")
                        .arg(quoteIdent(schema)),
                    {base});
                // A file without a matching table keeps the base name, and the statement itself
                // then reports the missing table.
                it = inner.insert(schema, st.step() ? st.value(0).toString() : base);
            }
            a.realNames[base.toLower()] = *it;
        }
    }
    return a;
}

// The qualified text of a statement for the schemas it runs on.
QString qualifiedCached(const QString& sql, const Attached& a) {
    static QHash<QString, QString> cache;
    // The schemas belong in the key because the same text runs on different files. The parameters
    // do not, as they are bound and never enter the text.
    const QString key = a.key + QChar(1) + sql;
    auto it = cache.constFind(key);
    if (it != cache.constEnd()) return *it;
    // Texts with values built into them would let the cache grow without end, so it starts over
    // once it holds 501 entries.
    if (cache.size() > 500) cache.clear();
    return *cache.insert(key, qualifyTables(sql, a.schemas, a.realNames));
}

} // namespace

Query::Query(const QList<TableRef>& tables, const QString& sql, const QVariantList& params)
    : m_tables(tables), m_sql(sql), m_params(params) {}

// Attaches the files just as a run does, so it throws for a missing table. It does not show what
// runSpecial would make of the text.
QString Query::preparedSql() {
    PinGuard guard;
    const Attached a = attachAll(m_tables, guard);
    return qualifyTables(m_sql, a.schemas, a.realNames);
}

// Returns true when it has dealt with the statement and false when exec should run it the usual
// way, as for ALTER TABLE ... RENAME. These forms count no changed rows, so *changes stays 0.
bool Query::runSpecial(int* changes) {
    static const QRegularExpression dropIndex(
        QStringLiteral(
            "^\\s*DROP\\s+INDEX\\s+(?:IF\\s+EXISTS\\s+)?(\"?[\\w$]+\"?)\\.(\"?[\\w$]+\"?)\\s*;?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression createIndex(
        QStringLiteral("^\\s*CREATE\\s+(UNIQUE\\s+)?INDEX\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?(\"?[\\w$]+\"?)\\s+"
                       "ON\\s+(\"?[\\w$]+\"?)\\s*"
                       "\\((.*)\\)\\s*;?\\s*$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression alter(
        QStringLiteral("^\\s*ALTER\\s+TABLE\\s+(\"?[\\w$]+\"?)\\s+((?:ADD|DROP)\\b.*?)\\s*;?\\s*$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    Connection& c = Connection::instance();
    *changes = 0;
    // Takes the first listed file of that name; the counting by order of appearance in
    // qualifyTables does not apply here.
    auto schemaFor = [&](const QString& table, const Attached& a) {
        const auto it = a.schemas.constFind(unquotedName(table).toLower());
        if (it == a.schemas.constEnd())
            throw Error(QStringLiteral("Die Tabelle \"%1\" ist für diese Abfrage nicht angegeben.\n%2")
                            .arg(table, m_sql));
        return it->first();
    };
    if (const auto m = dropIndex.match(m_sql); m.hasMatch()) {
        // The AutoInc field is the primary key: dropping and re-adding it changes nothing.
        if (unquotedName(m.captured(2)).compare(QLatin1String("PRIMARY"), Qt::CaseInsensitive) == 0)
            return true;
        PinGuard guard;
        const Attached a = attachAll(m_tables, guard);
        // The text names the table before the dot, where SQLite expects the schema: "DROP INDEX
        // X.Nr" runs as DROP INDEX s1.Nr.
        c.exec(QStringLiteral("DROP INDEX %1.%2")
                   .arg(quoteIdent(schemaFor(m.captured(1), a)), quoteIdent(unquotedName(m.captured(2)))));
        return true;
    }
    if (const auto m = createIndex.match(m_sql); m.hasMatch()) {
        // Answered before anything is attached, so a missing table is not reported here.
        if (unquotedName(m.captured(2)).compare(QLatin1String("PRIMARY"), Qt::CaseInsensitive) == 0)
            return true;
        PinGuard guard;
        const Attached a = attachAll(m_tables, guard);
        const QString table = unquotedName(m.captured(3));
        // SQLite takes the schema on the index name and wants the table after ON without one.
        c.exec(QStringLiteral("CREATE %1INDEX %2.%3 ON %4 (%5)")
                   .arg(m.captured(1).isEmpty() ? QString() : QStringLiteral("UNIQUE "),
                        quoteIdent(schemaFor(table, a)), quoteIdent(unquotedName(m.captured(2))),
                        quoteIdent(a.realNames.value(table.toLower(), table)), m.captured(4)));
        return true;
    }
    const auto m = alter.match(m_sql);
    if (!m.hasMatch()) return false;
    PinGuard guard;
    const Attached a = attachAll(m_tables, guard);
    const QString table = unquotedName(m.captured(1));
    const QString schema = schemaFor(table, a);
    const QString real = a.realNames.value(table.toLower(), table);
    const QString qs = quoteIdent(schema);
    // Splits only at a comma followed by ADD or DROP. "ADD a BLOB(1,1), ADD b DATE" gives two
    // parts, and the comma inside the type stays.
    static const QRegularExpression split(QStringLiteral(",\\s*(?=(?:ADD|DROP)\\s)"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression action(
        QStringLiteral("^(ADD|DROP)\\s+(?:COLUMN\\s+)?(\"[^\"]+\"|[\\w$]+)(?:\\s+(.*))?$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    // Inside a caller's transaction the changes join it, and undoing them after an error is left
    // to the caller. Otherwise the parts of one ALTER take effect together or not at all.
    const bool own = !c.inTransaction();
    if (own) c.beginTransaction();
    try {
        for (const QString& part : m.captured(2).split(split)) {
            const auto am = action.match(part.trimmed());
            if (!am.hasMatch())
                throw Error(QStringLiteral("Ungültige Änderung der Tabelle \"%1\": %2").arg(table, part));
            const QString field = unquotedName(am.captured(2));
            if (am.captured(1).compare(QLatin1String("ADD"), Qt::CaseInsensitive) == 0) {
                const FieldDef f = fieldDefOfSqlType(field, am.captured(3).trimmed());
                if (f.type == FieldType::AutoInc)
                    throw Error(
                        QStringLiteral("Ein AutoInc-Feld kann nicht hinzugefügt werden: %1").arg(field));
                c.exec(QStringLiteral("ALTER TABLE %1.%2 ADD COLUMN %3")
                           .arg(qs, quoteIdent(real), columnSql(f)));
            } else {
                // The column leaves its indexes and the write triggers with it.
                for (const QString& ix : indexesUsing(schema, real, {field}))
                    c.exec(QStringLiteral("DROP INDEX %1.%2").arg(qs, quoteIdent(ix)));
                Statement tr(QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'trigger' AND "
                                            "tbl_name = ? COLLATE NOCASE")
                                 .arg(qs),
                             {real});
                // The names are read to the end first, so that no trigger is dropped while the
                // query is still walking sqlite_master.
                QStringList triggers;
                while (tr.step())
                    triggers << tr.value(0).toString();
                for (const QString& t : std::as_const(triggers))
                    c.exec(QStringLiteral("DROP TRIGGER %1.%2").arg(qs, quoteIdent(t)));
                // SQLite refuses to drop a column that an index or trigger still uses, so this has
                // to come after the drops above.
                c.exec(QStringLiteral("ALTER TABLE %1.%2 DROP COLUMN %3")
                           .arg(qs, quoteIdent(real), quoteIdent(field)));
            }
            // Follows each part, whether ADD or DROP, and lies inside the transaction, so a
            // failure in a later part undoes it as well.
            rebuildFitTriggers(schema, real);
        }
        if (own) c.commitTransaction();
    } catch (...) {
        if (own) c.rollbackTransaction();
        throw;
    }
    return true;
}

int Query::exec() {
    int changes = 0;
    if (runSpecial(&changes)) return changes;
    PinGuard guard;
    const Attached a = attachAll(m_tables, guard);
    // Declared after the guard and therefore destroyed before it: the statement is finished by the
    // time its files are unpinned.
    Statement st(qualifiedCached(m_sql, a), m_params);
    while (st.step()) {
    }
    // SQLite's change count keeps the figure of the last write, so a read-only statement must not
    // report it.
    return st.isReadOnly() ? 0 : st.changes();
}

// Closes first, so a statement that fails leaves the query closed and not showing the rows of the
// previous run. The text does not pass through runSpecial.
void Query::open() {
    close();
    PinGuard guard;
    const Attached a = attachAll(m_tables, guard);
    Statement st(qualifiedCached(m_sql, a), m_params);
    m_names.clear();
    m_types.clear();
    m_columnIndex.clear();
    const int n = st.columnCount();
    for (int i = 0; i < n; ++i) {
        m_names << st.columnName(i);
        // SQLite knows a declared type only for plain table columns; an expression such as
        // COUNT(*) has none.
        m_types << fieldTypeOf(st.columnDeclType(i));
    }
    while (st.step()) {
        QVector<QVariant> row(n);
        for (int i = 0; i < n; ++i)
            row[i] = st.value(i);
        m_rows.append(row);
    }
    m_open = true;
    first();
}

// Statement, tables and parameters stay, so open can run the query again.
void Query::close() {
    m_rows.clear();
    m_open = false;
    m_pos = -1;
    m_bof = m_eof = true;
}

// With rows, both the position and bof mark the start; without rows, the position is -1 and bof
// and eof are both true, so a loop until eof does not run.
void Query::first() {
    m_pos = m_rows.isEmpty() ? -1 : 0;
    m_bof = true;
    m_eof = m_rows.isEmpty();
}

// The position stays on the last row when the end is passed. With 3 rows, two calls lead from 0 to
// 2 and the third only sets eof, so value still reads row 2.
void Query::next() {
    if (m_pos + 1 < m_rows.size()) {
        ++m_pos;
        m_bof = false;
        m_eof = false;
    } else {
        m_eof = true;
    }
}

// Counts from the position, not from eof: after running off the end of 3 rows it goes from 2 to 1
// and clears eof.
void Query::prior() {
    if (m_pos > 0) {
        --m_pos;
        m_bof = false;
        m_eof = false;
    } else {
        m_bof = true;
    }
}

// Sets eof at once, although the last row can be read. A backward loop therefore has to test bof.
void Query::last() {
    m_pos = int(m_rows.size()) - 1;
    m_eof = true;
    m_bof = m_rows.isEmpty();
}

// Clamps to the rows there are: with 3 rows, 7 leads to 2 and -1 to 0. Both flags are cleared even
// on the first or last row.
void Query::moveTo(int position) {
    if (m_rows.isEmpty()) return;
    m_pos = qBound(0, position, int(m_rows.size()) - 1);
    m_bof = m_eof = false;
}

// Compares without regard to case, the full name first and then the part after the last dot, so a
// column really called "D.Name" wins over "Name". The first match counts when names repeat. A miss
// is stored too, as -1.
int Query::columnIndex(const QString& name) const {
    // A reader asks for the same few names on every row: each is searched once per open.
    if (const auto it = m_columnIndex.constFind(name); it != m_columnIndex.constEnd()) return *it;
    // "D.Name" and "Name" both find the column "Name".
    int found = -1;
    for (int i = 0; i < m_names.size() && found < 0; ++i)
        if (m_names[i].compare(name, Qt::CaseInsensitive) == 0) found = i;
    if (found < 0) {
        const QString bare = name.section(QLatin1Char('.'), -1);
        for (int i = 0; i < m_names.size() && found < 0; ++i)
            if (m_names[i].compare(bare, Qt::CaseInsensitive) == 0) found = i;
    }
    m_columnIndex.insert(name, found);
    return found;
}

int Query::requireColumn(const QString& name) const {
    const int i = columnIndex(name);
    if (i < 0) throw Error(QStringLiteral("Feld \"%1\" nicht gefunden (Abfrage).").arg(name));
    return i;
}

FieldType Query::fieldType(const QString& name) const {
    const int i = columnIndex(name);
    return i < 0 ? FieldType::Unknown : m_types[i];
}

// A position or column out of range gives an invalid QVariant, not an error.
QVariant Query::value(int column) const {
    if (m_pos < 0 || m_pos >= m_rows.size() || column < 0 || column >= m_names.size()) return QVariant();
    return m_rows[m_pos][column];
}

// Stricter than reading by number: a closed query or an unknown name throws, so a misspelt field
// does not pass for an empty one.
QVariant Query::value(const QString& name) const {
    if (!m_open) throw Error(QStringLiteral("Die Abfrage ist nicht geöffnet."));
    return value(requireColumn(name));
}

bool Query::isNull(const QString& name) const {
    const QVariant v = value(name);
    return !v.isValid() || v.isNull();
}

int Query::asInt(const QString& name) const {
    return int(asInt64(name));
}

qint64 Query::asInt64(const QString& name) const {
    const QVariant v = value(name);
    return v.isValid() ? v.toLongLong() : 0;
}

QString Query::asString(const QString& name) const {
    const QVariant v = value(name);
    if (!v.isValid()) return QString();
    // The index cannot be -1 here, since value has already thrown for an unknown name.
    const FieldType t = m_types[columnIndex(name)];
    if (t == FieldType::Boolean) return v.toLongLong() ? QStringLiteral("True") : QStringLiteral("False");
    if (t == FieldType::Date) {
        // Dates are held as day numbers, so they need converting before they can be shown; a
        // number that gives no valid date reads as empty text.
        const QDate d = Table::dateOf(v.toDouble());
        return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    }
    return v.toString();
}

bool Query::asBool(const QString& name) const {
    const QVariant v = value(name);
    return v.isValid() && v.toLongLong() != 0;
}

double Query::asDouble(const QString& name) const {
    const QVariant v = value(name);
    return v.isValid() ? v.toDouble() : 0.0;
}

QDate Query::asDate(const QString& name) const {
    return Table::dateOf(asDouble(name));
}

int execSql(const QList<TableRef>& tables, const QString& sql, const QVariantList& params) {
    Query q(tables, sql, params);
    return q.exec();
}

// Builds the column list and the markers in step, so the n-th value meets the n-th name: Nr and
// Name give "INSERT INTO X (Nr, Name) VALUES (?, ?)". The names go into the text unquoted and must
// be plain identifiers, and at least one value is needed, as SQLite does not accept empty lists
// here.
void insertRow(const QString& folder, const QString& table, const NamedValues& values) {
    QStringList felder, marken;
    QVariantList params;
    for (const auto& [f, v] : values) {
        felder << f;
        marken << QStringLiteral("?");
        params << v;
    }
    execSql({{folder, table}},
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(table, felder.join(QStringLiteral(", ")), marken.join(QStringLiteral(", "))),
            params);
}

} // namespace db
