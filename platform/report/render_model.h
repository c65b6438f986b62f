#pragma once
// The render model: pages of positioned text runs, lines, boxes and pictures, in millimetres
// from the page's top left corner. The engine builds it from a template and the data; the
// builder below builds it in code. The preview, printing and the PDF export all draw it, and it
// knows nothing of widgets.
#include "platform/report/template.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVector>
#include <functional>

class QPainter;

namespace report {

struct RenderItem {
    enum Kind { Text, Line, Box, Picture };
    Kind kind = Text;
    QRectF rect;   // Line: from topLeft to bottomRight
    QString text;  // Text
    FontSpec font; // Text
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    bool wrap = false;        // Text: wraps at the rectangle's width
    QColor color = Qt::black; // text colour, line and frame colour
    QColor fill;              // background of text and box; invalid: none
    double lineWidth = 0;     // Line, Box, the frame of a Text (0: no frame)
    QImage image;             // Picture
    QString section;          // name of the template section it came from (tests, search)
};

struct RenderPage {
    QSizeF size{210, 297};
    QVector<RenderItem> items;

    QStringList texts() const;                           // every text run, in drawing order
    QStringList texts(const QString& sectionName) const; // those of one section
};

// One entry of the group tree: a group value and the page it starts on (0-based).
struct OutlineEntry {
    int level = 0;
    QString text;
    int page = 0;
};

struct Document {
    QString title;
    QVector<RenderPage> pages;
    QVector<OutlineEntry> outline;

    int pageCount() const { return int(pages.size()); }
    // The 0-based pages on which a text run contains `needle` (case-insensitive), for search.
    QVector<int> find(const QString& needle) const;
};

// A band: a strip of the page's width holding items relative to its top left corner.
struct Band {
    double height = 0;
    QVector<RenderItem> items;
    QString section;
    bool breakBefore = false; // a new page before this band
    bool breakAfter = false;  // a new page after it
    QString outline;          // a group tree entry that starts with this band
    int outlineLevel = 0;
    int rowTag = -1;           // the data row the band shows (page header/footer context)
    bool keepStart = false;    // marker: the bands up to the matching keepEnd stay on one page
    bool keepEnd = false;      //   when they fit on one
    bool withPrevious = false; // goes to a new page only together with the band before it
};

// Stacks bands down the pages, starting a new page when a band does not fit. Page header and
// footer are drawn per page by callbacks, once the number of pages is known.
class DocumentBuilder {
public:
    explicit DocumentBuilder(const PageSetup& page = PageSetup());

    const PageSetup& pageSetup() const { return m_page; }
    double bodyWidth() const;

    // Called for each page when the document is finished: (page index, page count) -> bands.
    using PageBands = std::function<QVector<Band>(int page, int pageCount)>;
    // `reserve` is the height kept free for the header/footer on every page.
    void setPageHeader(double reserve, PageBands bands);
    void setPageFooter(double reserve, PageBands bands);

    // Band building in code: begin, add items relative to the band, end.
    void beginBand(double height, const QString& section = QString());
    void text(double x, double y, double w, double h, const QString& text, const FontSpec& font = FontSpec(),
              Qt::Alignment align = Qt::AlignLeft, const QColor& color = Qt::black);
    void line(double x1, double y1, double x2, double y2, double width = 0.2,
              const QColor& color = Qt::black);
    void box(double x, double y, double w, double h, double lineWidth = 0.2, const QColor& border = Qt::black,
             const QColor& fill = QColor());
    void picture(double x, double y, double w, double h, const QImage& image);
    void endBand();

    // Places a finished band; a band taller than the remaining space goes to a new page.
    void addBand(const Band& band, double xOffset = 0);
    // A run of bands that stays on one page when it fits on one.
    void addBlock(const QVector<Band>& bands);
    // Places bands in order, honouring keepStart/keepEnd markers.
    void addBands(const QVector<Band>& bands);
    double blockHeight(const QVector<Band>& bands) const;
    // Starts a new page before the next band (no empty page at the end).
    void newPage();
    // Places a band at an absolute position of the current page (labels); starts the page when
    // none is open.
    void placeAt(const Band& band, double x, double y);
    void forcePage(); // opens a new page now
    int currentPage() const { return int(m_doc.pages.size()) - 1; }
    double remaining() const;
    bool pageHasContent() const { return m_used > 0; }

    void addOutline(int level, const QString& text);
    // The row tag of the first tagged band on a page (or the last one before it), -1 when none.
    int pageTag(int page) const { return page >= 0 && page < m_pageTags.size() ? m_pageTags[page] : -1; }

    Document finish(const QString& title = QString());

private:
    void openPage();
    double bodyTop() const { return m_page.top + m_headerReserve; }
    double bodyBottom() const;

    PageSetup m_page;
    Document m_doc;
    double m_y = 0;    // next free position on the current page, absolute
    double m_used = 0; // body height used on the current page
    bool m_pendingBreak = false;
    double m_headerReserve = 0, m_footerReserve = 0;
    PageBands m_header, m_footer;
    Band m_building;
    bool m_inBand = false;
    QVector<int> m_pageTags;
    bool m_pageTagSet = false;
    int m_lastTag = -1;
};

// The font a text is drawn in at `unitsPerMm` device units a millimetre. Its pixel size is
// rounded, so a text is a little wider at one resolution than at another.
QFont qtFont(const FontSpec& f, double unitsPerMm);

// Draws one page; `unitsPerMm` scales millimetres to the painter's device units.
void paintPage(QPainter& painter, const RenderPage& page, double unitsPerMm);
// Writes the document as PDF (A4 unless its pages say otherwise). Throws report::Error.
void exportPdf(const Document& doc, const QString& path);

} // namespace report
