#pragma once
// The opening every template print shares: the template in BerichteVerz must exist (else one
// error box and nothing is printed), then the run carries its path, the engine folder, the window
// title, a maximised window and the print-setup button. A print whose window differs sets it
// after the opening.
//
//   report::Report r(owner);
//   if (!druck::Oeffnen(r, QStringLiteral("ZT6_Tore.RPT"), QStringLiteral("Torschützen"))) return false;
//   r.table(0).setPath(TempVerz);
#include "platform/ui/prompt.h"

#include <QString>

namespace report {
class Report;
}

namespace druck {

// What the user is told when the template is missing; a print that names its own words passes
// them, every other says "Die Berichtdatei '<template>' wurde nicht gefunden !".
struct Fehlt {
    QString text;
    QString caption = QStringLiteral("Berichtdatei nicht gefunden");
    ui::Buttons buttons = ui::Ok;
};

// True when `vorlage` exists in BerichteVerz; else tells `fehlt` with the error icon through
// `fragen` (a logic object passes its window's asker).
bool VorlageDa(const ui::Asker& fragen, const QString& vorlage, const Fehlt& fehlt = {});

// Checks the template (VorlageDa) and, when it is there, fills the opening of `r`; false when
// nothing is to be printed.
bool Oeffnen(const ui::Asker& fragen, report::Report& r, const QString& vorlage, const QString& titel,
             const Fehlt& fehlt = {});
// For a window's own print: it tells the user through the prompt service.
inline bool Oeffnen(report::Report& r, const QString& vorlage, const QString& titel, const Fehlt& fehlt = {}) {
    return Oeffnen(ui::asker(), r, vorlage, titel, fehlt);
}

} // namespace druck
