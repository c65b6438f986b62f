#include "tests/support/print_fixture.h"

#include "platform/report/engine.h"

namespace testsupport {

RenderingRunner::RenderingRunner() {
    report::setRunner(this);
}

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

} // namespace testsupport
