/*
 * Builds report pages from code. FormBand collects RenderItems at millimetre positions in a Band,
 * and FormBuilder hands copies of finished bands to its DocumentBuilder, so later changes to a
 * FormBand do not reach the form. Page headers and footers go in as functions that are asked page
 * by page. Charts take a detour: makeBarChart builds the QChart, chartImage draws it through a
 * temporary view, and FormBand::chart places the result as a picture.
 */
#include "platform/report/form_builder.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QImageReader>
#include <QPixmap>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <cmath>

namespace report {

FontSpec font(double points, bool bold, bool italic, const QString& family) {
    FontSpec f;
    f.family = family;
    f.size = points;
    f.bold = bold;
    f.italic = italic;
    return f;
}

// ---- FormBand ------------------------------------------------------------------------------

FormBand::FormBand(double width, double height, const QString& name) : m_width(width) {
    m_band.height = height;
    m_band.section = name;
}

void FormBand::setOutline(const QString& text, int level) {
    m_band.outline = text;
    m_band.outlineLevel = level;
}

RenderItem FormBand::item(RenderItem::Kind kind, const QRectF& rect) const {
    RenderItem i;
    i.kind = kind;
    i.rect = rect;
    i.section = m_band.section;
    return i;
}

FormBand& FormBand::label(double x, double y, const QString& text, const FontSpec& f, Qt::Alignment align,
                          double w, double h, const QColor& color) {
    // A label that starts beyond the right edge gets width 0 instead of a negative one.
    if (w <= 0) w = qMax(0.0, m_width - x);
    // Points become millimetres through 72 points per inch: 10 points give 10 * 25.4 / 72 * 1.35,
    // about 4.76 mm.
    if (h <= 0) h = f.size * 25.4 / 72.0 * 1.35; // one line with the font's leading
    RenderItem i = item(RenderItem::Text, QRectF(x, y, w, h));
    i.text = text;
    i.font = f;
    // The default alignment, AlignLeft, has no vertical part; such labels sit at the top.
    i.align = (align & Qt::AlignHorizontal_Mask) |
              (align & Qt::AlignVertical_Mask ? align & Qt::AlignVertical_Mask : Qt::AlignTop);
    i.color = color;
    m_band.items.append(i);
    return *this;
}

FormBand& FormBand::memo(const QRectF& rect, const QString& text, const FontSpec& f, Qt::Alignment align) {
    RenderItem i = item(RenderItem::Text, rect);
    i.text = text;
    i.font = f;
    i.align = (align & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
    i.wrap = true;
    m_band.items.append(i);
    return *this;
}

FormBand& FormBand::line(double x1, double y1, double x2, double y2, double width, const QColor& color) {
    // The rectangle carries the two end points, so its width or height may be zero or negative.
    // Normalizing it would turn a rising line into a falling one.
    RenderItem i = item(RenderItem::Line, QRectF(QPointF(x1, y1), QPointF(x2, y2)));
    i.lineWidth = width;
    i.color = color;
    m_band.items.append(i);
    return *this;
}

FormBand& FormBand::hline(double y, double strip, double width, const QColor& color) {
    // The middle of the strip: y 12.7 with strip 4.5 puts the line at 14.95.
    const double at = y + strip / 2;
    return line(0, at, m_width, at, width, color);
}

FormBand& FormBand::box(const QRectF& rect, double lineWidth, const QColor& border, const QColor& fill) {
    RenderItem i = item(RenderItem::Box, rect);
    i.lineWidth = lineWidth;
    i.color = border;
    i.fill = fill;
    m_band.items.append(i);
    return *this;
}

FormBand& FormBand::picture(const QRectF& rect, const QImage& image, PictureFit fit, double dpi) {
    // The overload for files relies on this: a failed read gives a null image, and the band stays
    // as it was.
    if (image.isNull()) return *this;
    QRectF r = rect;
    if (fit != PictureFit::Stretch) {
        // Natural turns pixels into millimetres, 192 pixels at 96 dpi being 50.8 mm. KeepAspect
        // uses only the proportions and may also enlarge the image.
        QSizeF size = fit == PictureFit::Natural
                          ? QSizeF(px(image.width(), dpi), px(image.height(), dpi))
                          : QSizeF(image.size()).scaled(rect.size(), Qt::KeepAspectRatio);
        if (fit == PictureFit::Natural && (size.width() > rect.width() || size.height() > rect.height()))
            size = size.scaled(rect.size(), Qt::KeepAspectRatio); // larger than its place: shrunk
        r = QRectF(QPointF(rect.center().x() - size.width() / 2, rect.center().y() - size.height() / 2),
                   size);
    }
    RenderItem i = item(RenderItem::Picture, r);
    i.image = image;
    m_band.items.append(i);
    return *this;
}

FormBand& FormBand::picture(const QRectF& rect, const QString& file, PictureFit fit, double dpi) {
    QImageReader reader(file);
    // The file's content decides the format, so a wrong extension does no harm.
    reader.setDecideFormatFromContent(true);
    return picture(rect, reader.read(), fit, dpi);
}

FormBand& FormBand::chart(const QRectF& rect, QChart* chart, double dpi) {
    if (!chart) return *this;
    // At 96 dpi a width of 78.6 mm becomes 297 pixels. A very small rectangle still gets one pixel
    // each way, since an empty picture would be left out.
    const QSize pixels(qMax(1, qRound(rect.width() * dpi / 25.4)),
                       qMax(1, qRound(rect.height() * dpi / 25.4)));
    return picture(rect, chartImage(chart, pixels), PictureFit::Stretch);
}

// ---- Charts --------------------------------------------------------------------------------

QChart* makeBarChart(const BarChartSpec& chartDef) {
    auto* chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setTitle(chartDef.title);
    chart->legend()->setVisible(chartDef.legend);
    chart->setBackgroundRoundness(0);
    // One set per bar, holding its value at its own category only, stacked: so every bar
    // keeps a colour of its own.
    auto* series = new QStackedBarSeries;
    QStringList categories;
    double top = 0;
    for (int b = 0; b < chartDef.bars.size(); ++b) {
        const ChartBar& bar = chartDef.bars[b];
        categories << bar.label;
        auto* set = new QBarSet(bar.label);
        for (int k = 0; k < chartDef.bars.size(); ++k)
            *set << (k == b ? bar.value : 0.0);
        set->setColor(bar.color);
        set->setBorderColor(chartDef.outline.isValid() ? chartDef.outline : bar.color.darker(160));
        set->setLabelColor(Qt::black);
        series->append(set);
        top = qMax(top, bar.value);
    }
    series->setBarWidth(0.6);
    series->setLabelsVisible(chartDef.valueLabels);
    series->setLabelsFormat(QStringLiteral("@value"));
    series->setLabelsPosition(QAbstractBarSeries::LabelsInsideEnd);
    chart->addSeries(series);
    auto* x = new QBarCategoryAxis;
    x->append(categories);
    x->setTitleText(chartDef.axisTitle);
    chart->addAxis(x, Qt::AlignBottom);
    series->attachAxis(x);
    auto* y = new QValueAxis;
    // Whole-number steps, few enough that the labels fit a chart of a few centimetres.
    double max = chartDef.max.value_or(qMax(1.0, top));
    double step = 1;
    // Tries the steps 1, 2, 5, 10, 20, 50 and so on until at most four fit into the maximum. For
    // 23, step 5 still gives 4.6, so 10 is taken.
    for (double base = 1; max / step > 4; base *= 10)
        for (double f : {1.0, 2.0, 5.0})
            if (max / (step = base * f) <= 4) break;
    // Only a maximum taken from the values is rounded up to a whole step, 23 to 30 with step 10;
    // one set by the caller stays exact.
    if (!chartDef.max) max = std::ceil(max / step) * step;
    y->setRange(0, max);
    // A fixed maximum need not be a multiple of the step; its ticks can then fall on fractions and
    // need a decimal place.
    y->setLabelFormat(max / step == std::floor(max / step) ? QStringLiteral("%d") : QStringLiteral("%.1f"));
    // One tick more than there are steps: 30 with step 10 gives four, at 0, 10, 20 and 30. A fixed
    // maximum far below one step still gets the two end ticks.
    y->setTickCount(qBound(2, int(std::round(max / step)) + 1, 11));
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(y);
    return chart;
}

QImage chartImage(QChart* chart, const QSize& pixels) {
    if (!chart) return QImage();
    QChartView view;
    // setChart() releases the view's previous chart to the caller, so its own chart must be
    // fetched before the exchange and deleted after it.
    QChart* own = view.chart();
    view.setChart(chart);
    delete own;
    view.setRenderHint(QPainter::Antialiasing);
    view.setFrameShape(QFrame::NoFrame);
    view.setBackgroundBrush(chart->backgroundBrush());
    view.resize(pixels);
    const QImage image = view.grab().toImage();
    // Hands the chart back: the view deletes only what it holds when it goes.
    view.setChart(new QChart);
    return image;
}

// ---- FormBuilder ---------------------------------------------------------------------------

FormBuilder::FormBuilder(const PageSetup& page) : m_builder(page) {}

FormBand FormBuilder::band(double height, const QString& name) const {
    return FormBand(width(), height, name);
}

namespace {
DocumentBuilder::PageBands bandsOn(const Band& band, FormBuilder::Pages on) {
    // The function keeps its own copy of the band, so the caller's FormBand may be gone when the
    // pages are made.
    return [band, on](int page, int count) {
        // Pages count from 0, which makes the last one count - 1. On a form of one page FirstPage
        // and LastPage both apply.
        const bool shown = on == FormBuilder::EveryPage || (on == FormBuilder::FirstPage && page == 0) ||
                           (on == FormBuilder::LastPage && page == count - 1);
        return shown ? QVector<Band>{band} : QVector<Band>{};
    };
}
} // namespace

void FormBuilder::setPageHeader(const FormBand& band, Pages on) {
    m_builder.setPageHeader(band.height(), bandsOn(band.band(), on));
}

void FormBuilder::setPageFooter(const FormBand& band, Pages on) {
    m_builder.setPageFooter(band.height(), bandsOn(band.band(), on));
}

void FormBuilder::add(const FormBand& band) {
    m_builder.addBand(band.band());
}

void FormBuilder::addKeepTogether(const QVector<FormBand>& bands) {
    QVector<Band> list;
    for (const FormBand& b : bands)
        list << b.band();
    m_builder.addBlock(list);
}

void FormBuilder::newPage() {
    m_builder.newPage();
}

Document FormBuilder::finish(const QString& title) {
    return m_builder.finish(title);
}

} // namespace report
