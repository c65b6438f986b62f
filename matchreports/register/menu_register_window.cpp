/*
 * Sets up the shared take-over window for the loaded competition; plan, season and clubs are read
 * from the globals once, when the window is constructed.
 */
#include "matchreports/register/menu_register_window.h"

#include "core/globals.h"

namespace {
stamm::Variante variante() {
    stamm::Variante v;
    v.planId = AktPlanID;
    v.spielzeit = AktSpielzeit;
    v.vereine = stamm::geladeneVereine();
    v.nurAktiveAmAnfang = true;
    v.passnummerWarnung = true;
    v.zusatzZeilen = 1;
    v.beideBoxenLaenge = false;
    return v;
}
} // namespace

TFrmStamm::TFrmStamm(QWidget* parent) : stamm::UebernahmeFenster(variante(), parent) {
    setObjectName(QStringLiteral("TFrmStamm"));
}
