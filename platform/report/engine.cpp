#include "platform/report/engine.h"

#include "platform/db/table.h"
#include "platform/db/table_files.h"
#include "platform/report/error.h"
#include "platform/sys/program_folder.h"
#include "platform/text/file_names.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QLocale>
#include <QSet>
#include <algorithm>
#include <functional>

namespace report {

namespace {

const QLocale& german() {
    static const QLocale l(QLocale::German, QLocale::Germany);
    return l;
}

// ---- data ----

struct SlotData {
    QString alias;
    QString path;
    QHash<QString, int> fieldIndex; // lower-case name -> column
    QVector<QVector<Value>> rows;
};

struct JoinedRow {
    QVector<int> idx; // per slot, -1: no row (all fields NULL)
};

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

bool sameValue(const Value& a, const Value& b) {
    if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
    try {
        return compareValues(a, b) == 0;
    } catch (const FormulaError&) {
        return false;
    }
}

// Orders NULL first, then by value; values of different types by type.
int orderValues(const Value& a, const Value& b) {
    if (a.isNull() || b.isNull()) return a.isNull() == b.isNull() ? 0 : a.isNull() ? -1 : 1;
    try {
        return compareValues(a, b);
    } catch (const FormulaError&) {
        return int(a.type()) - int(b.type());
    }
}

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

QColor colourOf(const Value& v, const QColor& dflt) {
    if (v.type() == Value::Number) {
        const qint64 n = qint64(v.toNumber());
        if (n < 0) return QColor();
        return QColor(int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF));
    }
    if (v.type() == Value::String) {
        const QColor c(v.string());
        return c.isValid() ? c : dflt;
    }
    return dflt;
}

QString formatValue(const Value& v, const QString& format) {
    if (format.isEmpty()) return v.toText();
    switch (v.type()) {
    case Value::Number: {
        const int dot = format.indexOf(QLatin1Char('.'));
        const int decimals = dot < 0 ? 0 : int(format.size() - dot - 1);
        QString s = german().toString(v.toNumber(), 'f', decimals);
        if (!format.contains(QLatin1Char(','))) s.remove(german().groupSeparator());
        return s;
    }
    case Value::Date:
        return german().toString(v.date(), format);
    case Value::Bool: {
        const QStringList parts = format.split(QLatin1Char(';'));
        return v.toBool() ? parts.value(0) : parts.value(1);
    }
    default:
        return v.toText();
    }
}

double grownHeight(const FontSpec& f, double widthMm, const QString& text) {
    // The painter wraps the text anew at the resolution it draws at, where the font's rounded
    // pixel size makes a line a little wider or narrower: the box takes the most lines of the
    // screen's, the model's, the printers' and the PDF file's wrapping (pixels per mm).
    static const double kAufloesungen[] = {96 / 25.4, 20, 300 / 25.4, 600 / 25.4, 1200 / 25.4};
    double most = 0;
    for (double k : kAufloesungen) {
        QFont font(f.family);
        font.setPixelSize(qMax(1, qRound(f.size * 25.4 / 72.0 * k)));
        font.setBold(f.bold);
        font.setItalic(f.italic);
        const QFontMetricsF fm(font);
        most =
            qMax(most, fm.boundingRect(QRectF(0, 0, widthMm * k, 1e7), Qt::TextWordWrap, text).height() / k);
    }
    return most;
}

// ---- one report part (main report or a subreport) being rendered ----

struct Part {
    const ReportDefinition* def = nullptr;
    QString templateName;
    QVector<SlotData> slotData;
    QHash<QString, int> slotByAlias;  // lower-case alias
    QHash<QString, Formula> formulas; // lower-case name
    QHash<QString, QString> formulaNames;
    Formula selection;
    QVector<Group> groups;
    int driving = 0;
    QVector<JoinedRow> rows; // selected and sorted
    // Subreport links: key text of the link values -> rows.
    QHash<QString, QVector<int>> linkIndex;
    bool linkIndexBuilt = false;
};

class Renderer;

class RowContext : public EvalContext {
public:
    RowContext(Renderer& r, Part& p, RowContext* parent) : m_r(r), m_p(p), m_parent(parent) {}

    Value field(const QString& alias, const QString& field) override;
    Value formula(const QString& name) override;
    Value special(const QString& lowerName) override;
    Value aggregate(const QString& lowerName, const Node& arg) override;

    const JoinedRow* row = nullptr;
    int rowIndex = -1;
    const QVector<int>* scope = nullptr; // row indexes into m_p.rows
    int page = -1, pageCount = -1;
    int groupNumber = 0;
    Part& part() { return m_p; }

private:
    Renderer& m_r;
    Part& m_p;
    RowContext* m_parent;
    QSet<QString> m_active;
};

class Renderer {
public:
    Renderer(const Template& tpl, const Request& req) : m_tpl(tpl), m_req(req) {
        m_name = QFileInfo(tpl.path).fileName();
        if (m_name.isEmpty()) m_name = tpl.path;
    }

    Document run();

    [[noreturn]] void fail(const QString& what, const FormulaError& e) const {
        throw Error(QStringLiteral("Fehler in %1 des Berichts \"%2\": %3").arg(what, m_name, e.message()));
    }

    Value eval(const Formula& f, RowContext& ctx, const QString& what) {
        try {
            return f.evaluate(ctx);
        } catch (const FormulaError& e) {
            fail(what, e);
        }
    }

    bool isTrue(const Formula& f, RowContext& ctx, const QString& what) {
        if (f.isEmpty()) return false;
        return eval(f, ctx, what).toBool();
    }

private:
    void preparePart(Part& p, const ReportDefinition& def, const PartRequest& pr, bool isMain);
    void loadSlot(SlotData& s, const TableSlot& slot, const TableRequest* tr);
    void joinAndSelect(Part& p, RowContext* parent);
    QVector<int> allRows(const Part& p) const;

    // Band production.
    void emitPart(Part& p, RowContext& ctx, const QVector<int>& rows, double xOffset, QVector<Band>& out);
    void emitGroups(Part& p, RowContext& ctx, const QVector<int>& rows, int level, double xOffset,
                    QVector<Band>& out);
    void emitSections(Part& p, RowContext& ctx, const QVector<Section>& sections, const QString& area,
                      double xOffset, QVector<Band>& out);
    void emitSection(Part& p, RowContext& ctx, const Section& s, double xOffset, QVector<Band>& out);
    void addObject(RowContext& ctx, const ReportObject& o, const QString& section, QVector<RenderItem>& items,
                   double& height);
    void addCrossTab(RowContext& ctx, const ReportObject& o, const QString& section,
                     QVector<RenderItem>& items, double& height);
    void emitSubreport(RowContext& ctx, const ReportObject& o, double xOffset, QVector<Band>& out);
    void renderLabels(Part& p, RowContext& ctx);
    QVector<Band> pageBands(Part& p, const QVector<Section>& sections, int page, int count,
                            const QString& area);
    double reserveOf(Part& p, const QVector<Section>& sections);
    QImage image(const QString& file);

    const Template& m_tpl;
    const Request& m_req;
    QString m_name;
    Part m_main;
    QHash<int, std::shared_ptr<Part>> m_subs;
    DocumentBuilder* m_builder = nullptr;
    QHash<QString, QImage> m_images;
    int m_groupCounter = 0;

    friend class RowContext;
};

Value RowContext::field(const QString& alias, const QString& field) {
    const auto it = m_p.slotByAlias.constFind(alias.toLower());
    if (it == m_p.slotByAlias.constEnd())
        throw FormulaError(QStringLiteral("unbekannte Tabelle \"%1\" in {%1.%2}").arg(alias, field));
    const SlotData& s = m_p.slotData[*it];
    const auto f = s.fieldIndex.constFind(field.toLower());
    if (f == s.fieldIndex.constEnd())
        throw FormulaError(QStringLiteral("unbekanntes Feld {%1.%2}").arg(alias, field));
    if (!row) return Value();
    const int r = row->idx.value(*it, -1);
    if (r < 0) return Value();
    return s.rows[r][*f];
}

Value RowContext::formula(const QString& name) {
    const QString key = name.toLower();
    const auto it = m_p.formulas.constFind(key);
    if (it == m_p.formulas.constEnd()) {
        if (m_parent) return m_parent->formula(name);
        throw FormulaError(QStringLiteral("unbekannte Formel {@%1}").arg(name));
    }
    if (m_active.contains(key))
        throw FormulaError(QStringLiteral("die Formel {@%1} verweist auf sich selbst").arg(name));
    m_active.insert(key);
    try {
        const Value v = it->evaluate(*this);
        m_active.remove(key);
        return v;
    } catch (const FormulaError& e) {
        m_active.remove(key);
        if (e.message().startsWith(QLatin1String("Formel {@"))) throw;
        throw FormulaError(
            QStringLiteral("Formel {@%1}: %2").arg(m_p.formulaNames.value(key, name), e.message()));
    }
}

Value RowContext::special(const QString& n) {
    if (n == QLatin1String("pagenumber"))
        return page >= 0 ? Value(double(page + 1)) : (m_parent ? m_parent->special(n) : Value());
    if (n == QLatin1String("totalpagecount"))
        return pageCount >= 0 ? Value(double(pageCount)) : (m_parent ? m_parent->special(n) : Value());
    if (n == QLatin1String("recordnumber")) return rowIndex >= 0 ? Value(double(rowIndex + 1)) : Value();
    if (n == QLatin1String("groupnumber")) return groupNumber > 0 ? Value(double(groupNumber)) : Value();
    return EvalContext::special(n);
}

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

QString resolveFolder(const QString& folder) {
    QString f = text::normalizeSeparators(folder);
    if (f.isEmpty()) return sys::programFolder();
    if (QFileInfo(f).isRelative()) f = text::joinPath(sys::programFolder(), f);
    return f;
}

void Renderer::loadSlot(SlotData& s, const TableSlot& slot, const TableRequest* tr) {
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

void Renderer::preparePart(Part& p, const ReportDefinition& def, const PartRequest& pr, bool isMain) {
    p.def = &def;
    p.templateName = m_name;
    for (auto it = def.formulas.begin(); it != def.formulas.end(); ++it) {
        p.formulas.insert(it.key(), it.value());
        p.formulaNames.insert(it.key(), def.formulaNames.value(it.key()));
    }
    for (auto it = pr.formulas.begin(); it != pr.formulas.end(); ++it) {
        try {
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
    p.slotData.resize(def.tables.size());
    for (int i = 0; i < def.tables.size(); ++i) {
        const auto tr = pr.tables.constFind(i);
        loadSlot(p.slotData[i], def.tables[i], tr == pr.tables.constEnd() ? nullptr : &*tr);
        p.slotByAlias.insert(def.tables[i].alias.toLower(), i);
    }
    p.driving = 0;
    if (def.driving == QLatin1String("@selection")) {
        for (const QString& a : p.selection.aliases())
            if (p.slotByAlias.contains(a.toLower())) {
                p.driving = p.slotByAlias.value(a.toLower());
                break;
            }
    } else if (!def.driving.isEmpty()) {
        p.driving = p.slotByAlias.value(def.driving.toLower(), 0);
    }
    if (isMain && m_req.drivingTable >= 0 && m_req.drivingTable < p.slotData.size())
        p.driving = m_req.drivingTable;
}

void Renderer::joinAndSelect(Part& p, RowContext* parent) {
    const int n = int(p.slotData.size());
    QVector<JoinedRow> rows;
    if (n == 0) {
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
                auto key = [](const QVector<Value>& rec, const QVector<int>& cols, bool& null) {
                    QString k;
                    null = false;
                    for (int c : cols) {
                        if (rec[c].isNull()) null = true;
                        k += keyText(rec[c]) + QChar(0x1F);
                    }
                    return k;
                };
                QHash<QString, QVector<int>> index;
                for (int r = 0; r < ts.rows.size(); ++r) {
                    bool null;
                    const QString k = key(ts.rows[r], toCols, null);
                    if (!null) index[k].append(r);
                }
                QVector<JoinedRow> joined;
                joined.reserve(rows.size());
                for (const JoinedRow& j : rows) {
                    const int fr = j.idx[from];
                    const QVector<int>* matches = nullptr;
                    if (fr >= 0) {
                        bool null;
                        const QString k = key(fs.rows[fr], fromCols, null);
                        if (!null) {
                            const auto it = index.constFind(k);
                            if (it != index.constEnd()) matches = &*it;
                        }
                    }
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
    RowContext ctx(*this, p, parent);
    if (!p.selection.isEmpty()) {
        QVector<JoinedRow> kept;
        kept.reserve(rows.size());
        for (const JoinedRow& j : rows) {
            ctx.row = &j;
            const Value v = eval(p.selection, ctx, QStringLiteral("der Auswahlformel"));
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
    const int sortCount = g + int(p.def->sort.size());
    if (sortCount > 0 && rows.size() > 1) {
        QVector<QVector<Value>> keys(rows.size());
        for (int r = 0; r < rows.size(); ++r) {
            ctx.row = &rows[r];
            keys[r].reserve(sortCount);
            for (int k = 0; k < g; ++k)
                keys[r].append(eval(p.groups[k].field, ctx, QStringLiteral("dem Feld der Gruppe %1").arg(k)));
            for (int k = 0; k < p.def->sort.size(); ++k)
                keys[r].append(eval(p.def->sort[k].expr, ctx, QStringLiteral("der Sortierung")));
        }
        QVector<int> order(rows.size());
        for (int i = 0; i < order.size(); ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            for (int k = 0; k < sortCount; ++k) {
                int c = orderValues(keys[a][k], keys[b][k]);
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

QVector<int> Renderer::allRows(const Part& p) const {
    QVector<int> out(p.rows.size());
    for (int i = 0; i < out.size(); ++i)
        out[i] = i;
    return out;
}

QImage Renderer::image(const QString& file) {
    if (file.isEmpty()) return QImage();
    const auto it = m_images.constFind(file);
    if (it != m_images.constEnd()) return *it;
    QString path = text::normalizeSeparators(file);
    if (QFileInfo(path).isRelative()) {
        const QString besideTemplate = text::lookup(QFileInfo(m_tpl.path).absolutePath(), path);
        path = QFileInfo(besideTemplate).isFile() ? besideTemplate : text::lookup(sys::programFolder(), path);
    }
    QImage img(path);
    m_images.insert(file, img);
    return img;
}

void Renderer::addObject(RowContext& ctx, const ReportObject& o, const QString& section,
                         QVector<RenderItem>& items, double& height) {
    const QString what = QStringLiteral("einem Objekt des Abschnitts \"%1\"").arg(section);
    if (isTrue(o.suppress, ctx, what)) return;
    if (o.kind == ReportObject::CrossTab) {
        addCrossTab(ctx, o, section, items, height);
        return;
    }
    RenderItem i;
    i.section = section;
    i.rect = QRectF(o.x, o.y, o.w, o.h);
    switch (o.kind) {
    case ReportObject::Text:
    case ReportObject::Field: {
        i.kind = RenderItem::Text;
        i.text = o.kind == ReportObject::Text ? o.text : formatValue(eval(o.expr, ctx, what), o.format);
        i.font = o.font;
        if (!o.boldFormula.isEmpty()) i.font.bold = isTrue(o.boldFormula, ctx, what);
        if (!o.italicFormula.isEmpty()) i.font.italic = isTrue(o.italicFormula, ctx, what);
        if (!o.fontSizeFormula.isEmpty()) {
            const Value v = eval(o.fontSizeFormula, ctx, what);
            if (v.type() == Value::Number && v.toNumber() > 0) i.font.size = v.toNumber();
        }
        i.align = o.align | Qt::AlignTop;
        i.color = o.colorFormula.isEmpty() ? o.color : colourOf(eval(o.colorFormula, ctx, what), o.color);
        if (!i.color.isValid()) i.color = o.color;
        i.fill = o.backgroundFormula.isEmpty() ? o.background
                                               : colourOf(eval(o.backgroundFormula, ctx, what), o.background);
        i.lineWidth = o.border;
        i.wrap = o.canGrow;
        if (o.canGrow && !i.text.isEmpty()) {
            const double h = grownHeight(i.font, o.w, i.text);
            if (h > o.h) i.rect.setHeight(h);
        }
        break;
    }
    case ReportObject::Line:
        i.kind = RenderItem::Line;
        i.rect = QRectF(QPointF(o.x, o.y), QPointF(o.x + o.w, o.y + o.h));
        i.lineWidth = o.border;
        i.color = o.colorFormula.isEmpty() ? o.borderColor
                                           : colourOf(eval(o.colorFormula, ctx, what), o.borderColor);
        break;
    case ReportObject::Box:
        i.kind = RenderItem::Box;
        i.lineWidth = o.border;
        i.color = o.borderColor;
        i.fill = o.backgroundFormula.isEmpty() ? o.background
                                               : colourOf(eval(o.backgroundFormula, ctx, what), o.background);
        break;
    case ReportObject::Picture: {
        i.kind = RenderItem::Picture;
        const QString file = o.expr.isEmpty() ? o.text : eval(o.expr, ctx, what).toText();
        i.image = image(file);
        if (i.image.isNull()) return;
        break;
    }
    default:
        return;
    }
    if (o.canGrow && i.kind == RenderItem::Text) height = qMax(height, i.rect.bottom());
    items.append(i);
}

void Renderer::addCrossTab(RowContext& ctx, const ReportObject& o, const QString& section,
                           QVector<RenderItem>& items, double& height) {
    const QString what = QStringLiteral("der Kreuztabelle des Abschnitts \"%1\"").arg(section);
    Part& p = ctx.part();
    struct Header {
        Value key;
        QString label;
        Value sort;
    };
    // Cells from the rows of the scope; a later row fills a cell again.
    QHash<QString, QString> cells;
    QVector<Value> rowKeys, colKeys;
    QSet<QString> seenRows, seenCols;
    const QVector<int> scope = ctx.scope ? *ctx.scope : allRows(p);
    {
        RowContext c(*this, p, nullptr);
        c.scope = ctx.scope;
        for (int r : scope) {
            c.row = &p.rows[r];
            c.rowIndex = r;
            const Value rk = eval(o.rowField, c, what);
            const Value ck = eval(o.columnField, c, what);
            if (rk.isNull() || ck.isNull()) continue;
            cells.insert(keyText(rk) + QChar(0x1F) + keyText(ck), eval(o.cell, c, what).toText());
            if (!seenRows.contains(keyText(rk))) {
                seenRows.insert(keyText(rk));
                rowKeys.append(rk);
            }
            if (!seenCols.contains(keyText(ck))) {
                seenCols.insert(keyText(ck));
                colKeys.append(ck);
            }
        }
    }
    auto headers = [&](const CrossTabHeaders& h, const QVector<Value>& found) {
        QVector<Header> out;
        if (h.table.isEmpty()) {
            for (const Value& k : found)
                out.append({k, k.toText(), k});
        } else {
            const int slot = p.slotByAlias.value(h.table.toLower(), -1);
            if (slot < 0)
                throw Error(QStringLiteral(
                                "Die Kreuztabelle des Berichts \"%1\" nennt die unbekannte Tabelle \"%2\".")
                                .arg(m_name, h.table));
            RowContext c(*this, p, nullptr);
            JoinedRow j;
            j.idx = QVector<int>(p.slotData.size(), -1);
            QSet<QString> seen;
            for (int r = 0; r < p.slotData[slot].rows.size(); ++r) {
                j.idx[slot] = r;
                c.row = &j;
                if (!h.filter.isEmpty() && !isTrue(h.filter, c, what)) continue;
                const Value k = eval(h.key, c, what);
                if (k.isNull() || seen.contains(keyText(k))) continue;
                seen.insert(keyText(k));
                const QString label = h.label.isEmpty() ? k.toText() : eval(h.label, c, what).toText();
                out.append({k, label, h.sort.isEmpty() ? k : eval(h.sort, c, what)});
            }
        }
        std::stable_sort(out.begin(), out.end(),
                         [](const Header& a, const Header& b) { return orderValues(a.sort, b.sort) < 0; });
        return out;
    };
    const QVector<Header> rowsH = headers(o.rowHeaders, rowKeys);
    const QVector<Header> colsH = headers(o.columnHeaders, colKeys);

    auto cellItem = [&](double x, double y, double w, double h, const QString& text, Qt::Alignment align,
                        const QColor& fill) {
        RenderItem i;
        i.kind = RenderItem::Text;
        i.section = section;
        i.rect = QRectF(x, y, w, h);
        i.text = text;
        i.font = o.font;
        i.align = align | Qt::AlignVCenter;
        i.color = o.color;
        i.fill = fill;
        i.lineWidth = o.border;
        i.color = o.color;
        items.append(i);
    };
    cellItem(o.x, o.y, o.headerWidth, o.headerHeight, o.cornerText, Qt::AlignLeft, o.background);
    for (int c = 0; c < colsH.size(); ++c)
        cellItem(o.x + o.headerWidth + c * o.cellWidth, o.y, o.cellWidth, o.headerHeight, colsH[c].label,
                 Qt::AlignHCenter, o.background);
    for (int r = 0; r < rowsH.size(); ++r) {
        const double y = o.y + o.headerHeight + r * o.cellHeight;
        cellItem(o.x, y, o.headerWidth, o.cellHeight, rowsH[r].label, Qt::AlignLeft, o.background);
        for (int c = 0; c < colsH.size(); ++c) {
            const QString key = keyText(rowsH[r].key) + QChar(0x1F) + keyText(colsH[c].key);
            const bool diagonal = o.diagonal.isValid() && sameValue(rowsH[r].key, colsH[c].key);
            cellItem(o.x + o.headerWidth + c * o.cellWidth, y, o.cellWidth, o.cellHeight, cells.value(key),
                     o.align, diagonal ? o.diagonal : QColor());
        }
    }
    height = qMax(height, o.y + o.headerHeight + rowsH.size() * o.cellHeight);
}

void Renderer::emitSubreport(RowContext& ctx, const ReportObject& o, double xOffset, QVector<Band>& out) {
    auto& sub = m_subs[o.subreport];
    if (!sub) {
        sub = std::make_shared<Part>();
        const ReportDefinition& def = *m_tpl.main.subreports[o.subreport];
        preparePart(*sub, def, m_req.subreports.value(o.subreport + 1), false);
        joinAndSelect(*sub, &ctx);
    }
    Part& p = *sub;
    QVector<int> rows;
    if (o.subLinks.isEmpty()) {
        rows = allRows(p);
    } else {
        if (!p.linkIndexBuilt) {
            RowContext c(*this, p, &ctx);
            for (int r = 0; r < p.rows.size(); ++r) {
                c.row = &p.rows[r];
                QString k;
                bool null = false;
                for (const SubreportLink& l : o.subLinks) {
                    const Value v = eval(l.sub, c, QStringLiteral("der Verknüpfung eines Unterberichts"));
                    null = null || v.isNull();
                    k += keyText(v) + QChar(0x1F);
                }
                if (!null) p.linkIndex[k].append(r);
            }
            p.linkIndexBuilt = true;
        }
        QString k;
        bool null = false;
        for (const SubreportLink& l : o.subLinks) {
            const Value v = eval(l.main, ctx, QStringLiteral("der Verknüpfung eines Unterberichts"));
            null = null || v.isNull();
            k += keyText(v) + QChar(0x1F);
        }
        if (!null) rows = p.linkIndex.value(k);
    }
    RowContext c(*this, p, &ctx);
    emitPart(p, c, rows, xOffset + o.x, out);
}

void Renderer::emitSection(Part&, RowContext& ctx, const Section& s, double xOffset, QVector<Band>& out) {
    const QString what = QStringLiteral("dem Abschnitt \"%1\"").arg(s.name);
    if (isTrue(s.suppress, ctx, what)) return;
    const bool before = isTrue(s.newPageBefore, ctx, what);
    const bool after = isTrue(s.newPageAfter, ctx, what);
    QVector<const ReportObject*> subs;
    Band band;
    band.section = s.name;
    band.rowTag = ctx.rowIndex;
    band.breakBefore = before;
    double height = s.height;
    // A text that wraps onto more lines pushes what lies below its first line down by as much.
    struct Wuchs {
        int item;
        double top, bottom, delta;
    };
    QVector<Wuchs> wachsen;
    for (const ReportObject& o : s.objects) {
        if (o.kind == ReportObject::Subreport) {
            if (!isTrue(o.suppress, ctx, what)) subs.append(&o);
            continue;
        }
        const int vorher = int(band.items.size());
        addObject(ctx, o, s.name, band.items, height);
        if (!o.canGrow || band.items.size() != vorher + 1 || band.items.last().kind != RenderItem::Text)
            continue;
        const RenderItem& i = band.items.last();
        const double zeile = qMin(o.h, grownHeight(i.font, o.w, QStringLiteral("X")));
        if (i.rect.height() > o.h + 1e-6)
            wachsen.append({vorher, i.rect.top(), i.rect.top() + zeile, i.rect.height() - zeile});
    }
    if (!wachsen.isEmpty()) {
        std::function<double(double, int)> schub = [&](double top, int selbst) {
            double most = 0;
            for (const Wuchs& w : wachsen)
                if (w.item != selbst && w.bottom <= top + 1e-6)
                    most = qMax(most, schub(w.top, w.item) + w.delta);
            return most;
        };
        QVector<double> tops;
        for (const RenderItem& i : band.items)
            tops.append(i.rect.top());
        for (int k = 0; k < band.items.size(); ++k) {
            RenderItem& i = band.items[k];
            const double d = schub(tops[k], k);
            i.rect.translate(0, d);
            if (i.wrap || d > 0) height = qMax(height, i.rect.bottom());
        }
    }
    auto shift = [xOffset](Band& b) {
        for (RenderItem& i : b.items)
            i.rect.translate(xOffset, 0);
    };
    if (subs.isEmpty()) {
        band.height = height;
        shift(band);
        band.breakAfter = after;
        out.append(band);
        return;
    }
    std::stable_sort(subs.begin(), subs.end(),
                     [](const ReportObject* a, const ReportObject* b) { return a->y < b->y; });
    band.height = subs.first()->y;
    shift(band);
    if (s.keepTogether) {
        Band start;
        start.keepStart = true;
        out.append(start);
    }
    out.append(band);
    for (int k = 0; k < subs.size(); ++k) {
        emitSubreport(ctx, *subs[k], xOffset, out);
        const double end = subs[k]->y + subs[k]->h;
        const double next = k + 1 < subs.size() ? subs[k + 1]->y : height;
        Band gap;
        gap.section = s.name;
        gap.rowTag = ctx.rowIndex;
        gap.height = qMax(0.0, next - end);
        out.append(gap);
    }
    out.last().breakAfter = after;
    if (s.keepTogether) {
        Band stop;
        stop.keepEnd = true;
        out.append(stop);
    }
}

void Renderer::emitSections(Part& p, RowContext& ctx, const QVector<Section>& sections, const QString&,
                            double xOffset, QVector<Band>& out) {
    for (const Section& s : sections)
        emitSection(p, ctx, s, xOffset, out);
}

void Renderer::emitGroups(Part& p, RowContext& ctx, const QVector<int>& rows, int level, double xOffset,
                          QVector<Band>& out) {
    if (level >= p.groups.size()) {
        for (int r : rows) {
            ctx.row = &p.rows[r];
            ctx.rowIndex = r;
            emitSections(p, ctx, p.def->detail, QStringLiteral("detail"), xOffset, out);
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
        for (; j < rows.size(); ++j) {
            ctx.row = &p.rows[rows[j]];
            if (!sameValue(eval(g.field, ctx, what), key)) break;
            members.append(rows[j]);
        }
        const int number = ++m_groupCounter;
        const QVector<int>* savedScope = ctx.scope;
        ctx.scope = &members;
        ctx.groupNumber = number;
        ctx.row = &p.rows[members.first()];
        ctx.rowIndex = members.first();

        QVector<Band> bands;
        Band marker;
        marker.breakBefore = isTrue(g.newPageBefore, ctx, what);
        marker.outline = g.label.isEmpty() ? formatValue(key, QString()) : eval(g.label, ctx, what).toText();
        marker.outlineLevel = level;
        marker.rowTag = ctx.rowIndex;
        bands.append(marker);
        emitSections(p, ctx, g.header, QString(), xOffset, bands);
        emitGroups(p, ctx, members, level + 1, xOffset, bands);
        ctx.scope = &members;
        ctx.groupNumber = number;
        ctx.row = &p.rows[members.last()];
        ctx.rowIndex = members.last();
        emitSections(p, ctx, g.footer, QString(), xOffset, bands);
        Band end;
        end.breakAfter = isTrue(g.newPageAfter, ctx, what);
        bands.append(end);
        ctx.scope = savedScope;

        if (g.keepTogether) {
            Band start, stop;
            start.keepStart = true;
            stop.keepEnd = true;
            out.append(start);
            out += bands;
            out.append(stop);
        } else {
            out += bands;
        }
        i = j;
    }
}

void Renderer::emitPart(Part& p, RowContext& ctx, const QVector<int>& rows, double xOffset,
                        QVector<Band>& out) {
    ctx.scope = &rows;
    ctx.row = rows.isEmpty() ? nullptr : &p.rows[rows.first()];
    ctx.rowIndex = rows.isEmpty() ? -1 : rows.first();
    emitSections(p, ctx, p.def->reportHeader, QString(), xOffset, out);
    emitGroups(p, ctx, rows, 0, xOffset, out);
    ctx.scope = &rows;
    ctx.groupNumber = 0;
    ctx.row = rows.isEmpty() ? nullptr : &p.rows[rows.last()];
    ctx.rowIndex = rows.isEmpty() ? -1 : rows.last();
    emitSections(p, ctx, p.def->reportFooter, QString(), xOffset, out);
}

double Renderer::reserveOf(Part& p, const QVector<Section>& sections) {
    RowContext ctx(*this, p, nullptr);
    const QVector<int> all = allRows(p);
    ctx.scope = &all;
    ctx.row = p.rows.isEmpty() ? nullptr : &p.rows.first();
    ctx.rowIndex = p.rows.isEmpty() ? -1 : 0;
    ctx.page = 0;
    ctx.pageCount = 1;
    double h = 0;
    for (const Section& s : sections)
        if (!isTrue(s.suppress, ctx, QStringLiteral("dem Abschnitt \"%1\"").arg(s.name))) h += s.height;
    return h;
}

QVector<Band> Renderer::pageBands(Part& p, const QVector<Section>& sections, int page, int count,
                                  const QString&) {
    RowContext ctx(*this, p, nullptr);
    const QVector<int> all = allRows(p);
    ctx.scope = &all;
    const int tag = m_builder ? m_builder->pageTag(page) : -1;
    ctx.row = tag >= 0 && tag < p.rows.size() ? &p.rows[tag] : (p.rows.isEmpty() ? nullptr : &p.rows.first());
    ctx.rowIndex = tag >= 0 ? tag : (p.rows.isEmpty() ? -1 : 0);
    ctx.page = page;
    ctx.pageCount = count;
    QVector<Band> out;
    for (const Section& s : sections) {
        const QString what = QStringLiteral("dem Abschnitt \"%1\"").arg(s.name);
        if (isTrue(s.suppress, ctx, what)) continue;
        Band b;
        b.section = s.name;
        double h = s.height;
        for (const ReportObject& o : s.objects)
            if (o.kind != ReportObject::Subreport) addObject(ctx, o, s.name, b.items, h);
        b.height = s.height; // the reserve was computed from the sections' heights
        out.append(b);
    }
    return out;
}

void Renderer::renderLabels(Part& p, RowContext& ctx) {
    const LabelGrid& g = p.def->labels;
    const int perPage = g.columns * g.rows;
    int cell = 0;
    const QVector<int> all = allRows(p);
    for (int r : all) {
        ctx.scope = &all;
        ctx.row = &p.rows[r];
        ctx.rowIndex = r;
        QVector<Band> bands;
        emitSections(p, ctx, p.def->detail, QStringLiteral("detail"), 0, bands);
        Band label;
        label.rowTag = r;
        double y = 0;
        for (const Band& b : bands) {
            for (RenderItem i : b.items) {
                i.rect.translate(0, y);
                label.items.append(i);
            }
            y += b.height;
        }
        if (bands.isEmpty()) continue; // every section suppressed: the label stays free for the next row
        if (cell == perPage) {
            m_builder->forcePage();
            cell = 0;
        }
        const int col = g.acrossFirst ? cell % g.columns : cell / g.rows;
        const int row = g.acrossFirst ? cell / g.columns : cell % g.rows;
        m_builder->placeAt(label, m_tpl.page.left + g.left + col * (g.width + g.gapX),
                           m_tpl.page.top + g.top + row * (g.height + g.gapY));
        ++cell;
    }
}

void checkIndexes(const ReportDefinition& def, const PartRequest& pr, const QString& name,
                  const QString& part) {
    for (auto it = pr.tables.begin(); it != pr.tables.end(); ++it)
        if (it.key() < 0 || it.key() >= def.tables.size())
            throw Error(QStringLiteral("Der Bericht \"%1\" hat %2 keine Tabelle mit dem Index %3.")
                            .arg(name, part)
                            .arg(it.key()));
}

Document Renderer::run() {
    checkIndexes(m_tpl.main, m_req.main, m_name, QStringLiteral("im Hauptbericht"));
    for (auto it = m_req.subreports.begin(); it != m_req.subreports.end(); ++it) {
        if (it.key() < 1 || it.key() > m_tpl.main.subreports.size())
            throw Error(
                QStringLiteral("Der Bericht \"%1\" hat keinen Unterbericht %2.").arg(m_name).arg(it.key()));
        checkIndexes(*m_tpl.main.subreports[it.key() - 1], *it, m_name,
                     QStringLiteral("im Unterbericht %1").arg(it.key()));
    }
    preparePart(m_main, m_tpl.main, m_req.main, true);
    joinAndSelect(m_main, nullptr);
    DocumentBuilder builder(m_tpl.page);
    m_builder = &builder;
    RowContext ctx(*this, m_main, nullptr);
    if (m_main.def->hasLabels) {
        renderLabels(m_main, ctx);
    } else {
        if (!m_main.def->pageHeader.isEmpty())
            builder.setPageHeader(reserveOf(m_main, m_main.def->pageHeader), [this](int page, int count) {
                return pageBands(m_main, m_main.def->pageHeader, page, count, QString());
            });
        if (!m_main.def->pageFooter.isEmpty())
            builder.setPageFooter(reserveOf(m_main, m_main.def->pageFooter), [this](int page, int count) {
                return pageBands(m_main, m_main.def->pageFooter, page, count, QString());
            });
        QVector<Band> bands;
        emitPart(m_main, ctx, allRows(m_main), 0, bands);
        builder.addBands(bands);
    }
    const QString title =
        m_req.windowTitle.isEmpty() ? QFileInfo(m_tpl.path).completeBaseName() : m_req.windowTitle;
    Document doc = builder.finish(title);
    m_builder = nullptr;
    return doc;
}

} // namespace

Document render(const Template& tpl, const Request& request) {
    Renderer r(tpl, request);
    return r.run();
}

Document render(const Request& request) {
    const Template tpl = loadTemplate(request.reportName);
    return render(tpl, request);
}

} // namespace report
