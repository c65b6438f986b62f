/*
 * Turns the JSON text of a report template into a Template of plain structs with parsed formulas,
 * rejecting input it cannot use with a German message that names the file. loadTemplate() finds
 * and reads the file, parseTemplate() checks that the JSON is an object, and a Loader walks it.
 * Within the Loader, definition() fills one report and hands bands to sections(), which hands
 * their contents to object(). Inner problems travel up as Fault, gaining their location on the
 * way, and leave as report::Error. The order inside definition() matters, because later steps look
 * up the tables and subreports stored by earlier ones.
 */
#include "platform/report/template.h"

#include "platform/report/error.h"
#include "platform/text/file_names.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace report {

namespace {

// Thrown inside the loader; the outer function adds the file name.
struct Fault {
    QString text;
};

// One Loader serves one template, so its font does not carry over to the next file. The methods
// pass a location text downwards and extend it, so that a fault deep in the tree is reported as,
// for example, groups[0].header[1].objects[2].expr.
class Loader {
public:
    // The main report has no object of its own: its keys sit beside "page" at the top level, which
    // is why root itself goes to definition().
    Template load(const QJsonObject& root) {
        Template t;
        t.page = page(root.value(QLatin1String("page")).toObject());
        definition(root, t.main, true);
        return t;
    }

private:
    // The noreturn mark lets formula() end in a catch block without a return value. With an empty
    // location the message stands alone, without a leading colon.
    [[noreturn]] static void fail(const QString& where, const QString& what) {
        throw Fault{where.isEmpty() ? what : where + QStringLiteral(": ") + what};
    }

    // A missing or null value gives an empty Formula and no fault, so optional properties need no
    // check; callers that require one test isEmpty() afterwards and raise their own message.
    static Formula formula(const QJsonValue& v, const QString& where) {
        if (v.isUndefined() || v.isNull()) return Formula();
        QString text;
        // Templates may write constants as plain JSON: true becomes the formula text True and 1.5
        // becomes 1.5. Both then go through the same parser as a written formula. Arrays and
        // objects are refused.
        if (v.isBool())
            text = v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        else if (v.isDouble())
            text = QString::number(v.toDouble());
        else if (v.isString())
            text = v.toString();
        else
            fail(where, QStringLiteral("Formel erwartet"));
        // A FormulaError must be turned into a Fault here, since parseTemplate() catches only
        // Fault; otherwise it would reach the caller without file name or location. The position
        // is shown counting from 1, so a fault at position 0 reads as "Stelle 1".
        try {
            return Formula::parse(text);
        } catch (const FormulaError& e) {
            fail(where, QStringLiteral("Fehler in der Formel \"%1\" an Stelle %2: %3")
                            .arg(text)
                            .arg(e.position() + 1)
                            .arg(e.message()));
        }
    }

    // Only a missing or null value takes the default; a colour that is present but not recognised
    // by QColor is a fault. With no default given, the result is an invalid QColor, which stands
    // for no fill.
    static QColor colour(const QJsonValue& v, const QString& where, const QColor& dflt = QColor()) {
        if (v.isUndefined() || v.isNull()) return dflt;
        const QColor c(v.toString());
        if (!c.isValid()) fail(where, QStringLiteral("ungültige Farbe \"%1\"").arg(v.toString()));
        return c;
    }

    // Lenient on purpose of the default: a missing key and a value that is not a JSON number, such
    // as "12" in quotes, both give dflt without a fault.
    static double number(const QJsonObject& o, const char* key, double dflt) {
        const QJsonValue v = o.value(QLatin1String(key));
        return v.isDouble() ? v.toDouble() : dflt;
    }

    // Starts from the PageSetup defaults, so a template without "page" gets A4 portrait with
    // margins of 15 mm. An unknown paper name is a fault, while an orientation other than
    // "landscape" counts as portrait.
    static PageSetup page(const QJsonObject& o) {
        PageSetup p;
        const QJsonValue size = o.value(QLatin1String("size"));
        if (size.isString()) {
            const QString s = size.toString().toUpper();
            if (s == QLatin1String("A4"))
                p.size = QSizeF(210, 297);
            else if (s == QLatin1String("A5"))
                p.size = QSizeF(148, 210);
            else if (s == QLatin1String("A3"))
                p.size = QSizeF(297, 420);
            else if (s == QLatin1String("LETTER"))
                p.size = QSizeF(215.9, 279.4);
            else
                fail(QStringLiteral("page"),
                     QStringLiteral("unbekannte Papiergröße \"%1\"").arg(size.toString()));
        } else if (size.isObject()) {
            // A custom size is given in millimetres, and a side left out takes the A4 value. It is
            // stored before any turning: 100 by 150 with landscape becomes 150 by 100 in
            // effectiveSize(), so the template must give the portrait measures.
            p.size = QSizeF(number(size.toObject(), "width", 210), number(size.toObject(), "height", 297));
        }
        const QString orientation = o.value(QLatin1String("orientation")).toString();
        p.landscape = orientation.compare(QLatin1String("landscape"), Qt::CaseInsensitive) == 0;
        const QJsonObject m = o.value(QLatin1String("margins")).toObject();
        p.left = number(m, "left", p.left);
        p.top = number(m, "top", p.top);
        p.right = number(m, "right", p.right);
        p.bottom = number(m, "bottom", p.bottom);
        return p;
    }

    // The base font comes in by value and only the keys present replace its properties, so an
    // object that sets just "bold" keeps the family and size of the base.
    static FontSpec font(const QJsonObject& o, FontSpec f) {
        if (o.contains(QLatin1String("family"))) f.family = o.value(QLatin1String("family")).toString();
        f.size = number(o, "size", f.size);
        f.bold = o.value(QLatin1String("bold")).toBool(f.bold);
        f.italic = o.value(QLatin1String("italic")).toBool(f.italic);
        f.underline = o.value(QLatin1String("underline")).toBool(f.underline);
        return f;
    }

    // Splits a reference with or without braces: "{Vereine.PStrasse}" gives the alias Vereine and
    // the field PStrasse. The first dot separates, so further dots belong to the field name.
    static void fieldRef(const QString& ref, QString& alias, QString& field, const QString& where) {
        QString s = ref.trimmed();
        if (s.startsWith(QLatin1Char('{')) && s.endsWith(QLatin1Char('}')))
            s = s.mid(1, s.size() - 2).trimmed();
        const int dot = s.indexOf(QLatin1Char('.'));
        // A dot index of -1 means no dot and 0 means no table name; a dot in last place means no
        // field name.
        if (dot <= 0 || dot == s.size() - 1)
            fail(where, QStringLiteral("\"%1\" ist kein Feld der Form Tabelle.Feld").arg(ref));
        alias = s.left(dot).trimmed();
        field = s.mid(dot + 1).trimmed();
    }

    // Lets a link with one field be written as a plain string. A missing key also gives a list of
    // one entry, which passes the size check in definition() and is then refused by fieldRef().
    static QStringList stringList(const QJsonValue& v) {
        if (v.isArray()) {
            QStringList out;
            for (const QJsonValue& x : v.toArray())
                out << x.toString();
            return out;
        }
        return {v.toString()};
    }

    // A band may be an array of sections or a single section object; other values, including a
    // missing key, give no sections. The def argument must already hold its subreports, because
    // object() resolves subreport names against it.
    QVector<Section> sections(const QJsonValue& v, const QString& where, const ReportDefinition& def) {
        QVector<Section> out;
        const QJsonArray a = v.isArray() ? v.toArray() : (v.isObject() ? QJsonArray{v} : QJsonArray{});
        for (int i = 0; i < a.size(); ++i) {
            const QJsonObject o = a[i].toObject();
            const QString w = QStringLiteral("%1[%2]").arg(where).arg(i);
            Section s;
            // A section without a name is called after its location, for example "detail[0]".
            s.name = o.value(QLatin1String("name")).toString(w);
            s.height = number(o, "height", 5);
            s.suppress = formula(o.value(QLatin1String("suppress")), w + QStringLiteral(".suppress"));
            s.newPageBefore =
                formula(o.value(QLatin1String("newPageBefore")), w + QStringLiteral(".newPageBefore"));
            s.newPageAfter =
                formula(o.value(QLatin1String("newPageAfter")), w + QStringLiteral(".newPageAfter"));
            s.keepTogether = o.value(QLatin1String("keepTogether")).toBool(false);
            s.keepWithPrevious = o.value(QLatin1String("keepWithPrevious")).toBool(false);
            const QJsonArray objs = o.value(QLatin1String("objects")).toArray();
            for (int k = 0; k < objs.size(); ++k)
                s.objects.append(
                    object(objs[k].toObject(), QStringLiteral("%1.objects[%2]").arg(w).arg(k), def));
            out.append(s);
        }
        return out;
    }

    CrossTabHeaders headers(const QJsonObject& o, const QString& where) {
        CrossTabHeaders h;
        h.table = o.value(QLatin1String("table")).toString();
        h.key = formula(o.value(QLatin1String("key")), where + QStringLiteral(".key"));
        h.label = formula(o.value(QLatin1String("label")), where + QStringLiteral(".label"));
        h.filter = formula(o.value(QLatin1String("filter")), where + QStringLiteral(".filter"));
        h.sort = formula(o.value(QLatin1String("sort")), where + QStringLiteral(".sort"));
        // The key is required only when a table supplies the headers. Without a table the headers
        // come from the keys in the data, so an absent "rowHeaders" or "columnHeaders" object is
        // accepted.
        if (!h.table.isEmpty() && h.key.isEmpty()) fail(where, QStringLiteral("\"key\" fehlt"));
        return h;
    }

    // Reads the properties common to the kinds first, then those of the one kind in the switch.
    // Defaults that depend on the kind, such as height and border, need r.kind to be set before
    // them.
    ReportObject object(const QJsonObject& o, const QString& where, const ReportDefinition& def) {
        ReportObject r;
        // "formula" is a second spelling of "field"; both give the same kind and need an "expr".
        static const QMap<QString, ReportObject::Kind> kinds{
            {QStringLiteral("text"), ReportObject::Text},
            {QStringLiteral("field"), ReportObject::Field},
            {QStringLiteral("formula"), ReportObject::Field},
            {QStringLiteral("line"), ReportObject::Line},
            {QStringLiteral("box"), ReportObject::Box},
            {QStringLiteral("picture"), ReportObject::Picture},
            {QStringLiteral("crosstab"), ReportObject::CrossTab},
            {QStringLiteral("subreport"), ReportObject::Subreport},
        };
        const QString type = o.value(QLatin1String("type")).toString().toLower();
        if (!kinds.contains(type)) fail(where, QStringLiteral("unbekannte Objektart \"%1\"").arg(type));
        r.kind = kinds.value(type);
        r.x = number(o, "x", 0);
        r.y = number(o, "y", 0);
        r.w = number(o, "w", 30);
        // A line without "h" gets height 0 and is therefore horizontal; other objects default to
        // 4.5 mm.
        r.h = number(o, "h", r.kind == ReportObject::Line ? 0 : 4.5);
        r.text = o.value(QLatin1String("text")).toString();
        r.format = o.value(QLatin1String("format")).toString();
        r.font = font(o.value(QLatin1String("font")).toObject(), m_defaultFont);
        const QString align = o.value(QLatin1String("align")).toString().toLower();
        r.align = align == QLatin1String("right")    ? Qt::AlignRight
                  : align == QLatin1String("center") ? Qt::AlignHCenter
                                                     : Qt::AlignLeft;
        r.color = colour(o.value(QLatin1String("color")), where, Qt::black);
        r.background = colour(o.value(QLatin1String("background")), where);
        r.borderColor = colour(o.value(QLatin1String("borderColor")), where, Qt::black);
        r.border = number(o, "border", r.kind == ReportObject::Line || r.kind == ReportObject::Box ? 0.2 : 0);
        r.canGrow = o.value(QLatin1String("canGrow")).toBool(false);
        r.suppress = formula(o.value(QLatin1String("suppress")), where + QStringLiteral(".suppress"));
        r.colorFormula =
            formula(o.value(QLatin1String("colorFormula")), where + QStringLiteral(".colorFormula"));
        r.backgroundFormula = formula(o.value(QLatin1String("backgroundFormula")),
                                      where + QStringLiteral(".backgroundFormula"));
        r.boldFormula =
            formula(o.value(QLatin1String("boldFormula")), where + QStringLiteral(".boldFormula"));
        r.italicFormula =
            formula(o.value(QLatin1String("italicFormula")), where + QStringLiteral(".italicFormula"));
        r.fontSizeFormula =
            formula(o.value(QLatin1String("fontSizeFormula")), where + QStringLiteral(".fontSizeFormula"));
        switch (r.kind) {
        case ReportObject::Field:
            r.expr = formula(o.value(QLatin1String("expr")), where + QStringLiteral(".expr"));
            if (r.expr.isEmpty()) fail(where, QStringLiteral("\"expr\" fehlt"));
            break;
        case ReportObject::Picture:
            r.expr = formula(o.value(QLatin1String("expr")), where + QStringLiteral(".expr"));
            // For a picture, text holds the file name and replaces what was read from "text"
            // above. The name can instead come from the formula in expr; neither is demanded here.
            r.text = o.value(QLatin1String("file")).toString();
            break;
        case ReportObject::CrossTab:
            r.rowField = formula(o.value(QLatin1String("rowField")), where + QStringLiteral(".rowField"));
            r.columnField =
                formula(o.value(QLatin1String("columnField")), where + QStringLiteral(".columnField"));
            r.cell = formula(o.value(QLatin1String("cell")), where + QStringLiteral(".cell"));
            if (r.rowField.isEmpty() || r.columnField.isEmpty() || r.cell.isEmpty())
                fail(where,
                     QStringLiteral("eine Kreuztabelle braucht \"rowField\", \"columnField\" und \"cell\""));
            r.rowHeaders = headers(o.value(QLatin1String("rowHeaders")).toObject(),
                                   where + QStringLiteral(".rowHeaders"));
            r.columnHeaders = headers(o.value(QLatin1String("columnHeaders")).toObject(),
                                      where + QStringLiteral(".columnHeaders"));
            r.headerWidth = number(o, "headerWidth", r.headerWidth);
            r.cellWidth = number(o, "cellWidth", r.cellWidth);
            r.cellHeight = number(o, "cellHeight", r.cellHeight);
            // The header height defaults to the cell height just read, not to the struct's
            // default: "cellHeight" 7 without "headerHeight" gives 7 for both. Reading the two in
            // the other order would break this.
            r.headerHeight = number(o, "headerHeight", r.cellHeight);
            r.diagonal = colour(o.value(QLatin1String("diagonal")), where);
            r.cornerText = o.value(QLatin1String("corner")).toString();
            // A cross-tab keeps its grid lines: a border that is left out or given as 0 becomes
            // 0.2 mm.
            if (r.border == 0) r.border = 0.2;
            break;
        case ReportObject::Subreport: {
            const QString name = o.value(QLatin1String("subreport")).toString();
            // The name is resolved to an index once, here, without regard to case. If two
            // subreports share a name, the last one is taken. The list of a subreport's own
            // definition stays empty, so a subreport object placed inside a subreport ends in the
            // fault below.
            for (int i = 0; i < def.subreports.size(); ++i)
                if (def.subreports[i]->name.compare(name, Qt::CaseInsensitive) == 0) r.subreport = i;
            if (r.subreport < 0) fail(where, QStringLiteral("unbekannter Unterbericht \"%1\"").arg(name));
            const QJsonArray links = o.value(QLatin1String("links")).toArray();
            for (int i = 0; i < links.size(); ++i) {
                const QJsonObject l = links[i].toObject();
                const QString w = QStringLiteral("%1.links[%2]").arg(where).arg(i);
                r.subLinks.append(
                    {formula(l.value(QLatin1String("main")), w), formula(l.value(QLatin1String("sub")), w)});
                // A link with one side missing would have nothing to compare with, so both
                // formulas are required. Having no links at all is allowed.
                if (r.subLinks.last().main.isEmpty() || r.subLinks.last().sub.isEmpty())
                    fail(w, QStringLiteral("\"main\" und \"sub\" erwartet"));
            }
            break;
        }
        default:
            break;
        }
        return r;
    }

    // Fills one report from its JSON object. It calls itself for the subreports with isMain false,
    // which limits nesting to one level. Tables come before links and "driving", which check
    // aliases against them, and subreports come before groups and sections.
    void definition(const QJsonObject& o, ReportDefinition& d, bool isMain) {
        if (o.contains(QLatin1String("font")))
            m_defaultFont = font(o.value(QLatin1String("font")).toObject(), FontSpec());
        d.name = o.value(QLatin1String("name")).toString();
        const QJsonArray tables = o.value(QLatin1String("tables")).toArray();
        for (int i = 0; i < tables.size(); ++i) {
            const QJsonObject t = tables[i].toObject();
            TableSlot s;
            s.alias = t.value(QLatin1String("alias")).toString();
            s.folder = t.value(QLatin1String("folder")).toString();
            s.file = t.value(QLatin1String("file")).toString();
            // File and alias can each be derived from the other: the alias Vereine gives
            // Vereine.DB, and the file VERBAND.DB gives the alias VERBAND. With neither, the file
            // becomes ".DB", whose base name is empty, and the check after it fails.
            if (s.file.isEmpty()) s.file = s.alias + QStringLiteral(".DB");
            if (s.alias.isEmpty()) s.alias = QFileInfo(s.file).completeBaseName();
            if (s.alias.isEmpty())
                fail(QStringLiteral("tables[%1]").arg(i), QStringLiteral("Alias oder Datei fehlt"));
            // Aliases must be unique without regard to case, because slotIndex() compares them
            // that way and returns the first match.
            for (const TableSlot& other : d.tables)
                if (other.alias.compare(s.alias, Qt::CaseInsensitive) == 0)
                    fail(QStringLiteral("tables[%1]").arg(i),
                         QStringLiteral("Alias \"%1\" doppelt").arg(s.alias));
            d.tables.append(s);
        }
        const QJsonArray links = o.value(QLatin1String("links")).toArray();
        for (int i = 0; i < links.size(); ++i) {
            const QJsonObject l = links[i].toObject();
            const QString w = QStringLiteral("links[%1]").arg(i);
            const QStringList from = stringList(l.value(QLatin1String("from")));
            const QStringList to = stringList(l.value(QLatin1String("to")));
            // The fields are paired by position, so both lists need the same length. An empty
            // array is refused because the link would then have no tables.
            if (from.isEmpty() || from.size() != to.size())
                fail(w, QStringLiteral("\"from\" und \"to\" brauchen gleich viele Felder"));
            Link link;
            for (int k = 0; k < from.size(); ++k) {
                QString fa, ff, ta, tf;
                fieldRef(from[k], fa, ff, w);
                fieldRef(to[k], ta, tf, w);
                // The first pair fixes the two tables, and later pairs must name the same ones.
                // From "A.x", "A.y" to "B.u", "B.v" gives one link between A and B with x paired
                // to u and y to v. The test skips k = 0 because the aliases are still empty then.
                if (k > 0 && (fa.compare(link.fromAlias, Qt::CaseInsensitive) != 0 ||
                              ta.compare(link.toAlias, Qt::CaseInsensitive) != 0))
                    fail(w,
                         QStringLiteral("alle Felder einer Verknüpfung gehören zu denselben zwei Tabellen"));
                link.fromAlias = fa;
                link.toAlias = ta;
                link.fromFields << ff;
                link.toFields << tf;
            }
            if (slotIndex(d, link.fromAlias) < 0 || slotIndex(d, link.toAlias) < 0)
                fail(w, QStringLiteral("Verknüpfung mit unbekannter Tabelle"));
            d.links.append(link);
        }
        d.driving = o.value(QLatin1String("driving")).toString();
        // "@selection" is a mode and not an alias, so it is exempt from the table check; it must
        // be written exactly so, while aliases match without regard to case.
        if (!d.driving.isEmpty() && d.driving != QLatin1String("@selection") && slotIndex(d, d.driving) < 0)
            fail(QStringLiteral("driving"), QStringLiteral("unbekannte Tabelle \"%1\"").arg(d.driving));
        const QJsonArray sort = o.value(QLatin1String("sort")).toArray();
        for (int i = 0; i < sort.size(); ++i) {
            SortField s;
            // A plain string is the short form for an ascending sort; descending order needs the
            // object form with "field" and "descending".
            if (sort[i].isString()) {
                s.expr = formula(sort[i], QStringLiteral("sort[%1]").arg(i));
            } else {
                const QJsonObject so = sort[i].toObject();
                s.expr = formula(so.value(QLatin1String("field")), QStringLiteral("sort[%1]").arg(i));
                s.descending = so.value(QLatin1String("descending")).toBool(false);
            }
            d.sort.append(s);
        }
        d.selection = formula(o.value(QLatin1String("selection")), QStringLiteral("selection"));
        const QJsonObject formulas = o.value(QLatin1String("formulas")).toObject();
        for (auto it = formulas.begin(); it != formulas.end(); ++it) {
            // Both maps use the lower-case name as key so that lookups can ignore case. "Titel" is
            // stored under "titel", and formulaNames keeps the written form.
            d.formulas.insert(it.key().toLower(),
                              formula(it.value(), QStringLiteral("formulas.") + it.key()));
            d.formulaNames.insert(it.key().toLower(), it.key());
        }
        if (isMain) {
            const QJsonArray subs = o.value(QLatin1String("subreports")).toArray();
            for (int i = 0; i < subs.size(); ++i) {
                // The definition is held by shared pointer, so copies of a Template share their
                // subreports: changing one through a copy changes it for the others.
                auto sub = std::make_shared<ReportDefinition>();
                try {
                    definition(subs[i].toObject(), *sub, false);
                } catch (const Fault& f) {
                    // Puts the subreport's index in front of the inner location, giving for
                    // example "subreports[1]: links[0]: ...". Without it the fault would seem to
                    // lie in the main report.
                    fail(QStringLiteral("subreports[%1]").arg(i), f.text);
                }
                // An unnamed subreport gets a name counted from 1, so the second becomes
                // Unterbericht2. This happens before the main report's objects are read, so they
                // can refer to it by that name.
                if (sub->name.isEmpty()) sub->name = QStringLiteral("Unterbericht%1").arg(i + 1);
                d.subreports.append(sub);
            }
        }
        const QJsonArray groups = o.value(QLatin1String("groups")).toArray();
        for (int i = 0; i < groups.size(); ++i) {
            const QJsonObject g = groups[i].toObject();
            const QString w = QStringLiteral("groups[%1]").arg(i);
            Group grp;
            grp.field = formula(g.value(QLatin1String("field")), w + QStringLiteral(".field"));
            if (grp.field.isEmpty()) fail(w, QStringLiteral("\"field\" fehlt"));
            grp.label = formula(g.value(QLatin1String("label")), w + QStringLiteral(".label"));
            const QJsonValue cond = g.value(QLatin1String("condition"));
            // The condition may be a number, stored as it is, or the word "daily" in any case,
            // which gives 1. Other text or a missing key gives 0, a new group on any change.
            grp.condition = cond.isDouble() ? cond.toInt()
                            : cond.toString().compare(QLatin1String("daily"), Qt::CaseInsensitive) == 0 ? 1
                                                                                                        : 0;
            grp.descending = g.value(QLatin1String("descending")).toBool(false);
            grp.keepTogether = g.value(QLatin1String("keepTogether")).toBool(false);
            grp.newPageAfter =
                formula(g.value(QLatin1String("newPageAfter")), w + QStringLiteral(".newPageAfter"));
            grp.newPageBefore =
                formula(g.value(QLatin1String("newPageBefore")), w + QStringLiteral(".newPageBefore"));
            grp.header = sections(g.value(QLatin1String("header")), w + QStringLiteral(".header"), d);
            grp.footer = sections(g.value(QLatin1String("footer")), w + QStringLiteral(".footer"), d);
            d.groups.append(grp);
        }
        const QJsonObject s = o.value(QLatin1String("sections")).toObject();
        d.reportHeader = sections(s.value(QLatin1String("reportHeader")), QStringLiteral("reportHeader"), d);
        d.pageHeader = sections(s.value(QLatin1String("pageHeader")), QStringLiteral("pageHeader"), d);
        d.detail = sections(s.value(QLatin1String("detail")), QStringLiteral("detail"), d);
        d.pageFooter = sections(s.value(QLatin1String("pageFooter")), QStringLiteral("pageFooter"), d);
        d.reportFooter = sections(s.value(QLatin1String("reportFooter")), QStringLiteral("reportFooter"), d);
        // The presence of the key switches label printing on; an empty object already gives one
        // label of 70 by 37 mm per page grid.
        if (o.contains(QLatin1String("labels"))) {
            const QJsonObject l = o.value(QLatin1String("labels")).toObject();
            d.hasLabels = true;
            // Columns and rows are raised to at least 1, so 0 or a negative count still leaves a
            // grid with one cell.
            d.labels.columns = qMax(1, l.value(QLatin1String("columns")).toInt(1));
            d.labels.rows = qMax(1, l.value(QLatin1String("rows")).toInt(1));
            d.labels.width = number(l, "width", 70);
            d.labels.height = number(l, "height", 37);
            d.labels.left = number(l, "left", 0);
            d.labels.top = number(l, "top", 0);
            d.labels.gapX = number(l, "gapX", 0);
            d.labels.gapY = number(l, "gapY", 0);
            // Only the exact word "down" fills the columns first; a missing or different value
            // fills across.
            d.labels.acrossFirst = l.value(QLatin1String("order")).toString() != QLatin1String("down");
        }
    }

    // Returns -1 when no table has the alias; callers turn that into a fault of their own wording.
    static int slotIndex(const ReportDefinition& d, const QString& alias) {
        for (int i = 0; i < d.tables.size(); ++i)
            if (d.tables[i].alias.compare(alias, Qt::CaseInsensitive) == 0) return i;
        return -1;
    }

    // The starting font for each object, copied in object(). definition() must therefore set it
    // before it reads groups and sections.
    FontSpec m_defaultFont;
};

} // namespace

// Does no file access; path only names the template in messages and is stored in the result.
// Callers need to handle only report::Error for a bad template, since Fault is converted here.
Template parseTemplate(const QByteArray& json, const QString& path) {
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &pe);
    // The parser's own English text stays out: the user can only replace the file.
    const QString ersetzen = QStringLiteral(
        "Ersetzen Sie die Datei durch die Berichtvorlage des Programms, etwa durch ein Update.");
    if (pe.error != QJsonParseError::NoError)
        throw Error(QStringLiteral("Die Berichtdatei \"%1\" ist keine gültige Berichtvorlage: ihr Inhalt ist "
                                   "ab Zeichen %2 unlesbar. %3")
                        .arg(path)
                        .arg(pe.offset)
                        .arg(ersetzen));
    // Valid JSON can still be an array at the top level, which has no keys to read a report from.
    if (!doc.isObject())
        throw Error(QStringLiteral("Die Berichtdatei \"%1\" ist keine gültige Berichtvorlage: sie beschreibt "
                                   "keinen Bericht. %2")
                        .arg(path, ersetzen));
    try {
        Template t = Loader().load(doc.object());
        t.path = path;
        return t;
    } catch (const Fault& f) {
        throw Error(QStringLiteral("Die Berichtdatei \"%1\" ist fehlerhaft: %2").arg(path, f.text));
    }
}

// The resolved path is used only to reach the file. Messages and Template::path keep the path as
// the caller wrote it, so the user sees the name that was asked for.
Template loadTemplate(const QString& path) {
    const QString resolved = text::lookup(text::normalizeSeparators(path));
    // isFile() is false for a folder too, so a path that leads to a folder is reported as not
    // found instead of failing later on open.
    if (!QFileInfo(resolved).isFile())
        throw Error(QStringLiteral("Die Berichtdatei \"%1\" wurde nicht gefunden.").arg(path));
    QFile f(resolved);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Die Berichtdatei \"%1\" kann nicht gelesen werden. Prüfen Sie, ob sie "
                                   "zugänglich ist.")
                        .arg(path));
    return parseTemplate(f.readAll(), path);
}

} // namespace report
