#pragma once
// Printing the render model through QPrinter, and the print dialogs behind one seam so that
// tests never block on a real dialog.
//
//   QPrinter printer(QPrinter::HighResolution);
//   report::preparePrinter(printer, doc);
//   if (report::printDialogs().print(printer, doc.pageCount(), current, this))
//       report::printDocument(doc, printer, current);
#include "platform/report/render_model.h"

#include <QVector>

class QPrinter;
class QWidget;

namespace report {

class PrintDialogs {
public:
    virtual ~PrintDialogs() = default;
    // Paper, orientation and margins of `printer`; false when cancelled.
    virtual bool pageSetup(QPrinter& printer, QWidget* parent) = 0;
    // Printer, pages and copies; false when cancelled. Pages are numbered from 1 in the dialog,
    // `currentPage` is 0-based.
    virtual bool print(QPrinter& printer, int pageCount, int currentPage, QWidget* parent) = 0;
};

// The production dialogs: QPageSetupDialog and QPrintDialog (every CUPS printer, or a file).
class QtPrintDialogs : public PrintDialogs {
public:
    bool pageSetup(QPrinter& printer, QWidget* parent) override;
    bool print(QPrinter& printer, int pageCount, int currentPage, QWidget* parent) override;
};

PrintDialogs& printDialogs();
void setPrintDialogs(PrintDialogs* dialogs); // not owned; nullptr: the production dialogs

// Sets the printer to the paper and orientation of the document's first page, drawing on the
// whole sheet (the model carries its own margins).
void preparePrinter(QPrinter& printer, const Document& doc);

// The 0-based pages the printer's range selects (all, page ranges, the current page), in order
// and once each.
QVector<int> pagesToPrint(const QPrinter& printer, int pageCount, int currentPage);

// Prints the selected pages; makes the copies itself when the printer does not (PDF output),
// collated as the printer says. A page larger than the sheet is scaled down to fit. Returns the
// number of sheets sent. Throws report::Error when the printer cannot be opened.
int printDocument(const Document& doc, QPrinter& printer, int currentPage = 0);

} // namespace report
