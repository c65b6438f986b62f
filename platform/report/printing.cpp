/*
 * Turns a rendered document into a print job. The printer is first given the document's paper,
 * then the user's choices in a dialog, and these are read back from the QPrinter to build the list
 * of sheets that is painted. Page numbers are 0-based here and 1-based in the printer's ranges.
 * One process-wide pointer decides which dialogs are shown.
 */
#include "platform/report/printing.h"

#include "platform/report/error.h"

#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QtMath>

namespace report {

namespace {
// Borrowed, so whoever sets it must keep the object alive until it is replaced or reset to null.
PrintDialogs* g_dialogs = nullptr;
} // namespace

bool QtPrintDialogs::pageSetup(QPrinter& printer, QWidget* parent) {
    QPageSetupDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Seite einrichten"));
    return dialog.exec() == QDialog::Accepted;
}

bool QtPrintDialogs::print(QPrinter& printer, int pageCount, int currentPage, QWidget* parent) {
    Q_UNUSED(currentPage);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Drucken"));
    dialog.setMinMax(1, qMax(1, pageCount));
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange |
                      QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintShowPageSize |
                      QAbstractPrintDialog::PrintCurrentPage);
    return dialog.exec() == QDialog::Accepted;
}

PrintDialogs& printDialogs() {
    static QtPrintDialogs production;
    return g_dialogs ? *g_dialogs : production;
}

void setPrintDialogs(PrintDialogs* dialogs) {
    g_dialogs = dialogs;
}

void preparePrinter(QPrinter& printer, const Document& doc) {
    // An empty document gets A4. The page size is given upright and the orientation turns it: a
    // 297 x 210 page becomes 210 x 297 plus Landscape.
    const QSizeF size = doc.pages.isEmpty() ? QSizeF(210, 297) : doc.pages.first().size;
    const bool landscape = size.width() > size.height();
    const QSizeF portrait = landscape ? size.transposed() : size;
    QPageLayout layout(QPageSize(portrait, QPageSize::Millimeter),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
    layout.setMode(QPageLayout::FullPageMode);
    printer.setPageLayout(layout);
    printer.setFullPage(true);
    printer.setDocName(doc.title);
    printer.setCreator(QStringLiteral("ZELTRA 6"));
}

QVector<int> pagesToPrint(const QPrinter& printer, int pageCount, int currentPage) {
    QVector<int> out;
    switch (printer.printRange()) {
    case QPrinter::CurrentPage:
        if (currentPage >= 0 && currentPage < pageCount) out << currentPage;
        break;
    case QPrinter::PageRange: {
        const QPageRanges ranges = printer.pageRanges();
        // Pages 2-3 of 5 yield 1 and 2. Walking the document's pages rather than the ranges drops
        // numbers past the end and keeps overlapping ranges from repeating a page.
        for (int p = 0; p < pageCount; ++p)
            if (ranges.isEmpty() || ranges.contains(p + 1)) out << p;
        break;
    }
    default:
        for (int p = 0; p < pageCount; ++p)
            out << p;
    }
    return out;
}

int printDocument(const Document& doc, QPrinter& printer, int currentPage) {
    const QVector<int> pages = pagesToPrint(printer, doc.pageCount(), currentPage);
    // Leaves before the painter opens the printer, so an empty selection starts no job.
    if (pages.isEmpty()) return 0;
    // Copies the printer makes itself (CUPS) are left to it; otherwise they are printed here.
    const int copies = printer.supportsMultipleCopies() ? 1 : qMax(1, printer.copyCount());
    QVector<int> sheets;
    // Pages 0 and 1 in two copies become 0, 1, 0, 1 when collated and 0, 0, 1, 1 otherwise.
    if (printer.collateCopies()) {
        for (int c = 0; c < copies; ++c)
            sheets += pages;
    } else {
        for (int p : pages)
            for (int c = 0; c < copies; ++c)
                sheets << p;
    }
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer))
        throw Error(
            QStringLiteral("Der Drucker \"%1\" kann nicht verwendet werden.").arg(printer.printerName()));
    const QSizeF paper = printer.pageLayout().fullRect(QPageLayout::Millimeter).size();
    // Device dots per millimetre: 600 dpi gives about 23.6.
    const double unitsPerMm = printer.resolution() / 25.4;
    for (int i = 0; i < sheets.size(); ++i) {
        // begin() already opened the first sheet; a newPage() before it would put out a blank one.
        if (i > 0 && !printer.newPage()) {
            painter.end();
            throw Error(
                QStringLiteral("Der Druck auf \"%1\" ist fehlgeschlagen.").arg(printer.printerName()));
        }
        const RenderPage& page = doc.pages[sheets[i]];
        double fit = 1;
        // A3 on A4 gives min(210/297, 297/420), about 0.707. Smaller pages are not enlarged.
        if (page.size.width() > 0 && page.size.height() > 0)
            fit = qMin(1.0, qMin(paper.width() / page.size.width(), paper.height() / page.size.height()));
        // Sizes rounded by the printer must not shrink the page: 209.9 mm of paper for 210 mm
        // gives 0.9995 and prints at full scale.
        if (fit > 0.995) fit = 1;
        paintPage(painter, page, unitsPerMm * fit);
    }
    if (!painter.end())
        throw Error(QStringLiteral("Der Druck auf \"%1\" ist fehlgeschlagen.").arg(printer.printerName()));
    return int(sheets.size());
}

} // namespace report
