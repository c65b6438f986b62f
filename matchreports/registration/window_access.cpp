/*
 * Holds one process-wide lookup from window kind to factory and runs the resulting window modally,
 * or tells the user that the kind is unavailable.
 */
#include "matchreports/registration/window_access.h"

#include "platform/ui/prompt.h"

namespace meldeliste {

namespace {
FensterSuche& suche() {
    static FensterSuche s;
    return s;
}
} // namespace

void setFensterSuche(FensterSuche s) {
    suche() = std::move(s);
}

bool fensterOeffnen(const QString& kind, QWidget* opener) {
    // Without an installed lookup the factory stays empty, because calling an empty std::function
    // would throw.
    const ui::WindowFactory f = suche() ? suche()(kind) : ui::WindowFactory();
    if (!f) {
        ui::message(QStringLiteral("Diese Funktion ist in dieser Version noch nicht verfügbar."));
        return false;
    }
    ui::runModal(kind, f, opener);
    return true;
}

} // namespace meldeliste
