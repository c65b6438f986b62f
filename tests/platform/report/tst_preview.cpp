// The report preview: page count, navigation, zoom, search with next hit, the group tree, the
// buttons the caller asks for, save as PDF, and the modal run from Report::execute().
#include "pdf_text.h"
#include "report_fixture.h"
#include "tests/support/controls.h"
#include "tests/support/drive.h"
#include "tests/support/fakes.h"
#include "tests/support/test_main.h"

#include "platform/report/preview.h"
#include "platform/ui/window.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// A calling window that counts how often it became active again.
class Opener : public ui::Window {
public:
    // Read by the execute() test: 0 while the preview is open and 1 once it has closed.
    int reactivations = 0;

protected:
    void reactivated() override { ++reactivations; }
};

QString source(const QString& rel) {
    // The tests need ZELTRA_SOURCE_DIR to be set. Without it the path would begin at "/tests" and
    // the report template would not be found.
    return qEnvironmentVariable("ZELTRA_SOURCE_DIR") + "/tests/platform/report/" + rel;
}

// 90 clubs: "Nord" (30) on page 1, "Süd" (60) over pages 2 and 3.
void clubs(const QString& programFolder) {
    QList<QVariantList> rows;
    // Clubs 1 to 60 belong to "Süd" and 61 to 90 to "Nord", yet the report sorts "Nord" first, so
    // club 1 is on page 2. Numbers are padded to two digits ("Verein 07"), and club 3 alone is in
    // Köln, which gives the search a text with a single hit.
    for (int i = 1; i <= 90; ++i)
        rows.append(QVariantList{QString("Verein %1").arg(i, 2, 10, QLatin1Char('0')),
                                 i <= 60 ? "Süd" : "Nord", "Große Straße " + QString::number(i),
                                 i == 3 ? "Köln" : "Weißenfels"});
    // The paths are joined without a separator, so programFolder has to end with a slash.
    // prepare() points the report to the same folder.
    fixture::table(programFolder + "Stammdaten/", "Vereine",
                   {"VereinName:s", "Kreis:s", "Strasse:s", "Ort:s"}, rows);
}

// The template comes from the source tree and the data from the temporary folder, so clubs() has
// to run before the report is rendered or executed.
void prepare(report::Report& r, const QString& programFolder) {
    r.setReportName(source("templates/ZT6_Muster.RPT"));
    r.setWindowTitle("Stammdaten Vereine");
    r.setFormulaText("Titel", "Vereine");
    r.setFormulaNumber("NeueSeite", 1);
    r.table(0).setPath(programFolder + "Stammdaten/");
}

// Returns the page index from 0, or -1. An item's whole text has to match, case included: "Verein
// 5" does not find "Verein 59".
int pageWith(const report::Document& d, const QString& text) {
    for (int p = 0; p < d.pageCount(); ++p)
        if (d.pages[p].texts().contains(text)) return p;
    return -1;
}

} // namespace

class TestPreview : public QObject {
    Q_OBJECT

    report::Document muster(const QString& programFolder) {
        // The report exists only while rendering. The finished document is returned by value and
        // can be shown without it.
        report::Report r;
        prepare(r, programFolder);
        return report::render(r.request());
    }

private slots:
    void executeShowsTheModalPreviewFromTheOwner() {
        testsupport::TempProgramFolder folder(testsupport::TempProgramFolder::FoldersOnly);
        clubs(folder.path());
        Opener opener;
        // The checks sit in a handler that might not be called at all; this flag turns a preview
        // that did not open into a failure.
        bool driven = false;
        // Registered before execute(), because that call returns only after the preview has
        // closed, which leaves no chance to inspect it from outside.
        testsupport::runner().onOpen("TReportPreview", [&](QDialog* w) {
            auto* p = qobject_cast<report::TReportPreview*>(w);
            QVERIFY(p);
            driven = true;
            QVERIFY(p->isModal() || p->parentWidget() == &opener);
            QCOMPARE(p->windowTitle(), QStringLiteral("Stammdaten Vereine"));
            QVERIFY(p->windowState() & Qt::WindowMaximized);
            QCOMPARE(p->lblSeiten->text(), QStringLiteral("Seite 1 von 3"));
            // The buttons the print asked for, and only those.
            QVERIFY(!p->btnDruckereinrichtung->isHidden());
            QVERIFY(!p->btnGruppenbaum->isHidden());
            // prepare() and the setters below do not ask for the search, so its field and its
            // button both have to be hidden.
            QVERIFY(p->edtSuchen->isHidden() && p->btnSuchen->isHidden());
            QVERIFY(!p->btnDrucken->isHidden() && !p->btnPdf->isHidden());
            QCOMPARE(opener.reactivations, 0); // still open
        });
        report::Report r(&opener);
        prepare(r, folder.path());
        r.setWindowMaximized();
        r.setPrintSetupButton();
        r.setGroupTreeButton();
        r.execute();
        QVERIFY(driven);
        // Exactly one dialog opened during the run, with no message or second preview beside it.
        QCOMPARE(testsupport::runner().opened(), QStringList{"TReportPreview"});
        QCOMPARE(opener.reactivations, 1); // after the preview closed
    }

    void buttonsHiddenUnlessAsked() {
        report::DocumentBuilder b;
        b.beginBand(10);
        b.text(0, 0, 50, 5, "Tabelle");
        b.endBand();
        report::PreviewOptions o;
        o.maximized = false;
        o.printSetupButton = false;
        // The options carry no title, so the window takes the one given to finish().
        report::TReportPreview p(b.finish("Tabelle"), o);
        testsupport::showWindow(&p);
        QVERIFY(!(p.windowState() & Qt::WindowMaximized));
        QCOMPARE(p.windowTitle(), QStringLiteral("Tabelle"));
        QVERIFY(p.btnDruckereinrichtung->isHidden());
        QVERIFY(p.btnGruppenbaum->isHidden() && p.treeGruppen->isHidden());
        QVERIFY(p.edtSuchen->isHidden());
        QCOMPARE(p.lblSeiten->text(), QStringLiteral("Seite 1 von 1"));
        // With a single page, the first page is also the last, so both directions are disabled.
        QVERIFY(!p.btnNaechsteSeite->isEnabled() && !p.btnVorigeSeite->isEnabled());
    }

    void navigationAndZoom() {
        testsupport::TempProgramFolder folder(testsupport::TempProgramFolder::FoldersOnly);
        clubs(folder.path());
        report::TReportPreview p(muster(folder.path()), report::PreviewOptions{"", false});
        // A fixed size gives the zoom checks below a known amount of room.
        p.resize(1000, 760);
        testsupport::showWindow(&p);
        QCOMPARE(p.state().pageCount(), 3);
        QVERIFY(!p.btnErsteSeite->isEnabled());
        testsupport::click(p.btnNaechsteSeite);
        QCOMPARE(p.lblSeiten->text(), QStringLiteral("Seite 2 von 3"));
        // The field and the label count pages from 1, while state().page() counts from 0: the
        // second page is 2 here and 1 there.
        QCOMPARE(p.edtSeite->value(), 2);
        testsupport::click(p.btnLetzteSeite);
        QCOMPARE(p.state().page(), 2);
        QVERIFY(!p.btnNaechsteSeite->isEnabled() && !p.btnLetzteSeite->isEnabled());
        testsupport::click(p.btnNaechsteSeite); // stays on the last page
        QCOMPARE(p.lblSeiten->text(), QStringLiteral("Seite 3 von 3"));
        testsupport::click(p.btnVorigeSeite);
        QCOMPARE(p.state().page(), 1);
        testsupport::click(p.btnErsteSeite);
        QCOMPARE(p.state().page(), 0);
        // Entering a number jumps directly, without a button. The preview stays on this last page
        // for the zoom checks.
        p.edtSeite->setValue(3);
        QCOMPARE(p.lblSeiten->text(), QStringLiteral("Seite 3 von 3"));

        // Taken before zooming, since scroll bars that come and go with the zoom can change the
        // size of the viewport.
        const QSize vp = p.scrPage->viewport()->size();
        testsupport::chooseEntry(p.cmbZoom, "Ganze Seite");
        QVERIFY(297 * p.pixelsPerMm() <= vp.height());
        // Together with the check above this allows for a margin: the 297 mm page fits into the
        // height and leaves fewer than 40 pixels unused.
        QVERIFY(297 * p.pixelsPerMm() > vp.height() - 40);
        testsupport::chooseEntry(p.cmbZoom, "Seitenbreite");
        QVERIFY(210 * p.pixelsPerMm() > vp.width() - 60);
        QVERIFY(210 * p.pixelsPerMm() <= p.scrPage->width());
        testsupport::chooseEntry(p.cmbZoom, "200 %");
        // At 100 % a millimetre takes dpi / 25.4 pixels. On a 96 dpi screen that is about 3.78, so
        // 200 % gives 7.56 and 50 % gives 1.89.
        QCOMPARE(p.pixelsPerMm(), p.logicalDpiX() / 25.4 * 2);
        testsupport::chooseEntry(p.cmbZoom, "50 %");
        QCOMPARE(p.pixelsPerMm(), p.logicalDpiX() / 25.4 / 2);
        QCOMPARE(p.state().page(), 2); // zoom keeps the page
    }

    void searchFindsTheTextOnItsPage() {
        testsupport::TempProgramFolder folder(testsupport::TempProgramFolder::FoldersOnly);
        clubs(folder.path());
        const report::Document doc = muster(folder.path());
        report::PreviewOptions o;
        o.maximized = false;
        o.searchButton = true;
        report::TReportPreview p(doc, o);
        testsupport::showWindow(&p);
        QVERIFY(!p.edtSuchen->isHidden() && !p.btnSuchen->isHidden());

        // "Verein 59" stands on the third page only.
        QCOMPARE(pageWith(doc, "Verein 59"), 2);
        // Typed in lower case, whereas the report prints "Verein 59", so finding it shows that
        // case is ignored.
        testsupport::type(p.edtSuchen, "verein 59");
        testsupport::click(p.btnSuchen);
        QCOMPARE(p.state().page(), 2);
        QCOMPARE(p.lblSeiten->text(), QStringLiteral("Seite 3 von 3"));
        auto hit = p.state().currentHit();
        QVERIFY(hit);
        // A hit is a pair of indexes, page and item, and not a pointer. It can therefore be looked
        // up in the test's own document as well.
        QCOMPARE(doc.pages[hit->page].items[hit->item].text, QStringLiteral("Verein 59"));

        // A text with one hit: the next hit is the same one again.
        p.edtSuchen->clear();
        p.edtSuchen->setText("Köln");
        testsupport::click(p.btnSuchen);
        // Club 3 belongs to "Süd", whose first part is on the second page. The search got there
        // from page 3, so it continues from the start after the last page.
        QCOMPARE(p.state().page(), 1);
        testsupport::click(p.btnSuchen);
        QCOMPARE(p.state().page(), 1);
        QVERIFY(p.lblSuche->text().isEmpty());

        p.edtSuchen->clear();
        testsupport::type(p.edtSuchen, "Hamburg");
        testsupport::click(p.btnSuchen);
        QCOMPARE(p.lblSuche->text(), QStringLiteral("Der Text \"Hamburg\" wurde nicht gefunden."));
        // A failed search also drops the earlier hit, so the one in Köln is no longer current.
        QVERIFY(!p.state().currentHit());
        QCOMPARE(p.state().page(), 1); // the page stays
    }

    void nextHitWalksInReadingOrderAndWraps() {
        testsupport::TempProgramFolder folder(testsupport::TempProgramFolder::FoldersOnly);
        clubs(folder.path());
        // The state works without a window, so the order of hits can be tested without clicks.
        report::PreviewState s(muster(folder.path()));
        // "Kreis" is in the group headers: "Kreis Nord" on page 1, "Kreis Süd" on page 2.
        const QVector<report::PreviewState::Hit> all = s.hits("kreis");
        QCOMPARE(all.size(), 2);
        QCOMPARE(all[0].page, 0);
        QCOMPARE(all[1].page, 1);
        // A new text is looked for from the current page on.
        s.setPage(1);
        // The search includes the current page, so it finds "Kreis Süd" there and does not go back
        // to the hit on page 1.
        QVERIFY(s.findNext("Kreis"));
        QCOMPARE(*s.currentHit(), all[1]);
        QVERIFY(s.findNext("KREIS")); // the same text: the next hit, wrapping to the first page
        QCOMPARE(*s.currentHit(), all[0]);
        QCOMPARE(s.page(), 0);
        // On one page the hits follow the lines downwards.
        const QVector<report::PreviewState::Hit> streets = s.hits("Große Straße");
        // One street for each of the 90 clubs. The hits come page by page, so the first 30 are
        // those of "Nord".
        QCOMPARE(streets.size(), 90);
        const auto& items = s.document().pages[0].items;
        // Limited to the 30 hits on page 0, because the item indexes are looked up in that page's
        // list. It starts at 1 to compare each hit with the one before.
        for (int i = 1; i < 30; ++i)
            QVERIFY(items[streets[i].item].rect.top() > items[streets[i - 1].item].rect.top());
        QVERIFY(!s.findNext("gibt es nicht"));
        QVERIFY(!s.currentHit());
    }

    void groupTreeListsTheGroupsAndJumps() {
        testsupport::TempProgramFolder folder(testsupport::TempProgramFolder::FoldersOnly);
        clubs(folder.path());
        report::PreviewOptions o;
        o.maximized = false;
        o.groupTreeButton = true;
        report::TReportPreview p(muster(folder.path()), o);
        testsupport::showWindow(&p);
        // Asking for the button also opens the tree at once; the button is shown pressed to match,
        // and a click on it hides the tree.
        QVERIFY(p.treeGruppen->isVisible());
        QVERIFY(p.btnGruppenbaum->isChecked());
        QCOMPARE(p.treeGruppen->topLevelItemCount(), 2);
        QCOMPARE(p.treeGruppen->topLevelItem(0)->text(0), QStringLiteral("Nord"));
        QCOMPARE(p.treeGruppen->topLevelItem(1)->text(0), QStringLiteral("Süd"));
        testsupport::clickCell(p.treeGruppen, p.treeGruppen->model()->index(1, 0));
        QCOMPARE(p.state().page(), 1);
        QCOMPARE(p.lblSeiten->text(), QStringLiteral("Seite 2 von 3"));
        testsupport::clickCell(p.treeGruppen, p.treeGruppen->model()->index(0, 0));
        QCOMPARE(p.state().page(), 0);
        testsupport::click(p.btnGruppenbaum);
        QVERIFY(!p.treeGruppen->isVisible());
        testsupport::click(p.btnGruppenbaum);
        QVERIFY(p.treeGruppen->isVisible());
    }

    void nestedGroupsNestInTheTree() {
        report::Document d;
        // The pages stay empty, since the tree is built from the outline and the jump needs no
        // more than the page index.
        d.pages.resize(3);
        // An entry holds level, text and page index. A level 1 entry belongs to the last level 0
        // entry before it, so "TSV" and "FC" go under "Kreis Nord" and "SV" under "Kreis Süd"; the
        // order of the list matters.
        d.outline = {{0, "Kreis Nord", 0}, {1, "TSV", 0}, {1, "FC", 1}, {0, "Kreis Süd", 2}, {1, "SV", 2}};
        report::PreviewOptions o;
        o.groupTreeButton = true;
        report::TReportPreview p(d, o);
        testsupport::showWindow(&p);
        QCOMPARE(p.treeGruppen->topLevelItemCount(), 2);
        QTreeWidgetItem* nord = p.treeGruppen->topLevelItem(0);
        QCOMPARE(nord->childCount(), 2);
        QCOMPARE(nord->child(1)->text(0), QStringLiteral("FC"));
        // Clicks at the item's place on screen, which exists only if its parent is expanded. The
        // test does not expand it, so the preview has to show nested groups open from the start.
        QTest::mouseClick(p.treeGruppen->viewport(), Qt::LeftButton, Qt::NoModifier,
                          p.treeGruppen->visualItemRect(nord->child(1)).center());
        // The jump goes to the page of "FC" itself, index 1, and not to that of its parent, index
        // 0.
        QCOMPARE(p.state().page(), 1);
        QCOMPARE(p.treeGruppen->topLevelItem(1)->child(0)->text(0), QStringLiteral("SV"));
    }

    void saveAsPdf() {
        testsupport::TempProgramFolder folder(testsupport::TempProgramFolder::FoldersOnly);
        clubs(folder.path());
        report::PreviewOptions o;
        // The colon is there on purpose: Windows does not allow it in file names, so the suggested
        // name replaces it with an underscore.
        o.title = "Vereine: Liste";
        o.maximized = false;
        report::TReportPreview p(muster(folder.path()), o);
        testsupport::showWindow(&p);
        // Given without a suffix, so that the file found below proves that ".pdf" was added.
        const QString path = folder.path() + "Temp/liste";
        // The answer has to be set before the click, because the click is what asks for the file.
        testsupport::chooser().answerFile(path);
        testsupport::click(p.btnPdf);
        // value(0) gives a default request if the chooser was not asked, so the next comparison
        // fails cleanly and no index runs out of range.
        const ui::FileRequest req = testsupport::chooser().requests().value(0);
        QCOMPARE(req.fileName, QStringLiteral("Vereine_ Liste.pdf"));
        QCOMPARE(req.defaultSuffix, QStringLiteral("pdf"));
        QFile f(path + ".pdf");
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QCOMPARE(pdftext::pageCount(bytes), 3);
        // Index 2 is the third page; its text shows that page number and total were written to the
        // PDF as well.
        QVERIFY(pdftext::pageTexts(bytes).value(2).contains("Seite 3 von 3"));
        // Cancelled: nothing written.
        QFile::remove(path + ".pdf");
        // The first file was removed above. Otherwise it would still exist and the last check
        // could not tell whether cancelling wrote something.
        testsupport::chooser().answerCancel();
        testsupport::click(p.btnPdf);
        QVERIFY(!QFile::exists(path + ".pdf"));
    }
};

ZELTRA_TEST_MAIN(TestPreview)
#include "tst_preview.moc"
