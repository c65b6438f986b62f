/*
 * Stands in for the printing of reports and turns rendered documents into text that tests can
 * compare. While a RenderingRunner exists it is the registered report runner, and it stores each
 * request and its document at the same index of its two lists. The section helpers then read the
 * pages of such a document.
 */
#include "tests/support/print_fixture.h"

#include "platform/report/engine.h"
#include "platform/widgets/grid.h"

namespace testsupport {

RenderingRunner::RenderingRunner() {
    report::setRunner(this);
}

// Unregisters the runner, since the registered pointer would otherwise outlive the object.
RenderingRunner::~RenderingRunner() {
    report::setRunner(nullptr);
}

void RenderingRunner::run(const report::Request& request) {
    requests.append(request);
    docs.append(report::render(request));
}

QString reportTemplateFolder() {
    return qEnvironmentVariable("ZELTRA_SOURCE_DIR") + QStringLiteral("/resources/reports/");
}

QStringList sectionTexts(const report::Document& doc, const QString& section) {
    QStringList out;
    for (const report::RenderPage& p : doc.pages)
        out << p.texts(section);
    return out;
}

QStringList sectionRows(const report::Document& doc, const QStringList& sections) {
    QStringList out;
    for (const report::RenderPage& p : doc.pages) {
        QString section;
        double top = -1;
        QStringList texts;
        // Uses the section of the finished line, so it has to run before `section` is updated
        // below.
        auto flush = [&] {
            if (!texts.isEmpty()) out << section + QStringLiteral(": ") + texts.join(QStringLiteral(" | "));
            texts.clear();
        };
        for (const report::RenderItem& i : p.items) {
            if (i.kind != report::RenderItem::Text || !sections.contains(i.section)) continue;
            // One line of a section: its texts start within half a millimetre of each other.
            if (i.section != section || qAbs(i.rect.top() - top) > 0.5) {
                flush();
                // Kept from the first text of the line: tops of 10.0, 10.4 and 10.8 give two rows,
                // as 10.8 is compared with 10.0.
                top = i.rect.top();
            }
            section = i.section;
            if (!i.text.isEmpty()) texts << i.text;
        }
        // The last line of a page has no successor to trigger its output.
        flush();
    }
    return out;
}

void restyleCells(widgets::Grid* grid) {
    for (int r = grid->fixedRows(); r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->colCount(); ++c)
            if (!grid->cell(c, r).isEmpty()) grid->setCell(c, r, grid->cell(c, r).left(4) + QChar(0x2026));
}

} // namespace testsupport
