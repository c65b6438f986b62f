#include "matchreports/register/report_register_window.h"

#include "core/globals.h"

namespace {
// Clubs and season come from the report's plan, which need not be the loaded competition.
stamm::Variante variante() {
    stamm::Variante v;
    v.planId = BerichtPlanID;
    v.spielzeit = stamm::planSpielzeit(BerichtPlanID);
    v.vereine = stamm::planVereine(BerichtPlanID);
    v.nurAktiveAmAnfang = false;
    v.passnummerWarnung = false;
    v.zusatzZeilen = 0;
    v.beideBoxenLaenge = true;
    return v;
}
} // namespace

TBerichtStamm::TBerichtStamm(QWidget* parent) : stamm::UebernahmeFenster(variante(), parent) {
    setObjectName(QStringLiteral("TBerichtStamm"));
    // No system menu: the window closes through "beenden".
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}
