/*
 * Carries a report request to the runner that executes it. execute() hands the collected request
 * to the installed runner, or to the shared preview runner when none is set; a runner can instead
 * write a PDF. The global pointer does not own its runner, which must outlive its use.
 */
#include "platform/report/report.h"

#include "platform/report/engine.h"
#include "platform/report/error.h"
#include "platform/report/formula.h"
#include "platform/report/preview.h"
#include "platform/sys/program_folder.h"
#include "platform/text/file_names.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace report {

namespace {

Runner* g_runner = nullptr;

PreviewRunner& productionRunner() {
    static PreviewRunner r;
    return r;
}

} // namespace

// Number 0 means the main report. An unknown subreport or formula gives a null string.
QString Request::formula(const QString& name, int subreport) const {
    const PartRequest& p = subreport == 0 ? main : subreports.value(subreport);
    for (auto it = p.formulas.begin(); it != p.formulas.end(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0) return it.value();
    return QString();
}

void setRunner(Runner* runner) {
    g_runner = runner;
}

Runner& runner() {
    return g_runner ? *g_runner : productionRunner();
}

RecordingRunner::RecordingRunner() {
    setRunner(this);
}

// Steps back only if still installed, so a runner set later stays in place.
RecordingRunner::~RecordingRunner() {
    if (g_runner == this) setRunner(nullptr);
}

void PdfRunner::run(const Request& request) {
    const Document doc = render(request);
    QString folder =
        m_folder.isEmpty() ? text::joinPath(sys::programFolder(), QStringLiteral("Temp")) : m_folder;
    QDir().mkpath(folder);
    QString base = QFileInfo(text::normalizeSeparators(request.reportName)).completeBaseName();
    if (base.isEmpty()) base = QStringLiteral("Bericht");
    const QString path = text::joinPath(folder, base + QStringLiteral(".pdf"));
    exportPdf(doc, path);
    // Reached only after a successful export, as exportPdf() throws on failure.
    m_lastPath = path;
    if (m_open) QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

QString Report::quote(const QString& text) {
    return quoteText(text);
}

void Report::setFormula(const QString& name, const QString& text) {
    QMap<QString, QString>& f = part().formulas;
    // Removes spellings that differ only in case, so that "Title" replaces "TITLE" and a lookup
    // finds one entry.
    for (auto it = f.begin(); it != f.end();)
        it = it.key().compare(name, Qt::CaseInsensitive) == 0 ? f.erase(it) : std::next(it);
    f.insert(name, text);
}

void Report::execute() {
    m_request.owner = parent();
    runner().run(m_request);
}

} // namespace report
