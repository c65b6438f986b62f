/*
 * Recognises the typed mark for a decision without a score and clears the matching extra text once
 * a real result replaces that decision.
 */
#include "core/competition/result_marks.h"

namespace ergebnismarken {

bool istX(const QString& s) {
    return s.trimmed().compare(QLatin1String("X"), Qt::CaseInsensitive) == 0;
}

QString zusatzNachErgebnis(const QString& zusatz, bool vorherOhneErgebnis, bool jetztOhneErgebnis) {
    if (vorherOhneErgebnis && !jetztOhneErgebnis && zusatz.trimmed() == QLatin1String("Wertung"))
        return QString();
    return zusatz;
}

} // namespace ergebnismarken
