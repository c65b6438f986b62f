/*
 * Turns a report's template and its records into a paged document. The walk over the records hands
 * each section on, and the section becomes bands: horizontal strips whose items are placed in mm
 * from the strip's top. Sections may hold subreports, which run through the same walk again, so
 * their bands land between those of the enclosing section. Label reports bypass the flow of bands
 * and place each record's band at a grid cell. Page headers and footers are built by callbacks,
 * which need the page number, the page count and the builder held in m_builder while a document is
 * made.
 */
#include "platform/report/layout.h"

#include "platform/report/error.h"
#include "platform/sys/program_folder.h"
#include "platform/text/file_names.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QLocale>
#include <algorithm>
#include <unordered_map>

namespace report {

namespace {

// Fixed to Germany, so numbers and dates do not follow the settings of the machine.
const QLocale& german() {
    static const QLocale l(QLocale::German, QLocale::Germany);
    return l;
}

// A number holds red in its lowest byte, then green, then blue: 255 is red, 65280 is green. A
// negative number gives an invalid colour, which is not the same as `dflt`: the caller decides
// what it means. Text is read as a Qt colour name; unreadable text, NULL and the other types give
// `dflt`.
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

// Only parts of a number's format count: the characters after the first point set the decimals,
// and a comma anywhere asks for grouping. With "#,##0.00", 1234.5 becomes "1.234,50"; with "0.00"
// it becomes "1234,50".
QString formatValue(const Value& v, const QString& format) {
    if (format.isEmpty()) return v.toText();
    switch (v.type()) {
    case Value::Number: {
        const int dot = format.indexOf(QLatin1Char('.'));
        const int decimals = dot < 0 ? 0 : int(format.size() - dot - 1);
        QString s = german().toString(v.toNumber(), 'f', decimals);
        // The German group separator is the point and the decimal sign the comma, so removing the
        // separator leaves the decimals alone.
        if (!format.contains(QLatin1Char(','))) s.remove(german().groupSeparator());
        return s;
    }
    case Value::Date:
        return german().toString(v.date(), format);
    case Value::Bool: {
        // The text for true stands before the semicolon, the one for false after it. A missing
        // part gives empty text.
        const QStringList parts = format.split(QLatin1Char(';'));
        return v.toBool() ? parts.value(0) : parts.value(1);
    }
    // Strings and NULL ignore the format.
    default:
        return v.toText();
    }
}

} // namespace

// Metrics are kept per font key, which includes the size, so one FontSpec has an entry for each
// scale `k` (pixels per mm) it is asked for at.
const QFontMetricsF& FontMetricsCache::at(const FontSpec& f, double k) {
    const QFont font = qtFont(f, k);
    const QString key = font.key();
    auto it = m_metrics.find(key);
    // QFontMetricsF has no default constructor, so the entry is emplaced instead of being made
    // with operator[].
    if (it == m_metrics.end()) it = m_metrics.emplace(key, QFontMetricsF(font)).first;
    return it->second;
}

namespace {

// The height in mm a wrapping text takes in a box `widthMm` wide.
double grownHeight(FontMetricsCache& fonts, const FontSpec& f, double widthMm, const QString& text) {
    // The painter wraps the text anew at the resolution it draws at, where the font's rounded
    // pixel size makes a line a little wider or narrower: the box takes the most lines of the
    // screen's, the model's, the printers' and the PDF file's wrapping (pixels per mm).
    static const double kAufloesungen[] = {96 / 25.4, 20, 300 / 25.4, 600 / 25.4, 1200 / 25.4};
    double most = 0;
    // The box is 1e7 pixels high so that only the width limits the text. Dividing by `k` brings
    // the pixels back to mm: 240 pixels at 20 per mm are 12 mm.
    for (double k : kAufloesungen)
        most = qMax(
            most,
            fonts.at(f, k).boundingRect(QRectF(0, 0, widthMm * k, 1e7), Qt::TextWordWrap, text).height() / k);
    return most;
}

} // namespace

// Hands what the walk over the records meets on to the layout, as bands shifted by `xOffset`.
class BandWalk : public RecordWalk {
public:
    // Keeps references to the layout and the output list, so both must outlive the walk.
    BandWalk(Layout& l, double xOffset, QVector<Band>& out) : m_l(l), m_x(xOffset), m_out(out) {}

    void sections(RowContext& ctx, const QVector<Section>& sections) override {
        for (const Section& s : sections)
            m_l.emitSection(ctx, s, m_x, m_out);
    }
    // The keep-together start goes in before the marker, so the group's page break and outline
    // entry lie inside the kept range. The marker is a band without items that carries these two
    // and the row they belong to.
    void groupBegins(int level, const QString& outline, bool breakBefore, bool keepTogether,
                     int rowTag) override {
        if (keepTogether) {
            Band start;
            start.keepStart = true;
            m_out.append(start);
        }
        Band marker;
        marker.breakBefore = breakBefore;
        marker.outline = outline;
        marker.outlineLevel = level;
        marker.rowTag = rowTag;
        m_out.append(marker);
    }
    // Mirrors groupBegins: the band with the page break comes first, then the end of the kept
    // range, so starts and ends nest properly.
    void groupEnds(bool breakAfter, bool keepTogether) override {
        Band end;
        end.breakAfter = breakAfter;
        m_out.append(end);
        if (keepTogether) {
            Band stop;
            stop.keepEnd = true;
            m_out.append(stop);
        }
    }

private:
    Layout& m_l;
    double m_x;
    QVector<Band>& m_out;
};

// Used for the main report and, through emitSubreport, for subreports. Both pass the same
// m_groupCounter to the walk.
void Layout::partBands(Part& p, RowContext& ctx, const QVector<int>& rows, double xOffset,
                       QVector<Band>& out) {
    BandWalk walk(*this, xOffset, out);
    walkPart(p, ctx, rows, m_groupCounter, walk);
}

// The cache key is the name as the report gives it, before the path is worked out. A file that
// cannot be loaded is kept as a null image, so it is looked for once and not again for each
// record.
QImage Layout::image(const QString& file) {
    if (file.isEmpty()) return QImage();
    const auto it = m_images.constFind(file);
    if (it != m_images.constEnd()) return *it;
    QString path = text::normalizeSeparators(file);
    // A relative name is tried beside the template first, and in the program folder if no file is
    // there.
    if (QFileInfo(path).isRelative()) {
        const QString besideTemplate = text::lookup(QFileInfo(m_tpl.path).absolutePath(), path);
        path = QFileInfo(besideTemplate).isFile() ? besideTemplate : text::lookup(sys::programFolder(), path);
    }
    QImage img(path);
    m_images.insert(file, img);
    return img;
}

// Appends at most one item, except for a cross-tab, which appends one per cell. `height` changes
// only for a cross-tab; the growth of texts is added later in growWrapped. The suppress condition
// comes first, so the other formulas of a suppressed object are not evaluated.
void Layout::addObject(RowContext& ctx, const ReportObject& o, const QString& section,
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
            // A size that is not a number, or is zero or negative, leaves the object's own size in
            // force.
            if (v.type() == Value::Number && v.toNumber() > 0) i.font.size = v.toNumber();
        }
        i.align = o.align | Qt::AlignTop;
        i.color = o.colorFormula.isEmpty() ? o.color : colourOf(eval(o.colorFormula, ctx, what), o.color);
        // A negative colour number comes back from colourOf as an invalid colour. Text then takes
        // the object's own colour, whereas the fill below keeps the invalid one.
        if (!i.color.isValid()) i.color = o.color;
        i.fill = o.backgroundFormula.isEmpty() ? o.background
                                               : colourOf(eval(o.backgroundFormula, ctx, what), o.background);
        i.lineWidth = o.border;
        i.wrap = o.canGrow; // it grows in growWrapped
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
        // Without a loaded image nothing is appended, not even an empty frame.
        if (i.image.isNull()) return;
        break;
    }
    default:
        return;
    }
    items.append(i);
}

// Works in three steps: collect the cells and the distinct keys from the rows in scope, settle the
// row and column headers, then append one text item per header and cell. Cells are found again by
// the joint key text of row and column.
void Layout::addCrossTab(RowContext& ctx, const ReportObject& o, const QString& section,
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
    // Without a scope the table covers all rows of the part.
    const QVector<int> scope = ctx.scope ? *ctx.scope : allRows(p);
    {
        RowContext c(p, nullptr);
        c.scope = ctx.scope;
        for (int r : scope) {
            c.row = &p.rows[r];
            c.rowIndex = r;
            const Value rk = eval(o.rowField, c, what);
            const Value ck = eval(o.columnField, c, what);
            // A row lacking either key belongs to no cell. It must be passed over before the joint
            // key text below is dereferenced.
            if (rk.isNull() || ck.isNull()) continue;
            cells.insert(*keyText({rk, ck}), eval(o.cell, c, what).toText());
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
    // Headers come either from the keys found in the records or from a table of the report. With a
    // table, a key without records still gets its empty row or column, and records whose key the
    // table lacks are not shown.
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
            RowContext c(p, nullptr);
            JoinedRow j;
            // A joined row with no record in any table. The loop fills just the header table's
            // slot, so filter, key, label and sort are evaluated on one record of that table.
            j.idx = QVector<int>(p.slotData.size(), -1);
            QSet<QString> seen;
            for (int r = 0; r < p.slotData[slot].rows.size(); ++r) {
                j.idx[slot] = r;
                c.row = &j;
                if (!h.filter.isEmpty() && !isTrue(h.filter, c, what)) continue;
                const Value k = eval(h.key, c, what);
                // The first record with a key decides its label and sort value; later ones are
                // skipped. Dropping NULL here also keeps the key text of each cell below valid.
                if (k.isNull() || seen.contains(keyText(k))) continue;
                seen.insert(keyText(k));
                const QString label = h.label.isEmpty() ? k.toText() : eval(h.label, c, what).toText();
                out.append({k, label, h.sort.isEmpty() ? k : eval(h.sort, c, what)});
            }
        }
        // Stable, so headers with equal sort values stay in the order they were found.
        std::stable_sort(out.begin(), out.end(),
                         [](const Header& a, const Header& b) { return orderValues(a.sort, b.sort) < 0; });
        return out;
    };
    const QVector<Header> rowsH = headers(o.rowHeaders, rowKeys);
    const QVector<Header> colsH = headers(o.columnHeaders, colKeys);

    // Coordinates are relative to the section, like those of other objects; the shift by `xOffset`
    // follows in emitSection.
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
        items.append(i);
    };
    cellItem(o.x, o.y, o.headerWidth, o.headerHeight, o.cornerText, Qt::AlignLeft, o.background);
    // With o.x = 10, a header width of 30 and a cell width of 15, the column with index 2 starts
    // at 10 + 30 + 2 * 15 = 70.
    for (int c = 0; c < colsH.size(); ++c)
        cellItem(o.x + o.headerWidth + c * o.cellWidth, o.y, o.cellWidth, o.headerHeight, colsH[c].label,
                 Qt::AlignHCenter, o.background);
    for (int r = 0; r < rowsH.size(); ++r) {
        const double y = o.y + o.headerHeight + r * o.cellHeight;
        cellItem(o.x, y, o.headerWidth, o.cellHeight, rowsH[r].label, Qt::AlignLeft, o.background);
        for (int c = 0; c < colsH.size(); ++c) {
            const QString key = *keyText({rowsH[r].key, colsH[c].key});
            // Marks the cells whose row and column keys are equal, provided a diagonal colour is
            // set. Other cells get an invalid colour as their fill.
            const bool diagonal = o.diagonal.isValid() && sameValue(rowsH[r].key, colsH[c].key);
            cellItem(o.x + o.headerWidth + c * o.cellWidth, y, o.cellWidth, o.cellHeight, cells.value(key),
                     o.align, diagonal ? o.diagonal : QColor());
        }
    }
    // The section must reach the last row: at y = 5 with a header of 6 and four rows of 5 it is at
    // least 31 high.
    height = qMax(height, o.y + o.headerHeight + rowsH.size() * o.cellHeight);
}

// Appends the bands of one subreport for the current row of the enclosing report. The part is
// prepared and joined at the first use and stays in m_subs for later rows, so only the choice of
// rows differs between calls.
void Layout::emitSubreport(RowContext& ctx, const ReportObject& o, double xOffset, QVector<Band>& out) {
    auto& sub = m_subs[o.subreport];
    if (!sub) {
        sub = std::make_shared<Part>();
        const ReportDefinition& def = *m_tpl.main.subreports[o.subreport];
        // The definitions count subreports from 0, the request from 1.
        m_records.prepare(*sub, def, m_req.subreports.value(o.subreport + 1), false);
        m_records.joinAndSelect(*sub, &ctx);
    }
    Part& p = *sub;
    QVector<int> rows;
    if (o.subLinks.isEmpty()) {
        rows = allRows(p);
    } else {
        // The link values on the subreport's row (`sub`) or on the main report's (`main`).
        auto key = [&o](RowContext& c, Formula SubreportLink::*side) {
            QVector<Value> values;
            for (const SubreportLink& l : o.subLinks)
                values.append(eval(l.*side, c, QStringLiteral("der Verknüpfung eines Unterberichts")));
            return keyText(values);
        };
        // The index maps the key text of the link values to the row numbers, in row order. It is
        // built in one pass, so each further row of the main report costs a lookup and not a scan
        // of the subreport.
        if (!p.linkIndexBuilt) {
            RowContext c(p, &ctx);
            for (int r = 0; r < p.rows.size(); ++r) {
                c.row = &p.rows[r];
                if (const std::optional<QString> k = key(c, &SubreportLink::sub)) p.linkIndex[*k].append(r);
            }
            p.linkIndexBuilt = true;
        }
        // If the main row yields no key, or no row matches it, `rows` stays empty.
        if (const std::optional<QString> k = key(ctx, &SubreportLink::main)) rows = p.linkIndex.value(*k);
    }
    // The enclosing context is handed on as the outer one, and the object's x is added to the
    // offset, so nested subreports add up their shifts.
    RowContext c(p, &ctx);
    partBands(p, c, rows, xOffset + o.x, out);
}

// A text that wraps grows to the lines it takes and, with `push`, pushes what lies below its
// first line down by as much; the band grows to hold every wrapping text and whatever was pushed.
// Returns the band's height, at least `height`.
double Layout::growWrapped(QVector<RenderItem>& items, double height, bool push) {
    struct Wuchs {
        int item;
        double top, bottom, delta; // its first line from top to bottom, and how far it grew below it
    };
    QVector<Wuchs> wachsen;
    for (int k = 0; k < items.size(); ++k) {
        RenderItem& i = items[k];
        if (!i.wrap || i.text.isEmpty()) continue;
        const double box = i.rect.height();
        const double h = grownHeight(m_fonts, i.font, i.rect.width(), i.text);
        // A box grows but is not shrunk to a shorter text.
        if (h > box) i.rect.setHeight(h);
        // Without `push` the list stays empty, so every push below comes out as 0 and only the
        // boxes grow.
        if (!push || h <= box + 1e-6) continue;
        // The height of one line, measured with a single letter and limited to the box. Take a box
        // 5 high at top 10 whose text needs 15, with a line of 5: the first line ends at 15 and
        // the growth is 10. An item at 20 moves to 30, while one at 12, beside the first line,
        // stays.
        const double zeile = qMin(box, grownHeight(m_fonts, i.font, i.rect.width(), QStringLiteral("X")));
        wachsen.append({k, i.rect.top(), i.rect.top() + zeile, h - zeile});
    }
    // How far a text starting at `top` is pushed down: by the growth of each growing text whose
    // first line ends above it, plus how far that one is pushed itself. Each growing text's own
    // push is worked out once, from the top down, so a column of growing texts costs no more
    // than their number.
    const auto geschoben = [&](double top, int selbst, const QVector<double>& schub) {
        // The largest push counts, not the sum, so two growing texts side by side move what is
        // below them once.
        double most = 0;
        for (int k = 0; k < wachsen.size(); ++k)
            if (wachsen[k].item != selbst && wachsen[k].bottom <= top + 1e-6)
                most = qMax(most, schub[k] + wachsen[k].delta);
        return most;
    };
    QVector<int> vonOben(wachsen.size());
    for (int k = 0; k < vonOben.size(); ++k)
        vonOben[k] = k;
    // A text must have its own push before it is used for those below. Say A at 0 grows by 10, B
    // at 10 by 5, and C stands at 20: B is pushed by 10, and C by the larger of 10 and 10 + 5, so
    // 15.
    std::stable_sort(vonOben.begin(), vonOben.end(),
                     [&](int a, int b) { return wachsen[a].top < wachsen[b].top; });
    QVector<double> schub(wachsen.size(), 0);
    for (int k : vonOben)
        schub[k] = geschoben(wachsen[k].top, wachsen[k].item, schub);
    for (int k = 0; k < items.size(); ++k) {
        RenderItem& i = items[k];
        // `wachsen` holds the positions from before any move, and each item's push is read before
        // it moves, so the order of this loop does not matter.
        const double d = geschoben(i.rect.top(), k, schub);
        i.rect.translate(0, d);
        // Only wrapping or pushed items stretch the band. A fixed object that reaches beyond the
        // section does not.
        if (i.wrap || d > 0) height = qMax(height, i.rect.bottom());
    }
    return height;
}

// Without subreports a section is a single band. With them it is cut at each subreport: a band
// down to the first one, then for each subreport its own bands and a gap band for the space up to
// the next.
void Layout::emitSection(RowContext& ctx, const Section& s, double xOffset, QVector<Band>& out) {
    const QString what = QStringLiteral("dem Abschnitt \"%1\"").arg(s.name);
    // A suppressed section leaves no band at all, so its page breaks are dropped as well.
    if (isTrue(s.suppress, ctx, what)) return;
    const bool before = isTrue(s.newPageBefore, ctx, what);
    const bool after = isTrue(s.newPageAfter, ctx, what);
    QVector<const ReportObject*> subs;
    Band band;
    band.section = s.name;
    band.rowTag = ctx.rowIndex;
    band.breakBefore = before;
    band.withPrevious = s.keepWithPrevious;
    double height = s.height;
    for (const ReportObject& o : s.objects) {
        if (o.kind == ReportObject::Subreport) {
            if (!isTrue(o.suppress, ctx, what)) subs.append(&o);
            continue;
        }
        addObject(ctx, o, s.name, band.items, height);
    }
    // Must run once all objects are in, since a text can push any item of the section, and before
    // the band's height is set.
    height = growWrapped(band.items, height, true);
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
    // The cuts run from top to bottom, whatever order the template lists the subreports in.
    std::stable_sort(subs.begin(), subs.end(),
                     [](const ReportObject* a, const ReportObject* b) { return a->y < b->y; });
    // For a section 40 high with subreports 5 high at y = 10 and y = 20, this band is 10 high, the
    // first gap 20 - 15 = 5 and the last 40 - 25 = 15.
    band.height = subs.first()->y;
    shift(band);
    // Only a section cut into several bands needs the brackets.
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
        // Subreports that overlap or touch would give a negative or zero distance; the gap is then
        // 0 high.
        gap.height = qMax(0.0, next - end);
        out.append(gap);
    }
    // The last band is the final gap here, so the break comes after everything the section has
    // printed. It must be set before the closing bracket is appended.
    out.last().breakAfter = after;
    if (s.keepTogether) {
        Band stop;
        stop.keepEnd = true;
        out.append(stop);
    }
}

// Prints the detail sections of each row as one label. The bands are stacked into a single one, of
// which only items and heights are used, so page breaks and keep-together marks within a label
// have no effect.
void Layout::renderLabels(Part& p, RowContext& ctx) {
    const LabelGrid& g = p.def->labels;
    const int perPage = g.columns * g.rows;
    int cell = 0;
    const QVector<int> all = allRows(p);
    for (int r : all) {
        ctx.scope = &all;
        ctx.row = &p.rows[r];
        ctx.rowIndex = r;
        QVector<Band> bands;
        for (const Section& s : p.def->detail)
            emitSection(ctx, s, 0, bands);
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
        // The new page is forced when a further label needs it, not when the sheet is full, so a
        // last full sheet is not followed by an empty one.
        if (cell == perPage) {
            m_builder->forcePage();
            cell = 0;
        }
        // On a sheet of 3 columns and 8 rows, cell 4 is column 1, row 1 when filled across, and
        // column 0, row 4 when filled downwards.
        const int col = g.acrossFirst ? cell % g.columns : cell / g.rows;
        const int row = g.acrossFirst ? cell / g.columns : cell % g.rows;
        m_builder->placeAt(label, m_tpl.page.left + g.left + col * (g.width + g.gapX),
                           m_tpl.page.top + g.top + row * (g.height + g.gapY));
        ++cell;
    }
}

// The height kept free on each page for the header or footer. It is worked out before there are
// pages, so suppress conditions see the first row, or none, and page 0 of 1.
double Layout::reserveOf(Part& p, const QVector<Section>& sections) {
    RowContext ctx(p, nullptr);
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

// Builds the header or footer of one page. Fields read the row the builder has tagged the page
// with, or the first row if there is no tag; totals run over all rows of the part. Subreports are
// left out.
QVector<Band> Layout::pageBands(Part& p, const QVector<Section>& sections, int page, int count) {
    RowContext ctx(p, nullptr);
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
        // A scratch value that takes up the growth of cross-tabs and texts. The band keeps the
        // section's own height, so that it matches the reserve.
        double h = s.height;
        for (const ReportObject& o : s.objects)
            if (o.kind != ReportObject::Subreport) addObject(ctx, o, s.name, b.items, h);
        // The reserve was computed from the sections' heights: their texts grow but push nothing.
        growWrapped(b.items, h, false);
        b.height = s.height;
        out.append(b);
    }
    return out;
}

// The callbacks refer to `main` and use the builder, so `main` must live, and m_builder stay set,
// until finish has returned. Label reports get neither page header nor footer.
Document Layout::document(Part& main) {
    DocumentBuilder builder(m_tpl.page);
    m_builder = &builder;
    RowContext ctx(main, nullptr);
    if (main.def->hasLabels) {
        renderLabels(main, ctx);
    } else {
        if (!main.def->pageHeader.isEmpty())
            builder.setPageHeader(reserveOf(main, main.def->pageHeader), [this, &main](int page, int count) {
                return pageBands(main, main.def->pageHeader, page, count);
            });
        if (!main.def->pageFooter.isEmpty())
            builder.setPageFooter(reserveOf(main, main.def->pageFooter), [this, &main](int page, int count) {
                return pageBands(main, main.def->pageFooter, page, count);
            });
        QVector<Band> bands;
        partBands(main, ctx, allRows(main), 0, bands);
        builder.addBands(bands);
    }
    // Without a window title the template's file name serves, less its last extension.
    const QString title =
        m_req.windowTitle.isEmpty() ? QFileInfo(m_tpl.path).completeBaseName() : m_req.windowTitle;
    Document doc = builder.finish(title);
    m_builder = nullptr;
    return doc;
}

} // namespace report
