// The run API as the print handlers call it, the runner seam, and the PDF export.
#include "pdf_text.h"
#include "report_fixture.h"
#include "tests/support/test_main.h"

#include "platform/report/error.h"
#include "platform/report/preview.h"

// Follows a report run from the calls on Report, which collect into a Request, through execute,
// which hands that request to the installed runner, to the recorded request or the finished PDF.
// The installed runner is shared by all tests, so a test that installs one must take it out again
// before it ends. Rendering and the page builder are also tested on their own, down to page
// counts, positions and texts.
class TestReport : public QObject {
    Q_OBJECT

    static QString source(const QString& rel) {
        // The tests read their templates from the source tree, so ZELTRA_SOURCE_DIR must be set
        // for the path to lead there.
        return qEnvironmentVariable("ZELTRA_SOURCE_DIR") + "/tests/platform/report/" + rel;
    }

private slots:
    // The order of the calls matters here: settings go to whichever report is selected at that
    // moment, first the main one, then subreport 1, then the main one again.
    void requestFollowsTheCallsStepByStep() {
        // Must be installed before execute below, which would otherwise hand the request to
        // another runner.
        report::RecordingRunner rec;
        report::Report r;
        r.setReportName("/p/Berichte/ZT6_VEREINE.RPT");
        r.setEngineFolder("C:/Windows/CR");
        r.discardSavedData();
        r.setWindowTitle("Stammdaten Vereine");
        r.setWindowMaximized();
        r.setGroupTreeButton();
        r.setPrintSetupButton();
        r.table(0).setPath("/p/Stammdaten/");
        r.table(0).setName("VEREINE.DB");
        // From here until selectMainReport, table(0), discardSavedData and the formulas belong to
        // subreport 1. The main report's table(0) keeps VEREINE.DB.
        r.selectSubreport(1);
        r.discardSavedData();
        r.table(0).setPath("/p/Stammdaten/");
        r.table(0).setName("VEREINE2.DB");
        r.setFormulaNumber("Zeilen", 3);
        r.selectMainReport();
        r.setSelection("{Vereine.Aktiv} = True");
        // The three formula setters differ in what they store: a text is put in quotes, a number
        // becomes its digits, and an expression is passed on unchanged.
        r.setFormulaText("AnschriftText", "Spielausschuss / Abteilungsleiter");
        r.setFormulaNumber("VAnschrift", 1);
        r.setFormulaExpression("Name", "{Vereine.VName}");
        r.group(0).setFieldName("{Vereine.VereinName}");
        r.group(0).setKeepTogether(true);
        r.group(1).setCondition(1);
        r.execute();

        QCOMPARE(rec.requests.size(), 1);
        const report::Request& q = rec.requests.first();
        QCOMPARE(q.reportName, QStringLiteral("/p/Berichte/ZT6_VEREINE.RPT"));
        QCOMPARE(q.engineFolder, QStringLiteral("C:/Windows/CR"));
        QCOMPARE(q.windowTitle, QStringLiteral("Stammdaten Vereine"));
        // The search button was never asked for, so its flag must still be off.
        QVERIFY(q.maximized && q.groupTreeButton && q.printSetupButton && !q.searchButton);
        QVERIFY(q.main.discardSavedData);
        QCOMPARE(q.main.tables.value(0).name, QStringLiteral("VEREINE.DB"));
        QCOMPARE(q.main.selection.value_or(QString()), QStringLiteral("{Vereine.Aktiv} = True"));
        // The lower-case name finds the formula set as "AnschriftText", so the lookup ignores
        // case.
        QCOMPARE(q.formula("anschrifttext"), QStringLiteral("\"Spielausschuss / Abteilungsleiter\""));
        QCOMPARE(q.formula("VAnschrift"), QStringLiteral("1"));
        QCOMPARE(q.formula("Name"), QStringLiteral("{Vereine.VName}"));
        // Field, keep-together and condition are optional for each group, and value_or turns a
        // missing one into a value that fails the comparison.
        QCOMPARE(q.main.groups.value(0).field.value_or(QString()), QStringLiteral("{Vereine.VereinName}"));
        QVERIFY(q.main.groups.value(0).keepTogether.value_or(false));
        QCOMPARE(q.main.groups.value(1).condition.value_or(0), 1);
        // The subreport's settings stay apart from the main report's.
        QVERIFY(q.subreports.value(1).discardSavedData);
        QCOMPARE(q.subreports.value(1).tables.value(0).name, QStringLiteral("VEREINE2.DB"));
        // The second argument picks the subreport. "Zeilen" was set while subreport 1 was
        // selected, so it is found there and not in the main report.
        QCOMPARE(q.formula("Zeilen", 1), QStringLiteral("3"));
        QVERIFY(q.formula("Zeilen").isEmpty());
        // The selection was set after the return to the main report, so here it must be absent
        // altogether.
        QVERIFY(!q.subreports.value(1).selection);
    }

    // The inner block ends the recorder's life, and its destructor must bring back the preview
    // runner.
    void recorderUninstallsItself() {
        {
            report::RecordingRunner rec;
            QCOMPARE(&report::runner(), static_cast<report::Runner*>(&rec));
        }
        QVERIFY(dynamic_cast<report::PreviewRunner*>(&report::runner()));
    }

    // The program folder has no such template, so execute must throw an error that names the full
    // path.
    void executeReportsAMissingTemplate() {
        testsupport::TempProgramFolder folder(testsupport::TempProgramFolder::FoldersOnly);
        report::PdfRunner pdf(folder.path() + "Temp/", false);
        report::setRunner(&pdf);
        report::Report r;
        r.setReportName(folder.path() + "Berichte/ZT6_SPV.RPT");
        try {
            r.execute();
            // The runner is taken out before QFAIL and QCOMPARE on both paths, because these
            // macros leave the function on failure and the installed pointer would then refer to
            // the destroyed pdf object.
            report::setRunner(nullptr);
            QFAIL("executed");
        } catch (const report::Error& e) {
            report::setRunner(nullptr);
            QCOMPARE(e.message(),
                     "Die Berichtdatei \"" + folder.path() + "Berichte/ZT6_SPV.RPT\" wurde nicht gefunden.");
        }
    }

    void pdfSmoke() {
        testsupport::TempProgramFolder folder(testsupport::TempProgramFolder::FoldersOnly);
        QList<QVariantList> rows;
        // Rows 1 to 60 belong to Süd and 61 to 90 to Nord. Numbers are padded to two digits,
        // "Verein 07", so that sorting by text keeps them in numeric order.
        for (int i = 1; i <= 90; ++i)
            rows.append(QVariantList{QString("Verein %1").arg(i, 2, 10, QLatin1Char('0')),
                                     i <= 60 ? "Süd" : "Nord", "Große Straße " + QString::number(i),
                                     i == 3 ? "Köln" : "Weißenfels"});
        fixture::table(folder.path() + "Stammdaten/", "Vereine",
                       {"VereinName:s", "Kreis:s", "Strasse:s", "Ort:s"}, rows);
        report::Report r;
        r.setReportName(source("templates/ZT6_Muster.RPT"));
        r.setWindowTitle("Grüße");
        r.setFormulaText("Titel", "Vereinsliste für Köln – Straßen");
        r.setFormulaNumber("NeueSeite", 1);
        r.table(0).setPath(folder.path() + "Stammdaten/");

        const report::Document doc = report::render(r.request());
        QCOMPARE(doc.pageCount(), 3); // Nord (30 rows), then Süd over two pages (60 rows)

        report::PdfRunner pdf(folder.path() + "Temp/", false);
        // Run directly without being installed, so there is nothing to take out afterwards. The
        // PDF must have as many pages as the model rendered above.
        pdf.run(r.request());
        // The output takes its name from the template, with the ending changed to pdf.
        QCOMPARE(QFileInfo(pdf.lastPath()).fileName(), QStringLiteral("ZT6_Muster.pdf"));
        QFile f(pdf.lastPath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QVERIFY(bytes.startsWith("%PDF-"));
        // Trimmed first, since a line end may follow the end marker.
        QVERIFY(bytes.trimmed().endsWith("%%EOF"));
        QCOMPARE(pdftext::pageCount(bytes), 3);
        QVERIFY(bytes.contains("/MediaBox [0 0 595")); // A4 portrait in points
        const QStringList pages = pdftext::pageTexts(bytes);
        QCOMPARE(pages.size(), 3);
        // Umlauts, ß and the dash must survive the way into the PDF and back; on failure the start
        // of the page text is shown.
        QVERIFY2(pages[0].startsWith("Vereinsliste für Köln – Straßen"), qPrintable(pages[0].left(200)));
        QVERIFY(pages[0].contains("Kreis Nord"));
        // Row 61 is the first of Nord, which comes before Süd although its rows were written last.
        QVERIFY(pages[0].contains("Große Straße 61"));
        QVERIFY(pages[1].contains("Kreis Süd"));
        QVERIFY(pages[2].contains("Seite 3 von 3"));
        QVERIFY(pages[1].contains("Weißenfels"));
    }

    void builderMakesPagesInCode() {
        report::PageSetup page;
        page.landscape = true;
        report::DocumentBuilder b(page);
        // The footer gets the page index from zero and the total, which is known once all pages
        // are laid out. For the second of two pages p is 1 and n is 2, giving "2/2".
        b.setPageFooter(5, [](int p, int n) {
            report::Band band;
            band.height = 5;
            report::RenderItem i;
            i.text = QString("%1/%2").arg(p + 1).arg(n);
            i.rect = QRectF(0, 0, 20, 5);
            band.items << i;
            return QVector<report::Band>{band};
        });
        // Each pass adds four items in a fixed order: text, line, box, picture. The index 4
        // checked below relies on that.
        for (int k = 0; k < 4; ++k) {
            b.beginBand(60, "form");
            b.text(0, 0, 100, 6, QString("Spiel %1").arg(k + 1));
            // 267 mm is the sheet width of 297 less the two 15 mm margins.
            b.line(0, 7, 267, 7);
            b.box(0, 10, 50, 40, 0.3, Qt::black, Qt::yellow);
            QImage img(20, 10, QImage::Format_RGB32);
            img.fill(Qt::green);
            b.picture(60, 10, 40, 20, img);
            b.endBand();
        }
        const report::Document d = b.finish("Spielbericht");
        // Landscape A4: 210 - 30 margins - 5 footer = 175 mm, two bands of 60 mm a page.
        QCOMPARE(d.pageCount(), 2);
        QCOMPARE(d.pages[0].size, QSizeF(297, 210));
        // Lines, boxes and pictures add no texts, and the footer comes after the bands.
        QCOMPARE(d.pages[1].texts(), (QStringList{"Spiel 3", "Spiel 4", "2/2"}));
        QCOMPARE(d.pages[0].items[4].kind, report::RenderItem::Text);
        // Item positions count from the corner of the sheet: 15 mm left margin, and 15 mm top
        // margin plus the first band of 60 mm.
        QCOMPARE(d.pages[0].items[4].rect.topLeft(), QPointF(15, 75));
        // The search ignores case and gives page indexes from zero, so the second page is 1.
        QCOMPARE(d.find("spiel 4"), QVector<int>{1});
        QTemporaryDir dir;
        report::exportPdf(d, dir.filePath("form.pdf"));
        QFile f(dir.filePath("form.pdf"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(pdftext::pageCount(f.readAll()), 2);
    }
};

ZELTRA_TEST_MAIN(TestReport)
#include "tst_report.moc"
