/*
 * Turns a template and a request into a Document. The table and subreport numbers of the request
 * are checked against the template first, so a wrong one ends in an Error before Records starts.
 * Records then prepares the main part and joins and selects its rows, and Layout makes the
 * document from them.
 */
#include "platform/report/engine.h"

#include "platform/report/error.h"
#include "platform/report/layout.h"
#include "platform/report/records.h"

#include <QFileInfo>

namespace report {

namespace {

void checkIndexes(const ReportDefinition& def, const PartRequest& pr, const QString& name,
                  const QString& part) {
    for (auto it = pr.tables.begin(); it != pr.tables.end(); ++it)
        if (it.key() < 0 || it.key() >= def.tables.size())
            throw Error(QStringLiteral("Der Bericht \"%1\" hat %2 keine Tabelle mit dem Index %3.")
                            .arg(name, part)
                            .arg(it.key()));
}

} // namespace

Document render(const Template& tpl, const Request& request) {
    // A path that ends in a slash has no file name; messages then show the whole path.
    QString name = QFileInfo(tpl.path).fileName();
    if (name.isEmpty()) name = tpl.path;
    checkIndexes(tpl.main, request.main, name, QStringLiteral("im Hauptbericht"));
    for (auto it = request.subreports.begin(); it != request.subreports.end(); ++it) {
        // Requests number subreports from 1, the template's list from 0: key 2 means
        // subreports[1].
        if (it.key() < 1 || it.key() > tpl.main.subreports.size())
            throw Error(
                QStringLiteral("Der Bericht \"%1\" hat keinen Unterbericht %2.").arg(name).arg(it.key()));
        checkIndexes(*tpl.main.subreports[it.key() - 1], *it, name,
                     QStringLiteral("im Unterbericht %1").arg(it.key()));
    }
    Records records(request, name);
    Part main;
    records.prepare(main, tpl.main, request.main, true);
    records.joinAndSelect(main, nullptr);
    return Layout(tpl, request, records, name).document(main);
}

Document render(const Request& request) {
    const Template tpl = loadTemplate(request.reportName);
    return render(tpl, request);
}

} // namespace report
