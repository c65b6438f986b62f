/*
 * Builds the rows of a report in memory and walks them section by section. Records::prepare()
 * merges the template with the request and loads the tables, joinAndSelect() then links, filters
 * and sorts them into Part::rows, and walkPart() passes the sections to a RecordWalk; they must
 * run in that order. A joined row holds one row number per table slot instead of copied values.
 * RowContext is the shared cursor: formulas read the current row, scope and group number that the
 * walk sets before each section.
 */
#include "platform/report/records.h"

#include "platform/db/table.h"
#include "platform/db/table_files.h"
#include "platform/report/error.h"
#include "platform/sys/program_folder.h"
#include "platform/text/file_names.h"

#include <QFileInfo>
#include <algorithm>

namespace report {

namespace {

// Normalises table values for the formulas. Empty strings and dates of zero or less become null,
// so they count as missing in joins, sorting and aggregates. For an unknown field type the
// variant's own type decides between number and text.
Value fromVariant(const QVariant& v, db::FieldType type) {
    if (!v.isValid() || v.isNull()) return Value();
    switch (type) {
    case db::FieldType::Boolean:
        return Value(v.toBool());
    case db::FieldType::Date: {
        const double d = v.toDouble();
        return d > 0 ? Value(db::Table::dateOf(d)) : Value();
    }
    case db::FieldType::AutoInc:
    case db::FieldType::Integer:
    case db::FieldType::Smallint:
    case db::FieldType::Currency:
    case db::FieldType::Float:
        return Value(v.toDouble());
    case db::FieldType::String:
    case db::FieldType::Memo: {
        const QString s = v.toString();
        return s.isEmpty() ? Value() : Value(s);
    }
    case db::FieldType::Unknown:
        break;
    }
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return Value(v.toDouble());
    default:
        return Value(v.toString());
    }
}

// Relative folders are taken from the program folder, not the working directory; an empty one is
// the program folder itself.
QString resolveFolder(const QString& folder) {
    QString f = text::normalizeSeparators(folder);
    if (f.isEmpty()) return sys::programFolder();
    if (QFileInfo(f).isRelative()) f = text::joinPath(sys::programFolder(), f);
    return f;
}

} // namespace

// Rethrows formula errors as report errors that name the place (`what`) and the template.
Value eval(const Formula& f, RowContext& ctx, const QString& what) {
    try {
        return f.evaluate(ctx);
    } catch (const FormulaError& e) {
        throw Error(QStringLiteral("Fehler in %1 des Berichts \"%2\": %3")
                        .arg(what, ctx.part().templateName, e.message()));
    }
}

bool isTrue(const Formula& f, RowContext& ctx, const QString& what) {
    if (f.isEmpty()) return false;
    return eval(f, ctx, what).toBool();
}

// Text form of a value for hash lookups. The prefix keeps types apart, so the number 5 ("n5") does
// not match the string "5" ("s5"), while True and 1 share "n1". Strings match regardless of case,
// and 15 digits make 0.1 + 0.2 equal to 0.3.
QString keyText(const Value& v) {
    switch (v.type()) {
    case Value::Null:
        return QString();
    case Value::Bool:
        return v.toBool() ? QStringLiteral("n1") : QStringLiteral("n0");
    case Value::Number:
        return QStringLiteral("n") + QString::number(v.toNumber(), 'g', 15);
    case Value::String:
        return QStringLiteral("s") + v.string().toCaseFolded();
    case Value::Date:
        return QStringLiteral("d") + v.date().toString(Qt::ISODate);
    }
    return QString();
}

// One key over several columns. A null in any column gives no key at all, so nulls never join, not
// even with each other. The separator keeps column borders apart: without it ("asb", "c") and
// ("a", "bsc") would both read "sasbsc".
std::optional<QString> keyText(const QVector<Value>& values) {
    QString k;
    for (const Value& v : values) {
        if (v.isNull()) return std::nullopt;
        k += keyText(v) + QChar(0x1F);
    }
    return k;
}

// Equality for grouping: unlike in joins, two nulls are equal, so neighbouring rows without a
// value form one group. Values that cannot be compared count as different.
bool sameValue(const Value& a, const Value& b) {
    if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
    try {
        return compareValues(a, b) == 0;
    } catch (const FormulaError&) {
        return false;
    }
}

// Ordering for the sort, which must not throw: nulls come first, and types that cannot be compared
// are ordered by their type number.
int orderValues(const Value& a, const Value& b) {
    if (a.isNull() || b.isNull()) return a.isNull() == b.isNull() ? 0 : a.isNull() ? -1 : 1;
    try {
        return compareValues(a, b);
    } catch (const FormulaError&) {
        return int(a.type()) - int(b.type());
    }
}

QVector<int> allRows(const Part& p) {
    QVector<int> out(p.rows.size());
    for (int i = 0; i < out.size(); ++i)
        out[i] = i;
    return out;
}

// Names are checked before the row, so a misspelt table or field is reported even when there is no
// current row.
Value RowContext::field(const QString& alias, const QString& field) {
    const auto it = m_p.slotByAlias.constFind(alias.toLower());
    if (it == m_p.slotByAlias.constEnd())
        throw FormulaError(QStringLiteral("unbekannte Tabelle \"%1\" in {%1.%2}").arg(alias, field));
    const SlotData& s = m_p.slotData[*it];
    const auto f = s.fieldIndex.constFind(field.toLower());
    if (f == s.fieldIndex.constEnd())
        throw FormulaError(QStringLiteral("unbekanntes Feld {%1.%2}").arg(alias, field));
    if (!row) return Value();
    // -1 marks a table for which the join found no partner; its fields read as null.
    const int r = row->idx.value(*it, -1);
    if (r < 0) return Value();
    return s.rows[r][*f];
}

// Looks in the own part first, then in the parent, which evaluates the formula in its own context
// and thus on its own row.
Value RowContext::formula(const QString& name) {
    const QString key = name.toLower();
    const auto it = m_p.formulas.constFind(key);
    if (it == m_p.formulas.constEnd()) {
        if (m_parent) return m_parent->formula(name);
        throw FormulaError(QStringLiteral("unbekannte Formel {@%1}").arg(name));
    }
    // m_active holds the formulas being evaluated. If a uses b and b uses a, the second request
    // for a ends here instead of recursing forever. The name has to be removed after a formula
    // error too, or the next call would be taken for a cycle.
    if (m_active.contains(key))
        throw FormulaError(QStringLiteral("die Formel {@%1} verweist auf sich selbst").arg(name));
    m_active.insert(key);
    try {
        const Value v = it->evaluate(*this);
        m_active.remove(key);
        return v;
    } catch (const FormulaError& e) {
        m_active.remove(key);
        // Only the innermost failing formula is named; outer ones pass the message on instead of
        // each adding a prefix.
        if (e.message().startsWith(QLatin1String("Formel {@"))) throw;
        throw FormulaError(
            QStringLiteral("Formel {@%1}: %2").arg(m_p.formulaNames.value(key, name), e.message()));
    }
}

// Names arrive in lower case. A negative page or page count means not known here, and the parent
// is asked; record and group numbers come from this context alone.
Value RowContext::special(const QString& n) {
    if (n == QLatin1String("pagenumber"))
        return page >= 0 ? Value(double(page + 1)) : (m_parent ? m_parent->special(n) : Value());
    if (n == QLatin1String("totalpagecount"))
        return pageCount >= 0 ? Value(double(pageCount)) : (m_parent ? m_parent->special(n) : Value());
    if (n == QLatin1String("recordnumber")) return rowIndex >= 0 ? Value(double(rowIndex + 1)) : Value();
    if (n == QLatin1String("groupnumber")) return groupNumber > 0 ? Value(double(groupNumber)) : Value();
    return EvalContext::special(n);
}

// Evaluates `arg` on each row of the scope by moving the cursor, which is put back afterwards,
// also on an exception, because the section being walked still needs its row. Nulls are skipped:
// 2, null, 4 gives count 2, sum 6 and average 3. With no values at all the sum is 0, while
// average, minimum and maximum are null.
Value RowContext::aggregate(const QString& fn, const Node& arg) {
    if (!scope) return fn == QLatin1String("count") ? Value(0.0) : Value();
    const JoinedRow* savedRow = row;
    const int savedIndex = rowIndex;
    double sum = 0;
    int count = 0;
    Value best;
    try {
        for (int r : *scope) {
            row = &m_p.rows[r];
            rowIndex = r;
            const Value v = evaluateNode(arg, *this);
            if (v.isNull()) continue;
            ++count;
            if (fn == QLatin1String("sum") || fn == QLatin1String("average")) {
                if (v.type() != Value::Number)
                    throw FormulaError(
                        QStringLiteral("Summe über %1 nicht möglich").arg(Value::typeName(v.type())));
                sum += v.toNumber();
            } else if (fn == QLatin1String("minimum") || fn == QLatin1String("maximum")) {
                // The first value is taken without a comparison, since `best` is still null then.
                const int c = best.isNull() ? 0 : compareValues(v, best);
                if (best.isNull() || (fn == QLatin1String("minimum") ? c < 0 : c > 0)) best = v;
            }
        }
    } catch (...) {
        row = savedRow;
        rowIndex = savedIndex;
        throw;
    }
    row = savedRow;
    rowIndex = savedIndex;
    if (fn == QLatin1String("count")) return Value(double(count));
    if (fn == QLatin1String("sum")) return Value(sum);
    if (fn == QLatin1String("average")) return count ? Value(sum / count) : Value();
    return best;
}

// Reads a whole table into memory. The folder comes from the table's own request, else from the
// path handed on, else from the template; the file name comes from the request or the template.
void Records::loadSlot(SlotData& s, const TableSlot& slot, const TableRequest* tr) {
    QString folder = slot.folder;
    if (!m_req.handedOnPath.isEmpty()) folder = m_req.handedOnPath;
    if (tr && !tr->path.isEmpty()) folder = tr->path;
    const QString file = tr && !tr->name.isEmpty() ? tr->name : slot.file;
    folder = resolveFolder(folder);
    s.alias = slot.alias;
    s.path = text::joinPath(folder, file);
    try {
        if (!db::tableExists(folder, file))
            throw Error(QStringLiteral("Die Tabelle \"%1\" des Berichts \"%2\" wurde nicht gefunden.")
                            .arg(s.path, m_name));
        db::Table t(folder, file);
        t.open();
        const QStringList names = t.fieldNames();
        QVector<db::FieldType> types;
        for (int i = 0; i < names.size(); ++i) {
            // Lower case because field lookups and links fold their names the same way. The index
            // is also the column's position in each stored row.
            s.fieldIndex.insert(names[i].toLower(), i);
            types.append(t.fieldType(names[i]));
        }
        for (t.first(); !t.eof(); t.next()) {
            QVector<Value> row(names.size());
            for (int i = 0; i < names.size(); ++i)
                row[i] = fromVariant(t.value(names[i]), types[i]);
            s.rows.append(row);
        }
        t.close();
    } catch (const db::Error& e) {
        throw Error(QStringLiteral("Die Tabelle \"%1\" des Berichts \"%2\" kann nicht gelesen werden: %3")
                        .arg(s.path, m_name, e.message()));
    }
}

// Merges the template with the request's overrides. Only the address of `def` is kept, so it must
// outlive the part. The selection has to be settled before the driving table, which may be derived
// from it.
void Records::prepare(Part& p, const ReportDefinition& def, const PartRequest& pr, bool isMain) {
    p.def = &def;
    p.templateName = m_name;
    for (auto it = def.formulas.begin(); it != def.formulas.end(); ++it) {
        p.formulas.insert(it.key(), it.value());
        p.formulaNames.insert(it.key(), def.formulaNames.value(it.key()));
    }
    for (auto it = pr.formulas.begin(); it != pr.formulas.end(); ++it) {
        try {
            // Replaces a template formula of the same name or adds a new one. The key is lower
            // case for lookups; formulaNames keeps the spelling for messages.
            p.formulas.insert(it.key().toLower(), Formula::parse(it.value()));
            p.formulaNames.insert(it.key().toLower(), it.key());
        } catch (const FormulaError& e) {
            throw Error(
                QStringLiteral("Die Formel \"%1\" für den Bericht \"%2\" ist fehlerhaft (Stelle %3): %4")
                    .arg(it.key(), m_name)
                    .arg(e.position() + 1)
                    .arg(e.message()));
        }
    }
    p.selection = def.selection;
    // A selection in the request replaces the template's; the two are not combined.
    if (pr.selection) {
        try {
            p.selection = Formula::parse(*pr.selection);
        } catch (const FormulaError& e) {
            throw Error(
                QStringLiteral("Die Auswahlformel für den Bericht \"%1\" ist fehlerhaft (Stelle %2): %3")
                    .arg(m_name)
                    .arg(e.position() + 1)
                    .arg(e.message()));
        }
    }
    p.groups = def.groups;
    for (auto it = pr.groups.begin(); it != pr.groups.end(); ++it) {
        if (it.key() < 0) continue;
        // Fills gaps with empty groups: overriding group 2 of a template without groups creates 0,
        // 1 and 2. The check below then rejects the part unless each of them has been given a
        // field.
        while (p.groups.size() <= it.key())
            p.groups.append(Group());
        Group& g = p.groups[it.key()];
        if (it->field) {
            try {
                g.field = Formula::parse(*it->field);
            } catch (const FormulaError& e) {
                throw Error(QStringLiteral("Das Gruppenfeld \"%1\" für den Bericht \"%2\" ist fehlerhaft: %3")
                                .arg(*it->field, m_name, e.message()));
            }
        }
        if (it->condition) g.condition = *it->condition;
        if (it->keepTogether) g.keepTogether = *it->keepTogether;
    }
    for (int i = 0; i < p.groups.size(); ++i)
        if (p.groups[i].field.isEmpty())
            throw Error(
                QStringLiteral("Der Bericht \"%1\" hat für die Gruppe %2 kein Feld.").arg(m_name).arg(i));
    // Slots keep the positions of def.tables; the request addresses tables by the same index.
    p.slotData.resize(def.tables.size());
    for (int i = 0; i < def.tables.size(); ++i) {
        const auto tr = pr.tables.constFind(i);
        loadSlot(p.slotData[i], def.tables[i], tr == pr.tables.constEnd() ? nullptr : &*tr);
        p.slotByAlias.insert(def.tables[i].alias.toLower(), i);
    }
    p.driving = 0;
    // The driving table is the first one named in the selection formula, and slot 0 when none of
    // its aliases is known.
    if (def.driving == QLatin1String("@selection")) {
        for (const QString& a : p.selection.aliases())
            if (p.slotByAlias.contains(a.toLower())) {
                p.driving = p.slotByAlias.value(a.toLower());
                break;
            }
    } else if (!def.driving.isEmpty()) {
        p.driving = p.slotByAlias.value(def.driving.toLower(), 0);
    }
    // Only the main part follows the request's driving table; an index out of range is ignored.
    if (isMain && m_req.drivingTable >= 0 && m_req.drivingTable < p.slotData.size())
        p.driving = m_req.drivingTable;
}

// Starts with one joined row for each row of the driving table and widens them link by link, then
// filters and sorts. The result goes to p.rows only at the end, so an exception leaves the old
// rows in place.
void Records::joinAndSelect(Part& p, RowContext* parent) {
    const int n = int(p.slotData.size());
    QVector<JoinedRow> rows;
    if (n == 0) {
        // Without tables there is still one empty row, so formulas and the detail section can run
        // once.
        rows.append(JoinedRow());
    } else {
        const SlotData& d = p.slotData[p.driving];
        rows.reserve(d.rows.size());
        for (int r = 0; r < d.rows.size(); ++r) {
            JoinedRow j;
            j.idx = QVector<int>(n, -1);
            j.idx[p.driving] = r;
            rows.append(j);
        }
        // Links may be listed in any order, so the passes repeat until one adds nothing. With A
        // driving and the links B->C, A->B, the first pass joins B and the second C. Links are
        // followed only from their from side, and each table is joined at most once; a table that
        // is never reached stays at -1 and reads as null.
        QSet<int> reached{p.driving};
        QVector<bool> used(p.def->links.size(), false);
        for (bool progress = true; progress;) {
            progress = false;
            for (int li = 0; li < p.def->links.size(); ++li) {
                const Link& l = p.def->links[li];
                const int from = p.slotByAlias.value(l.fromAlias.toLower(), -1);
                const int to = p.slotByAlias.value(l.toAlias.toLower(), -1);
                if (used[li] || from < 0 || to < 0 || !reached.contains(from) || reached.contains(to))
                    continue;
                used[li] = true;
                progress = true;
                reached.insert(to);
                const SlotData& fs = p.slotData[from];
                const SlotData& ts = p.slotData[to];
                QVector<int> fromCols, toCols;
                for (int k = 0; k < l.fromFields.size(); ++k) {
                    const int fc = fs.fieldIndex.value(l.fromFields[k].toLower(), -1);
                    const int tc = ts.fieldIndex.value(l.toFields[k].toLower(), -1);
                    if (fc < 0 || tc < 0)
                        throw Error(
                            QStringLiteral("Die Verknüpfung %1.%2 -> %3.%4 des Berichts \"%5\" nennt ein "
                                           "unbekanntes Feld.")
                                .arg(l.fromAlias, l.fromFields[k], l.toAlias, l.toFields[k], m_name));
                    fromCols << fc;
                    toCols << tc;
                }
                auto key = [](const QVector<Value>& rec, const QVector<int>& cols) {
                    QVector<Value> values;
                    values.reserve(cols.size());
                    for (int c : cols)
                        values.append(rec[c]);
                    return keyText(values);
                };
                // Hashing the target once spares a scan of it for every joined row. Row numbers
                // are appended in ascending order, so matches keep the table's order.
                QHash<QString, QVector<int>> index;
                for (int r = 0; r < ts.rows.size(); ++r)
                    if (const std::optional<QString> k = key(ts.rows[r], toCols)) index[*k].append(r);
                QVector<JoinedRow> joined;
                joined.reserve(rows.size());
                for (const JoinedRow& j : rows) {
                    const int fr = j.idx[from];
                    const QVector<int>* matches = nullptr;
                    if (fr >= 0)
                        if (const std::optional<QString> k = key(fs.rows[fr], fromCols)) {
                            const auto it = index.constFind(*k);
                            if (it != index.constEnd()) matches = &*it;
                        }
                    // Left outer join: a row without a partner stays, with -1 for the target. A
                    // row with three partners becomes three rows.
                    if (!matches) {
                        joined.append(j);
                        continue;
                    }
                    for (int m : *matches) {
                        JoinedRow x = j;
                        x.idx[to] = m;
                        joined.append(x);
                    }
                }
                rows = std::move(joined);
            }
        }
    }
    // Selection: only rows for which it is True.
    RowContext ctx(p, parent);
    if (!p.selection.isEmpty()) {
        QVector<JoinedRow> kept;
        kept.reserve(rows.size());
        for (const JoinedRow& j : rows) {
            ctx.row = &j;
            const Value v = eval(p.selection, ctx, QStringLiteral("der Auswahlformel"));
            // A selection yielding, say, a number is reported instead of being read as true or
            // false.
            if (!v.isNull() && v.type() != Value::Bool)
                throw Error(
                    QStringLiteral("Die Auswahlformel des Berichts \"%1\" ergibt keinen Wahrheitswert.")
                        .arg(m_name));
            if (v.toBool()) kept.append(j);
        }
        rows = std::move(kept);
    }
    // Order: the groups' fields, then the sort fields; stable, so the driving table's order stays.
    const int g = int(p.groups.size());
    // Group fields must lead the sort because walkGroups() only joins neighbouring rows; equal
    // values lying apart would become separate groups.
    const int sortCount = g + int(p.def->sort.size());
    if (sortCount > 0 && rows.size() > 1) {
        // The keys are worked out once per row before sorting, so formulas do not run again in
        // each comparison and their errors are raised outside std::stable_sort.
        QVector<QVector<Value>> keys(rows.size());
        for (int r = 0; r < rows.size(); ++r) {
            ctx.row = &rows[r];
            keys[r].reserve(sortCount);
            for (int k = 0; k < g; ++k)
                keys[r].append(eval(p.groups[k].field, ctx, QStringLiteral("dem Feld der Gruppe %1").arg(k)));
            for (int k = 0; k < p.def->sort.size(); ++k)
                keys[r].append(eval(p.def->sort[k].expr, ctx, QStringLiteral("der Sortierung")));
        }
        // Row numbers are sorted rather than rows, so that they keep pointing at the right entry
        // in `keys`.
        QVector<int> order(rows.size());
        for (int i = 0; i < order.size(); ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            for (int k = 0; k < sortCount; ++k) {
                int c = orderValues(keys[a][k], keys[b][k]);
                // The first g keys belong to the groups: with one group, key 1 is sort[0].
                // Negating the result for a descending field also moves nulls to the end.
                const bool desc = k < g ? p.groups[k].descending : p.def->sort[k - g].descending;
                if (desc) c = -c;
                if (c != 0) return c < 0;
            }
            return false;
        });
        QVector<JoinedRow> sorted;
        sorted.reserve(rows.size());
        for (int i : order)
            sorted.append(rows[i]);
        rows = std::move(sorted);
    }
    p.rows = std::move(rows);
}

namespace {

// Splits `rows` into runs of equal values in this level's field and recurses into each run. The
// counter is shared by all levels: an outer group 1 with two inner groups numbers them 2 and 3,
// and the next outer group is 4.
void walkGroups(Part& p, RowContext& ctx, const QVector<int>& rows, int level, int& groupCounter,
                RecordWalk& walk) {
    if (level >= p.groups.size()) {
        for (int r : rows) {
            ctx.row = &p.rows[r];
            // The index into p.rows, not into the group, so the record number runs on across
            // groups.
            ctx.rowIndex = r;
            walk.sections(ctx, p.def->detail);
        }
        return;
    }
    const Group& g = p.groups[level];
    const QString what = QStringLiteral("der Gruppe %1").arg(level);
    int i = 0;
    while (i < rows.size()) {
        ctx.row = &p.rows[rows[i]];
        ctx.rowIndex = rows[i];
        const Value key = eval(g.field, ctx, what);
        QVector<int> members{rows[i]};
        int j = i + 1;
        // Looking ahead moves the cursor; it has to go back to the first member before the header
        // is evaluated.
        for (; j < rows.size(); ++j) {
            ctx.row = &p.rows[rows[j]];
            if (!sameValue(eval(g.field, ctx, what), key)) break;
            members.append(rows[j]);
        }
        const int number = ++groupCounter;
        const QVector<int>* savedScope = ctx.scope;
        // Set before the header, so its aggregates already cover the whole group.
        ctx.scope = &members;
        ctx.groupNumber = number;
        ctx.row = &p.rows[members.first()];
        ctx.rowIndex = members.first();

        const bool breakBefore = isTrue(g.newPageBefore, ctx, what);
        // Without a label formula the group's value serves as the outline text.
        const QString outline = g.label.isEmpty() ? key.toText() : eval(g.label, ctx, what).toText();
        walk.groupBegins(level, outline, breakBefore, g.keepTogether, ctx.rowIndex);
        walk.sections(ctx, g.header);
        walkGroups(p, ctx, members, level + 1, groupCounter, walk);
        // Inner groups left their own group number and row in the context. The footer needs this
        // group's again, now on its last row.
        ctx.scope = &members;
        ctx.groupNumber = number;
        ctx.row = &p.rows[members.last()];
        ctx.rowIndex = members.last();
        walk.sections(ctx, g.footer);
        walk.groupEnds(isTrue(g.newPageAfter, ctx, what), g.keepTogether);
        // `members` ends with this pass of the loop, so the context must not keep pointing at it.
        ctx.scope = savedScope;
        i = j;
    }
}

} // namespace

// Walks one part over the given indices into p.rows. The report header sees the first row, the
// footer the last, and both aggregate over all rows. With no rows both still run: fields are null
// and a count gives 0. The context points at `rows` even after the return, so the caller must keep
// the list alive while it uses the context.
void walkPart(Part& p, RowContext& ctx, const QVector<int>& rows, int& groupCounter, RecordWalk& walk) {
    ctx.scope = &rows;
    ctx.row = rows.isEmpty() ? nullptr : &p.rows[rows.first()];
    ctx.rowIndex = rows.isEmpty() ? -1 : rows.first();
    walk.sections(ctx, p.def->reportHeader);
    walkGroups(p, ctx, rows, 0, groupCounter, walk);
    ctx.scope = &rows;
    // The footer belongs to no group; 0 makes the group number null.
    ctx.groupNumber = 0;
    ctx.row = rows.isEmpty() ? nullptr : &p.rows[rows.last()];
    ctx.rowIndex = rows.isEmpty() ? -1 : rows.last();
    walk.sections(ctx, p.def->reportFooter);
}

} // namespace report
