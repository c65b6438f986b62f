// Report forms built in code: labels, lines, pictures and charts at millimetre positions, the
// footer on the last page only, a chart rendered to a picture, and the form in the preview.
#include "pdf_text.h"
#include "tests/support/fakes.h"
#include "tests/support/test_main.h"

#include "platform/report/form_builder.h"
#include "platform/report/preview.h"

#include <QChart>
#include <QTemporaryDir>

namespace {

// Home and away bar colours. They differ by 255 in blue, far beyond the tolerance in pixelsOf(),
// so a pixel counted for one cannot count for the other.
const QColor kAqua(0, 255, 255), kLime(0, 255, 0);

// How many pixels of `image` are close to `c`.
int pixelsOf(const QImage& image, const QColor& c) {
    // Brings the picture to one plain 32-bit layout first, so the comparison below works the same
    // for whatever format the caller's image has.
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor p = img.pixelColor(x, y);
            // A channel may be off by up to 23; a difference of 24 no longer counts. That admits
            // slightly blended pixels while keeping other chart colours out.
            if (qAbs(p.red() - c.red()) < 24 && qAbs(p.green() - c.green()) < 24 &&
                qAbs(p.blue() - c.blue()) < 24)
                ++n;
        }
    return n;
}

// Returns the first text item that matches exactly, case included, or nullptr. The pointer leads
// into page.items, so it holds only while the document lives unchanged.
const report::RenderItem* itemWithText(const report::RenderPage& page, const QString& text) {
    for (const report::RenderItem& i : page.items)
        if (i.kind == report::RenderItem::Text && i.text == text) return &i;
    return nullptr;
}

QVector<const report::RenderItem*> items(const report::RenderPage& page, report::RenderItem::Kind kind) {
    QVector<const report::RenderItem*> out;
    for (const report::RenderItem& i : page.items)
        if (i.kind == kind) out << &i;
    return out;
}

// The player statistics print: title band, details with a chart, footer on the last page.
report::Document statistics(QChart* chart) {
    report::PageSetup page;
    // Margins of 10 mm on a 210 x 297 mm page leave a body of 190 x 277 mm; the expected positions
    // below are derived from these numbers.
    page.left = page.top = page.right = page.bottom = 10;
    report::FormBuilder form(page);
    // The three bands take 50.5 + 211.1 + 14.8 = 276.4 mm of the 277 mm body. With just 0.6 mm to
    // spare, a taller band would break the test's expectation of a single page.
    report::FormBand title = form.band(50.5, "Titel");
    title.label(0, 5.3, "Spielerstatistik", report::font(16, true, true));
    // No width is given, so the label reaches from 59.3 mm to the right edge of the body, and
    // right alignment puts the name flush with that edge.
    title.label(59.3, 5.3, "Müller, Thomas", report::font(16, true, true), Qt::AlignRight);
    // The arguments are the top and height of a strip, not the line itself: the line is drawn in
    // the middle, at 12.7 + 4.5 / 2 = 14.95 mm in the band.
    title.hline(12.7, 4.5);
    title.label(42.3, 20.1, "Spielzeit", report::font(12, true));
    title.label(96.3, 20.1, "2025/2026", report::font(12, true));
    form.add(title);
    report::FormBand detail = form.band(211.1, "Details");
    // Centring needs a width to centre in. Passing form.width() centres the heading over the whole
    // body instead of over the space right of its start.
    detail.label(0, 87.8, "Tore", report::font(12, true), Qt::AlignHCenter, form.width());
    detail.label(109.0, 154.5, "Heim / Auswärts", report::font(12, true), Qt::AlignHCenter, 78.6);
    detail.chart(QRectF(109.0, 159.8, 78.6, 47.6), chart);
    form.add(detail);
    report::FormBand footer = form.band(14.8, "Fuss");
    footer.hline(0.5, 2.4);
    // The footer band is handed over here and not through add(), since it goes to the foot of the
    // page and does not follow the details. It has to be set before finish() builds the pages.
    form.setPageFooter(footer, report::FormBuilder::LastPage);
    return form.finish("Spielerstatistik");
}

report::BarChartSpec homeAway(int home, int away) {
    report::BarChartSpec chartDef;
    // The casts are needed because a braced initializer does not accept the narrowing from an int
    // variable to double.
    chartDef.bars = {{"Heim:", double(home), kAqua}, {"Ausw:", double(away), kLime}};
    return chartDef;
}

} // namespace

// Each test builds its own form or band and then checks the resulting items: rectangles in
// millimetres, texts and images. Qt Test runs a slot once for each row that the slot of the same
// name with _data supplies.
class TestFormBuilder : public QObject {
    Q_OBJECT

private slots:
    void labelsLinesAndAChartLandAtTheirPlaces() {
        // The test owns the chart and lends it to statistics(), which leaves a finished picture in
        // the document; the checks below read that picture and not the chart.
        std::unique_ptr<QChart> chart(report::makeBarChart(homeAway(3, 5)));
        const report::Document doc = statistics(chart.get());
        QCOMPARE(doc.pageCount(), 1);
        QCOMPARE(doc.title, QStringLiteral("Spielerstatistik"));
        const report::RenderPage& p = doc.pages[0];
        // Millimetres from the band's corner, the band at the page's 10 mm margins.
        const report::RenderItem* t = itemWithText(p, "Spielerstatistik");
        QVERIFY(t);
        QCOMPARE(t->rect.topLeft(), QPointF(10, 15.3));
        QVERIFY(t->font.bold && t->font.italic && t->font.size == 16);
        const report::RenderItem* name = itemWithText(p, "Müller, Thomas");
        QVERIFY(name);
        QVERIFY(name->align & Qt::AlignRight);
        // The band starts at the 10 mm margin, so 10 + 59.3 = 69.3. The right edge is 10 + 190 =
        // 200.
        QCOMPARE(name->rect.left(), 69.3);
        QCOMPARE(name->rect.right(), 200.0); // the right edge of the body
        const report::RenderItem* tore = itemWithText(p, "Tore");
        QVERIFY(tore && (tore->align & Qt::AlignHCenter));
        QCOMPARE(tore->rect.left(), 10.0);
        QCOMPARE(tore->rect.width(), 190.0);
        QCOMPARE(itemWithText(p, "2025/2026")->rect.topLeft(), QPointF(106.3, 30.1));
        // The title line in the middle of its strip, across the body.
        const auto lines = items(p, report::RenderItem::Line);
        QCOMPARE(lines.size(), 2);
        // A line is stored as a flat rectangle: both corners have y = 24.95, so the height is 0
        // and the width is the 190 mm of the body.
        QCOMPARE(lines[0]->rect, QRectF(QPointF(10, 10 + 12.7 + 2.25), QPointF(200, 10 + 12.7 + 2.25)));
        // The footer sits at the bottom of the (last) page.
        QCOMPARE(lines[1]->rect.top(), 297 - 10 - 14.8 + 0.5 + 1.2);
        // The band name limits the texts to the details, so title and footer do not appear, and
        // they come in the order in which the labels were added.
        QCOMPARE(p.texts("Details"), (QStringList{"Tore", "Heim / Auswärts"}));

        // The chart as a picture of its place, at 96 dpi, showing both coloured bars.
        const auto pictures = items(p, report::RenderItem::Picture);
        QCOMPARE(pictures.size(), 1);
        QCOMPARE(pictures[0]->rect, QRectF(119.0, 10 + 50.5 + 159.8, 78.6, 47.6));
        const QImage img = pictures[0]->image;
        // 78.6 mm gives 297.07 and 47.6 mm gives 179.91 pixels, so rounding leads to a picture of
        // 297 x 180.
        QCOMPARE(img.size(), QSize(qRound(78.6 / 25.4 * 96), qRound(47.6 / 25.4 * 96)));
        QVERIFY(pixelsOf(img, kAqua) > 100);
        QVERIFY(pixelsOf(img, kLime) > pixelsOf(img, kAqua)); // 5 goals away, 3 at home

        // It renders: the PDF holds the page with its texts.
        QTemporaryDir dir;
        report::exportPdf(doc, dir.filePath("statistik.pdf"));
        // Declared after the temporary directory and therefore destroyed before it: the file is
        // closed by the time the directory is removed.
        QFile f(dir.filePath("statistik.pdf"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QCOMPARE(pdftext::pageCount(bytes), 1);
        const QString text = pdftext::pageTexts(bytes).value(0);
        QVERIFY2(text.contains("Spielerstatistik") && text.contains("Müller, Thomas") &&
                     text.contains("Heim / Auswärts"),
                 qPrintable(text));
        QVERIFY(bytes.contains("/Subtype /Image"));
    }

    // Renders one chart twice at different sizes. This works only if chartImage() neither deletes
    // nor keeps the chart, which the unique_ptr still owns and frees at the end.
    void chartStaysTheCallers() {
        std::unique_ptr<QChart> chart(report::makeBarChart(homeAway(0, 2)));
        const QImage a = report::chartImage(chart.get(), QSize(300, 180));
        const QImage b =
            report::chartImage(chart.get(), QSize(150, 90)); // drawn again after the first view went
        QCOMPARE(a.size(), QSize(300, 180));
        QCOMPARE(b.size(), QSize(150, 90));
        QVERIFY(pixelsOf(a, kLime) > 50);
        QCOMPARE(pixelsOf(a, kAqua), 0); // a bar of 0 shows nothing
        QCOMPARE(chart->series().size(), 1);
        // Without a chart the result is a null image, not a crash or an empty picture of the
        // requested size.
        QVERIFY(report::chartImage(nullptr, QSize(10, 10)).isNull());
    }

    void picturesFitAsAsked_data() {
        QTest::addColumn<int>("fit");
        QTest::addColumn<QRectF>("expected");
        // A 200 x 100 pixel picture in a place of 100 x 100 mm at 20 mm, 10 mm.
        QTest::newRow("gestreckt") << int(report::PictureFit::Stretch) << QRectF(20, 10, 100, 100);
        // The 2:1 picture is limited by the width: 100 mm wide makes it 50 mm high. The remaining
        // 50 mm are split above and below, so it starts at 10 + 25 = 35 mm.
        QTest::newRow("Seitenverhältnis") << int(report::PictureFit::KeepAspect) << QRectF(20, 35, 100, 50);
        // At 96 dpi the picture measures about 52.92 x 26.46 mm. The middle of the place is (70,
        // 60), so its corner lies at about (43.54, 46.77).
        QTest::newRow("eigene Größe, zentriert")
            << int(report::PictureFit::Natural)
            << QRectF(70 - 200 * 25.4 / 96 / 2, 60 - 100 * 25.4 / 96 / 2, 200 * 25.4 / 96, 100 * 25.4 / 96);
    }
    void picturesFitAsAsked() {
        QFETCH(int, fit);
        QFETCH(QRectF, expected);
        QImage img(200, 100, QImage::Format_RGB32);
        img.fill(Qt::red);
        // A band can be filled without a builder. Its items then keep positions relative to the
        // band, so no page margin enters the expected rectangles.
        report::FormBand band(190, 120);
        band.picture(QRectF(20, 10, 100, 100), img, report::PictureFit(fit));
        QCOMPARE(band.band().items.size(), 1);
        const QRectF r = band.band().items[0].rect;
        QVERIFY2(qAbs(r.x() - expected.x()) < 1e-6 && qAbs(r.y() - expected.y()) < 1e-6 &&
                     qAbs(r.width() - expected.width()) < 1e-6 && qAbs(r.height() - expected.height()) < 1e-6,
                 qPrintable(QString("%1 %2 %3 %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())));
    }

    void pictureFileAndMissingFile() {
        QTemporaryDir dir;
        QImage img(681, 371, QImage::Format_RGB32);
        img.fill(Qt::darkGreen);
        QVERIFY(img.save(dir.filePath("TEST.BMP"), "BMP"));
        report::FormBand band(180, 120, "Bild");
        // At 96 dpi, 681 pixels are 180.18 mm, slightly wider than the band's 180 mm. The check on
        // the width shows that the picture is neither cut nor shrunk to the band.
        band.picture(QRectF(0, 30, report::px(681), report::px(371)), dir.filePath("TEST.BMP"));
        band.picture(QRectF(0, 30, 10, 10), dir.filePath("fehlt.bmp")); // left out
        QCOMPARE(band.band().items.size(), 1);
        QCOMPARE(band.band().items[0].image.size(), QSize(681, 371));
        QCOMPARE(band.band().items[0].rect.width(), 681 * 25.4 / 96);
    }

    void footerOnTheLastPageOnlyAndBandsFlowOn() {
        report::FormBuilder form;
        report::FormBand footer = form.band(10, "Fuss");
        footer.label(0, 0, "Ende");
        form.setPageFooter(footer, report::FormBuilder::LastPage);
        // A fourth band would need 320 mm, more than the page offers, so block 4 starts the second
        // page as a whole.
        for (int k = 1; k <= 5; ++k) {
            report::FormBand b = form.band(80, "Zeile");
            b.label(0, 0, QString("Block %1").arg(k));
            if (k == 4) b.setOutline("Vierter Block");
            form.add(b);
        }
        const report::Document d = form.finish();
        // 297 - 30 - 10 = 257 mm: three bands of 80 mm a page.
        QCOMPARE(d.pageCount(), 2);
        QCOMPARE(d.pages[0].texts(), (QStringList{"Block 1", "Block 2", "Block 3"}));
        QCOMPARE(d.pages[1].texts(), (QStringList{"Block 4", "Block 5", "Ende"}));
        QCOMPARE(d.outline.size(), 1);
        // The outline counts pages from 0, so block 4 on the second page gives 1.
        QCOMPARE(d.outline[0].page, 1);
    }

    void formShowsInThePreview() {
        std::unique_ptr<QChart> chart(report::makeBarChart(homeAway(1, 1)));
        const report::Document doc = statistics(chart.get());
        // Stays at -1 if the handler below does not run, so the comparison after showPreview()
        // also proves that the preview opened.
        int pages = -1;
        QString title;
        // The handler has to be registered before showPreview(), under the name passed there. It
        // copies what it needs into the captured locals, so the checks afterwards do not touch the
        // dialog.
        testsupport::runner().onOpen("TSpStatQR1", [&](QDialog* w) {
            auto* p = qobject_cast<report::TReportPreview*>(w);
            QVERIFY(p);
            pages = p->state().pageCount();
            title = p->windowTitle();
        });
        report::PreviewOptions o;
        o.title = "Spielerstatistik";
        report::showPreview(doc, o, nullptr, "TSpStatQR1");
        QCOMPARE(pages, 1);
        QCOMPARE(title, QStringLiteral("Spielerstatistik"));
    }
};

// The moc output is included after the class because a Q_OBJECT class defined in a source file
// needs its meta-object code in the same translation unit.
ZELTRA_TEST_MAIN(TestFormBuilder)
#include "tst_form_builder.moc"
