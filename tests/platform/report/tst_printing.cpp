// Printing the render model through QPrinter: the pages of the model, page ranges and copies as
// the print dialog gives them, and the preview's print and print-setup buttons through the
// dialog seam.
#include "pdf_text.h"
#include "tests/support/drive.h"
#include "tests/support/test_main.h"

#include "platform/report/preview.h"
#include "platform/report/printing.h"

#include <QPageRanges>
#include <QPrinter>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

// Four pages "Seite 1" .. "Seite 4".
report::Document fourPages() {
    // The break is requested between pages and not after the last one, so p = 4 ends its band and
    // goes straight to finish.
    report::DocumentBuilder b;
    for (int p = 1; p <= 4; ++p) {
        b.beginBand(20);
        b.text(0, 0, 100, 6, QString("Seite %1").arg(p));
        b.endBand();
        if (p < 4) b.newPage();
    }
    return b.finish("Vier Seiten");
}

// Reads a PDF back as one trimmed text per page, in sheet order. A file that can't be opened gives
// the single entry "<kein PDF>", which matches no expected page list and so shows up in the failed
// comparison.
QStringList printedPages(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {"<kein PDF>"};
    QStringList out;
    for (const QString& t : pdftext::pageTexts(f.readAll()))
        out << t.trimmed();
    return out;
}

// Answers the dialogs as a user would: a PDF file as the printer, with the given pages.
class ScriptedDialogs : public report::PrintDialogs {
public:
    // Registers itself by plain pointer and takes the registration back in the destructor. The
    // object therefore has to live as long as print or setup buttons are being clicked, and no
    // later test reaches a destroyed one.
    ScriptedDialogs() { report::setPrintDialogs(this); }
    ~ScriptedDialogs() override { report::setPrintDialogs(nullptr); }

    // Counts the call before looking at accept, so a cancelled setup is counted too. Landscape is
    // the one change made, which lets a test recognise it on the preview's printer.
    bool pageSetup(QPrinter& printer, QWidget*) override {
        ++setups;
        if (!accept) return false;
        printer.setPageOrientation(QPageLayout::Landscape);
        return true;
    }
    bool print(QPrinter& printer, int pageCount, int currentPage, QWidget*) override {
        // Recorded before the accept check, so a cancelled dialog also leaves its page count and
        // current page here.
        asked << QPair<int, int>(pageCount, currentPage);
        if (!accept) return false;
        // As the real dialog does: the page layout shown stays when the output goes to a file.
        const QPageLayout layout = printer.pageLayout();
        // Switching the format can change the printer's page layout, so the copy has to be read
        // before this call and written back after it.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageLayout(layout);
        printer.setOutputFileName(file);
        printer.setPrintRange(range);
        // The pages text is parsed just for a page range; with another choice the printer's ranges
        // stay as they were.
        if (range == QPrinter::PageRange) printer.setPageRanges(QPageRanges::fromString(pages));
        printer.setCopyCount(copies);
        return true;
    }

    // The defaults describe a user who accepts and prints one copy of all pages. The values are
    // read at the moment of the click, so a test can change them between two clicks.
    bool accept = true;
    QString file, pages;
    QPrinter::PrintRange range = QPrinter::AllPages;
    int copies = 1;
    int setups = 0;
    QList<QPair<int, int>> asked;
};

} // namespace

// Prints small documents to PDF files and reads the page texts back, so that what counts is the
// sheets that come out. Two tests call preparePrinter and printDocument directly. The other two
// click through a TReportPreview while ScriptedDialogs stands in for the user, so the dialogs
// object must exist before the first click.
class TestPrinting : public QObject {
    Q_OBJECT

private slots:
    // The range travels as int and is cast back to the enum in the test. The expected list holds
    // the sheets in output order, and its length is also the count that printDocument must return.
    void printsTheSelectedPagesAndCopies_data() {
        QTest::addColumn<int>("range");
        QTest::addColumn<QString>("pages");
        QTest::addColumn<int>("copies");
        QTest::addColumn<bool>("collate");
        QTest::addColumn<QStringList>("expected");
        const int all = QPrinter::AllPages, range = QPrinter::PageRange, current = QPrinter::CurrentPage;
        QTest::newRow("alle") << all << "" << 1 << true
                              << QStringList{"Seite 1", "Seite 2", "Seite 3", "Seite 4"};
        QTest::newRow("von bis") << range << "2-3" << 1 << true << QStringList{"Seite 2", "Seite 3"};
        QTest::newRow("Liste") << range << "1,3-4" << 1 << true
                               << QStringList{"Seite 1", "Seite 3", "Seite 4"};
        // The document ends at page 4, so of 4 to 9 one sheet remains and the missing pages are
        // dropped without an error.
        QTest::newRow("über das Ende") << range << "4-9" << 1 << true << QStringList{"Seite 4"};
        // The test passes current page 1, counted from zero, which is "Seite 2".
        QTest::newRow("aktuelle Seite") << current << "" << 1 << true << QStringList{"Seite 2"};
        // Collated copies repeat the whole set: 1, 2, then 1, 2 again. The next row turns
        // collating off and gets each page twice in a row: 1, 1, 2, 2.
        QTest::newRow("2 Exemplare sortiert")
            << range << "1-2" << 2 << true << QStringList{"Seite 1", "Seite 2", "Seite 1", "Seite 2"};
        QTest::newRow("2 Exemplare ungeordnet")
            << range << "1-2" << 2 << false << QStringList{"Seite 1", "Seite 1", "Seite 2", "Seite 2"};
    }
    void printsTheSelectedPagesAndCopies() {
        QFETCH(int, range);
        QFETCH(QString, pages);
        QFETCH(int, copies);
        QFETCH(bool, collate);
        QFETCH(QStringList, expected);
        QTemporaryDir dir;
        const report::Document doc = fourPages();
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        report::preparePrinter(printer, doc);
        printer.setOutputFileName(dir.filePath("druck.pdf"));
        printer.setPrintRange(QPrinter::PrintRange(range));
        if (!pages.isEmpty()) printer.setPageRanges(QPageRanges::fromString(pages));
        printer.setCopyCount(copies);
        printer.setCollateCopies(collate);
        // The result counts sheets including copies: pages 1-2 in two copies give 4.
        QCOMPARE(report::printDocument(doc, printer, 1), int(expected.size()));
        QCOMPARE(printedPages(dir.filePath("druck.pdf")), expected);
    }

    // The landscape document must turn the printer by itself; nothing in the test sets the
    // printer's orientation.
    void printerTakesThePagesPaper() {
        report::PageSetup landscape;
        landscape.landscape = true;
        report::DocumentBuilder b(landscape);
        b.beginBand(10);
        b.text(0, 0, 100, 6, "Quer");
        b.endBand();
        const report::Document doc = b.finish("Quer");
        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        report::preparePrinter(printer, doc);
        printer.setOutputFileName(dir.filePath("quer.pdf"));
        // Checked before printing, so the orientation must already come from preparePrinter.
        QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Landscape);
        // With full page on, the painter's origin is the corner of the sheet. The model's
        // positions already include the margins, which would otherwise be added a second time.
        QVERIFY(printer.fullPage());
        QCOMPARE(report::printDocument(doc, printer), 1);
        QFile f(dir.filePath("quer.pdf"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // The width is matched by its first digits because 297 mm is 841.89 points and may be
        // written rounded or not. A portrait sheet would start with 59.
        QVERIFY(bytes.contains("/MediaBox [0 0 84")); // A4 landscape in points: 842 x 595
        QCOMPARE(pdftext::pageTexts(bytes), QStringList{"Quer"});
    }

    void previewPrintsThroughTheDialog() {
        QTemporaryDir dir;
        ScriptedDialogs dialogs;
        dialogs.file = dir.filePath("vorschau.pdf");
        dialogs.range = QPrinter::PageRange;
        dialogs.pages = "3-4";
        report::PreviewOptions o;
        o.maximized = false;
        report::TReportPreview p(fourPages(), o);
        testsupport::showWindow(&p);
        // Moves the preview from page index 0 to 1, which is the current page the dialog must be
        // told below.
        testsupport::click(p.btnNaechsteSeite);
        testsupport::click(p.btnDrucken);
        // Comparing the whole list also proves that one click asked exactly once.
        QCOMPARE(dialogs.asked, (QList<QPair<int, int>>{{4, 1}}));
        // The range from the dialog wins over the page on screen, which is page 2.
        QCOMPARE(printedPages(dialogs.file), (QStringList{"Seite 3", "Seite 4"}));

        // Cancelled: nothing printed.
        QFile::remove(dialogs.file);
        // The first output had to be removed before this second click, or the old file would still
        // be found by the check.
        dialogs.accept = false;
        testsupport::click(p.btnDrucken);
        QVERIFY(!QFile::exists(dialogs.file));
    }

    // The preview must keep its printer between the two clicks, since the landscape set by the
    // setup dialog is expected in the file printed afterwards.
    void printSetupChangesThePaperOfTheNextPrint() {
        QTemporaryDir dir;
        ScriptedDialogs dialogs;
        dialogs.file = dir.filePath("quer.pdf");
        report::PreviewOptions o;
        o.maximized = false;
        report::TReportPreview p(fourPages(), o);
        testsupport::showWindow(&p);
        QVERIFY(!p.btnDruckereinrichtung->isHidden());
        testsupport::click(p.btnDruckereinrichtung);
        QCOMPARE(dialogs.setups, 1);
        QCOMPARE(p.printer().pageLayout().orientation(), QPageLayout::Landscape);
        // ScriptedDialogs::print carries the printer's layout over to the PDF, and its default
        // range gives all four pages.
        testsupport::click(p.btnDrucken);
        QFile f(dialogs.file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QCOMPARE(pdftext::pageCount(bytes), 4);
        QVERIFY(bytes.contains("/MediaBox [0 0 84")); // the portrait pages shrunk onto landscape sheets
    }
};

ZELTRA_TEST_MAIN(TestPrinting)
#include "tst_printing.moc"
