#pragma once
// Report forms built in code: bands holding labels, lines, boxes, pictures and charts at
// millimetre positions, stacked into pages and shown in the same preview as the templates.
//
//   report::FormBuilder form(page);                     // A4 portrait, margins from `page`
//   report::FormBand title = form.band(50.5, "Titel");
//   title.label(0, 5.3, "Spielerstatistik", report::font(16, true, true));
//   title.label(59.3, 5.3, name, report::font(16, true, true), Qt::AlignRight); // to the right edge
//   title.hline(12.7, 4.5);                             // across the band, mid-strip
//   title.chart(QRectF(109.0, 105.8, 78.6, 47.6), chart);
//   form.add(title);
//   form.setPageFooter(footer, report::FormBuilder::LastPage);
//   report::showPreview(form.finish("Spielerstatistik"), options, this);
//
// Positions are millimetres from the band's top left corner; px() turns design pixels (96 per
// inch) into millimetres.
#include "platform/report/render_model.h"

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QVector>
#include <optional>

class QChart;

namespace report {

// Design pixels at `dpi` as millimetres.
inline double px(double pixels, double dpi = 96) {
    return pixels * 25.4 / dpi;
}

FontSpec font(double points, bool bold = false, bool italic = false,
              const QString& family = QStringLiteral("DejaVu Sans"));

enum class PictureFit {
    Stretch,    // fills the rectangle
    KeepAspect, // as large as fits, centred
    Natural,    // its own size at the given dpi, centred
};

class FormBand {
public:
    FormBand(double width, double height, const QString& name = QString());

    double width() const { return m_width; }
    double height() const { return m_band.height; }
    void setHeight(double h) { m_band.height = h; }
    // A new page before or after the band.
    void setBreakBefore(bool on) { m_band.breakBefore = on; }
    void setBreakAfter(bool on) { m_band.breakAfter = on; }
    // A group tree entry that starts with this band.
    void setOutline(const QString& text, int level = 0);

    // A label. `w` 0: to the band's right edge (a right-aligned label ends there); `h` 0: one
    // line of the font. AlignHCenter centres it over [x, x + w].
    FormBand& label(double x, double y, const QString& text, const FontSpec& f = FontSpec(),
                    Qt::Alignment align = Qt::AlignLeft, double w = 0, double h = 0,
                    const QColor& color = Qt::black);
    // Text wrapped at the rectangle's width.
    FormBand& memo(const QRectF& rect, const QString& text, const FontSpec& f = FontSpec(),
                   Qt::Alignment align = Qt::AlignLeft);
    FormBand& line(double x1, double y1, double x2, double y2, double width = 0.2,
                   const QColor& color = Qt::black);
    // A horizontal line across the band in the middle of the strip [y, y + strip].
    FormBand& hline(double y, double strip = 0, double width = 0.2, const QColor& color = Qt::black);
    FormBand& box(const QRectF& rect, double lineWidth = 0.2, const QColor& border = Qt::black,
                  const QColor& fill = QColor());
    FormBand& picture(const QRectF& rect, const QImage& image, PictureFit fit = PictureFit::Stretch,
                      double dpi = 96);
    // A picture file; a missing or unreadable file is left out.
    FormBand& picture(const QRectF& rect, const QString& file, PictureFit fit = PictureFit::Stretch,
                      double dpi = 96);
    // The chart drawn into a picture of the rectangle's size at `dpi`; the chart stays the
    // caller's.
    FormBand& chart(const QRectF& rect, QChart* chart, double dpi = 96);

    const Band& band() const { return m_band; }

private:
    RenderItem item(RenderItem::Kind kind, const QRectF& rect) const;

    double m_width;
    Band m_band;
};

// One bar of a bar chart.
struct ChartBar {
    QString label;
    double value = 0;
    QColor color = Qt::green;
};

struct BarChartSpec {
    QString title; // empty: no title
    QVector<ChartBar> bars;
    bool valueLabels = true; // each bar carries its value
    bool legend = false;
    QColor outline;            // bar outline; invalid: the bar's colour, darker
    QString axisTitle;         // under the categories
    std::optional<double> max; // value axis maximum; default from the values
};

// A bar chart whose bars are coloured one by one, labelled with their label (categories) and
// value; the caller owns it.
QChart* makeBarChart(const BarChartSpec& chartDef);
// The chart drawn into a picture of `pixels` through a chart view (QChartView::grab()). The
// chart stays the caller's and keeps its scene.
QImage chartImage(QChart* chart, const QSize& pixels);

// Stacks bands down the pages of a form.
class FormBuilder {
public:
    enum Pages { EveryPage, FirstPage, LastPage };

    explicit FormBuilder(const PageSetup& page = PageSetup());

    const PageSetup& pageSetup() const { return m_builder.pageSetup(); }
    double width() const { return m_builder.bodyWidth(); } // between the margins
    // A band of the body's width.
    FormBand band(double height, const QString& name = QString()) const;

    // Drawn at the top (bottom) of the pages `on` names; its height is kept free on every page.
    void setPageHeader(const FormBand& band, Pages on = EveryPage);
    void setPageFooter(const FormBand& band, Pages on = EveryPage);

    // Places a band; one that does not fit the rest of the page starts the next.
    void add(const FormBand& band);
    // Bands that stay on one page when they fit on one.
    void addKeepTogether(const QVector<FormBand>& bands);
    void newPage();

    Document finish(const QString& title = QString());

    DocumentBuilder& builder() { return m_builder; }

private:
    DocumentBuilder m_builder;
};

} // namespace report
