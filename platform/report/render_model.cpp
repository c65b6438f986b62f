/*
 * Stacks bands down the pages, draws page headers and footers once the page count is known, and
 * paints the pages on a QPainter or into a PDF. While building, m_y, m_used and m_pendingBreak
 * describe the last page, and the placing methods decide from them whether another one is needed.
 * A break asked for through newPage is only a flag; the page itself is opened when something is
 * placed on it. Header and footer reserves bound the body, so they have to be set before the first
 * band is placed.
 */
#include "platform/report/render_model.h"

#include "platform/report/error.h"

#include "platform/text/file_writer.h"
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace report {

QStringList RenderPage::texts() const {
    QStringList out;
    for (const RenderItem& i : items)
        if (i.kind == RenderItem::Text) out << i.text;
    return out;
}

QStringList RenderPage::texts(const QString& sectionName) const {
    QStringList out;
    for (const RenderItem& i : items)
        if (i.kind == RenderItem::Text && i.section == sectionName) out << i.text;
    return out;
}

// Leaving the inner loop at the first hit lists a page once, however many of its runs match.
QVector<int> Document::find(const QString& needle) const {
    QVector<int> out;
    for (int p = 0; p < pages.size(); ++p)
        for (const RenderItem& i : pages[p].items)
            if (i.kind == RenderItem::Text && i.text.contains(needle, Qt::CaseInsensitive)) {
                out << p;
                break;
            }
    return out;
}

DocumentBuilder::DocumentBuilder(const PageSetup& page) : m_page(page) {}

double DocumentBuilder::bodyWidth() const {
    return m_page.effectiveSize().width() - m_page.left - m_page.right;
}

// With a page height of 297, a bottom margin of 15 and a footer reserve of 10, bands may reach
// down to 272.
double DocumentBuilder::bodyBottom() const {
    return m_page.effectiveSize().height() - m_page.bottom - m_footerReserve;
}

void DocumentBuilder::setPageHeader(double reserve, PageBands bands) {
    m_headerReserve = reserve;
    m_header = std::move(bands);
}

void DocumentBuilder::setPageFooter(double reserve, PageBands bands) {
    m_footerReserve = reserve;
    m_footer = std::move(bands);
}

// Starts from a fresh band, so one that was begun but not ended is dropped, not placed.
void DocumentBuilder::beginBand(double height, const QString& section) {
    m_building = Band();
    m_building.height = height;
    m_building.section = section;
    m_inBand = true;
}

void DocumentBuilder::text(double x, double y, double w, double h, const QString& text, const FontSpec& font,
                           Qt::Alignment align, const QColor& color) {
    RenderItem i;
    i.kind = RenderItem::Text;
    i.rect = QRectF(x, y, w, h);
    i.text = text;
    i.font = font;
    i.align = align | Qt::AlignTop;
    i.color = color;
    i.section = m_building.section;
    m_building.items.append(i);
}

// The rectangle only carries the two end points. A line running up or to the left gives it a
// negative height or width, so it must not be normalized or the slope would change.
void DocumentBuilder::line(double x1, double y1, double x2, double y2, double width, const QColor& color) {
    RenderItem i;
    i.kind = RenderItem::Line;
    i.rect = QRectF(QPointF(x1, y1), QPointF(x2, y2));
    i.lineWidth = width;
    i.color = color;
    i.section = m_building.section;
    m_building.items.append(i);
}

void DocumentBuilder::box(double x, double y, double w, double h, double lineWidth, const QColor& border,
                          const QColor& fill) {
    RenderItem i;
    i.kind = RenderItem::Box;
    i.rect = QRectF(x, y, w, h);
    i.lineWidth = lineWidth;
    i.color = border;
    i.fill = fill;
    i.section = m_building.section;
    m_building.items.append(i);
}

void DocumentBuilder::picture(double x, double y, double w, double h, const QImage& image) {
    RenderItem i;
    i.kind = RenderItem::Picture;
    i.rect = QRectF(x, y, w, h);
    i.image = image;
    i.section = m_building.section;
    m_building.items.append(i);
}

// Does nothing when no band is open, which lets finish() call it unconditionally.
void DocumentBuilder::endBand() {
    if (!m_inBand) return;
    m_inBand = false;
    addBand(m_building);
    m_building = Band();
}

void DocumentBuilder::openPage() {
    RenderPage p;
    p.size = m_page.effectiveSize();
    m_doc.pages.append(p);
    // The page starts with the tag of the last tagged band before it; the first tagged band placed
    // here replaces that. A page without one therefore keeps the earlier row.
    m_pageTags.append(m_lastTag);
    m_pageTagSet = false;
    m_y = bodyTop();
    m_used = 0;
    m_pendingBreak = false;
}

// Unlike newPage(), this appends a page even when the current one is still empty.
void DocumentBuilder::forcePage() {
    openPage();
}

// With a break pending the next band lands on a fresh page, so the whole body height counts as
// free.
double DocumentBuilder::remaining() const {
    if (m_doc.pages.isEmpty() || m_pendingBreak) return bodyBottom() - bodyTop();
    return bodyBottom() - m_y;
}

void DocumentBuilder::addBand(const Band& band, double xOffset) {
    if (band.breakBefore) newPage();
    if (band.height <= 0 && band.items.isEmpty()) {
        // A marker: flags and group tree entry only, no page of its own.
        if (!band.outline.isEmpty()) addOutline(band.outlineLevel, band.outline);
        if (band.breakAfter) newPage();
        return;
    }
    // The m_used test keeps a band taller than the body from leaving an empty page behind: it is
    // placed at the top and runs over. The 1e-6 absorbs rounding in summed heights, so a band that
    // fits exactly stays.
    if (m_doc.pages.isEmpty() || m_pendingBreak)
        openPage();
    else if (m_used > 0 && m_y + band.height > bodyBottom() + 1e-6)
        openPage();
    // Comes after the page decision, so that the entry points to the page the band really lands
    // on.
    if (!band.outline.isEmpty()) addOutline(band.outlineLevel, band.outline);
    if (band.rowTag >= 0) {
        if (!m_pageTagSet) {
            m_pageTags.last() = band.rowTag;
            m_pageTagSet = true;
        }
        m_lastTag = band.rowTag;
    }
    RenderPage& page = m_doc.pages.last();
    const QPointF origin(m_page.left + xOffset, m_y);
    for (RenderItem item : band.items) {
        item.rect.translate(origin);
        page.items.append(item);
    }
    m_y += band.height;
    m_used += band.height;
    if (band.breakAfter) newPage();
}

double DocumentBuilder::blockHeight(const QVector<Band>& bands) const {
    double h = 0;
    for (const Band& b : bands)
        h += b.height;
    return h;
}

void DocumentBuilder::addBlock(const QVector<Band>& bands) {
    const double h = blockHeight(bands);
    // The forced break is applied before measuring, so the fit is not judged against the page
    // being left. addBand() asks for it again, which changes nothing while the flag is set.
    if (!bands.isEmpty() && bands.first().breakBefore) newPage();
    // With a body of 250 and 200 used, a block of 80 moves to a new page. One of 300 fits on no
    // page, so it starts here and splits.
    if (!m_doc.pages.isEmpty() && !m_pendingBreak && m_used > 0 && h > remaining() + 1e-6 &&
        h <= bodyBottom() - bodyTop() + 1e-6)
        openPage();
    for (const Band& b : bands)
        addBand(b);
}

void DocumentBuilder::addBands(const QVector<Band>& bands) {
    for (int i = 0; i < bands.size(); ++i) {
        const Band& b = bands[i];
        if (b.keepStart) {
            double h = 0;
            int depth = 0;
            // Adds up the heights as far as the matching end marker; depth lets nested pairs pass.
            // Start, 20, start, 30, end, 10, end gives 60. Without a matching end the sum runs to
            // the last band.
            for (int k = i; k < bands.size(); ++k) {
                if (bands[k].keepStart)
                    ++depth;
                else if (bands[k].keepEnd && --depth == 0)
                    break;
                else if (!bands[k].keepEnd)
                    h += bands[k].height;
            }
            if (!m_doc.pages.isEmpty() && !m_pendingBreak && m_used > 0 && h > remaining() + 1e-6 &&
                h <= bodyBottom() - bodyTop() + 1e-6)
                m_pendingBreak = true;
            continue;
        }
        // Markers only steer the breaks and are not placed themselves.
        if (b.keepEnd) continue;
        // With 30 left, a band of 20, spacing of 5 and a withPrevious band of 10 need 35, so the
        // break comes before the first of them. If the three exceed a whole body, nothing is
        // moved.
        if (!b.items.isEmpty() && !m_doc.pages.isEmpty() && !m_pendingBreak && m_used > 0) {
            // The next band that prints something and must not start a page alone takes this one
            // along, with the empty spacing between them.
            double h = b.height;
            int k = i + 1;
            for (; k < bands.size() && bands[k].items.isEmpty(); ++k)
                h += qMax(0.0, bands[k].height);
            if (k < bands.size() && bands[k].withPrevious && !bands[k].breakBefore) {
                h += bands[k].height;
                if (h > remaining() + 1e-6 && h <= bodyBottom() - bodyTop() + 1e-6) m_pendingBreak = true;
            }
        }
        addBand(b);
    }
}

// An empty page is not broken again, so repeated calls give one break and a break after the last
// band adds no page.
void DocumentBuilder::newPage() {
    if (!m_doc.pages.isEmpty() && m_used > 0) m_pendingBreak = true;
}

void DocumentBuilder::placeAt(const Band& band, double x, double y) {
    if (m_doc.pages.isEmpty() || m_pendingBreak) openPage();
    if (band.rowTag >= 0) {
        if (!m_pageTagSet) {
            m_pageTags.last() = band.rowTag;
            m_pageTagSet = true;
        }
        m_lastTag = band.rowTag;
    }
    RenderPage& page = m_doc.pages.last();
    for (RenderItem item : band.items) {
        item.rect.translate(x, y);
        page.items.append(item);
    }
    // m_y stays where it is, as absolute placement takes no body height. The tiny amount marks the
    // page as used, otherwise newPage() would ignore it and the next label sheet would land on the
    // same page.
    m_used = qMax(m_used, 1e-3);
}

void DocumentBuilder::addOutline(int level, const QString& text) {
    OutlineEntry e;
    e.level = level;
    e.text = text;
    // With three pages, the entry gets index 2, or 3 when a break is pending, since the text that
    // follows opens that page.
    e.page =
        (m_doc.pages.isEmpty() || m_pendingBreak) ? int(m_doc.pages.size()) : int(m_doc.pages.size()) - 1;
    m_doc.outline.append(e);
}

Document DocumentBuilder::finish(const QString& title) {
    endBand();
    if (m_doc.pages.isEmpty()) openPage();
    const int count = int(m_doc.pages.size());
    // The callbacks run before m_pageTags is cleared below, so they can still ask pageTag() for
    // the row of their page. Header items go first and footer items last, which is also the
    // painting order.
    for (int p = 0; p < count; ++p) {
        RenderPage& page = m_doc.pages[p];
        QVector<RenderItem> items;
        if (m_header) {
            double y = m_page.top;
            for (const Band& b : m_header(p, count)) {
                for (RenderItem i : b.items) {
                    i.rect.translate(m_page.left, y);
                    items.append(i);
                }
                y += b.height;
            }
        }
        items += page.items;
        if (m_footer) {
            double y = page.size.height() - m_page.bottom - m_footerReserve;
            for (const Band& b : m_footer(p, count)) {
                for (RenderItem i : b.items) {
                    i.rect.translate(m_page.left, y);
                    items.append(i);
                }
                y += b.height;
            }
        }
        page.items = items;
    }
    m_doc.title = title;
    Document out = m_doc;
    m_doc = Document();
    m_pageTags.clear();
    m_lastTag = -1;
    return out;
}

QFont qtFont(const FontSpec& f, double unitsPerMm) {
    QFont font(f.family);
    // Converts points to millimetres and then to device pixels: 10 points at 600 dpi (about 23.6
    // units per mm) give 83. At least 1, because Qt rejects a pixel size of zero.
    font.setPixelSize(qMax(1, qRound(f.size * 25.4 / 72.0 * unitsPerMm)));
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    return font;
}

namespace {

QRectF scaled(const QRectF& r, double k) {
    return QRectF(r.x() * k, r.y() * k, r.width() * k, r.height() * k);
}

} // namespace

void paintPage(QPainter& painter, const RenderPage& page, double k) {
    painter.save();
    for (const RenderItem& i : page.items) {
        switch (i.kind) {
        case RenderItem::Text: {
            const QRectF r = scaled(i.rect, k);
            if (i.fill.isValid()) painter.fillRect(r, i.fill);
            if (i.lineWidth > 0) {
                painter.setPen(QPen(i.color, i.lineWidth * k));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(r);
            }
            painter.setFont(qtFont(i.font, k));
            painter.setPen(i.color);
            int flags = int(i.align);
            if (i.wrap) flags |= Qt::TextWordWrap;
            painter.drawText(r, flags, i.text);
            break;
        }
        case RenderItem::Line:
            // A width of 0 still draws, as Qt's thinnest pen, whereas a box or text with width 0
            // gets no frame.
            painter.setPen(QPen(i.color, qMax(0.0, i.lineWidth * k)));
            painter.drawLine(QPointF(i.rect.left() * k, i.rect.top() * k),
                             QPointF(i.rect.right() * k, i.rect.bottom() * k));
            break;
        case RenderItem::Box: {
            const QRectF r = scaled(i.rect, k);
            painter.setBrush(i.fill.isValid() ? QBrush(i.fill) : QBrush(Qt::NoBrush));
            if (i.lineWidth > 0)
                painter.setPen(QPen(i.color, i.lineWidth * k));
            else
                painter.setPen(Qt::NoPen);
            painter.drawRect(r);
            break;
        }
        case RenderItem::Picture:
            if (!i.image.isNull()) painter.drawImage(scaled(i.rect, k), i.image);
            break;
        }
    }
    painter.restore();
}

void exportPdf(const Document& doc, const QString& path) {
    const QString fault = QStringLiteral("Die PDF-Datei \"%1\" kann nicht geschrieben werden.").arg(path);
    // Written aside and put in place at the end, so a failure leaves an earlier file whole.
    text::FileWriter file(path);
    if (!file.open()) throw Error(file.error());
    QPdfWriter writer(file.device());
    writer.setResolution(600);
    writer.setTitle(doc.title);
    writer.setCreator(QStringLiteral("ZELTRA 6"));
    // QPageSize takes the portrait size and the orientation turns it: 297 x 210 becomes 210 x 297
    // in landscape.
    auto layoutOf = [](const RenderPage& p) {
        const bool landscape = p.size.width() > p.size.height();
        const QSizeF portrait = landscape ? p.size.transposed() : p.size;
        return QPageLayout(QPageSize(portrait, QPageSize::Millimeter),
                           landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
    };
    // A document without pages is written as one blank page of the default size.
    const QVector<RenderPage> pages = doc.pages.isEmpty() ? QVector<RenderPage>{RenderPage()} : doc.pages;
    // The layout has to be set before begin() starts the first page, and likewise before each
    // newPage() below.
    writer.setPageLayout(layoutOf(pages.first()));
    QPainter painter;
    if (!painter.begin(&writer)) throw Error(fault);
    const double k = writer.resolution() / 25.4;
    for (int p = 0; p < pages.size(); ++p) {
        if (p > 0) {
            writer.setPageLayout(layoutOf(pages[p]));
            writer.newPage();
        }
        paintPage(painter, pages[p], k);
    }
    // Ending the painter completes the PDF data, so it must precede the commit.
    if (!painter.end()) throw Error(fault);
    if (!file.commit()) throw Error(file.error());
}

} // namespace report
