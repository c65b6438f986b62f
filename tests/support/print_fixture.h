#pragma once
// Prints in tests: a runner that records each request and renders it, the source folder of the
// report templates, and the texts a section of a rendered document shows.
//
//   BerichteVerz = testsupport::reportTemplateFolder();
//   testsupport::RenderingRunner rr;  w.btnDruckClick();
//   QCOMPARE(rr.requests.first().formula("Liga"), QString("\"Kreisliga A\""));
//   QVERIFY(testsupport::sectionTexts(rr.docs.first(), "statistik").contains("Kreisliga A"));
#include "platform/report/render_model.h"
#include "platform/report/report.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace widgets {
class Grid;
}

namespace testsupport {

class RenderingRunner : public report::Runner {
public:
    RenderingRunner();
    ~RenderingRunner() override;
    void run(const report::Request& request) override;
    QList<report::Request> requests;
    QList<report::Document> docs;
};

// resources/reports of the source tree, with a trailing "/".
QString reportTemplateFolder();

// The texts of every object of the named sections, page by page.
QStringList sectionTexts(const report::Document& doc, const QString& section);

// The rows the reader sees in the named sections, in drawing order: each "section: text | text",
// the texts of one printed line of one section side by side.
QStringList sectionRows(const report::Document& doc, const QStringList& sections);

// Shows every filled cell below the header otherwise, as a change of the grid's look would: its
// first four characters and "…". A print that takes its rows from the logic prints the same.
void restyleCells(widgets::Grid* grid);

} // namespace testsupport
