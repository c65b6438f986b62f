/*
 * Checks that a report template exists, tells the user if not, and otherwise gives the report the
 * settings shared by the prints.
 */
#include "core/print_open.h"

#include "core/globals.h"
#include "platform/report/report.h"
#include "platform/text/file_names.h"

namespace druck {

bool VorlageDa(const ui::Asker& fragen, const QString& vorlage, const Fehlt& fehlt) {
    if (text::exists(BerichteVerz, vorlage)) return true;
    const QString text = fehlt.text.isEmpty()
                             ? QStringLiteral("Die Berichtdatei '%1' wurde nicht gefunden !").arg(vorlage)
                             : fehlt.text;
    ui::ask(fragen, text, fehlt.caption, ui::Icon::Error, fehlt.buttons);
    return false;
}

bool Oeffnen(const ui::Asker& fragen, report::Report& r, const QString& vorlage, const QString& titel,
             const Fehlt& fehlt) {
    // Returns before r is touched, so a missing template leaves the report unchanged.
    if (!VorlageDa(fragen, vorlage, fehlt)) return false;
    // The stored spelling, so that the path names the file even when its case differs.
    r.setReportName(text::lookup(BerichteVerz, vorlage));
    r.setEngineFolder(CRVerz);
    // Window settings go in last; a caller may override them after true is returned.
    r.setWindowTitle(titel);
    r.setWindowMaximized();
    r.setPrintSetupButton();
    return true;
}

} // namespace druck
