/*
 * Copies one PlanID row into the program-wide globals, or resets the loaded number, and announces
 * it through the change notice. Loading runs query, globals, settings, optional initialisation and
 * notice in that order, so directly connected listeners already find the new values when the
 * signal reaches them.
 */
#include "core/competition/competition_loader.h"

#include "core/competition/change_notice.h"
#include "core/globals.h"
#include "core/init.h"
#include "core/settings/settings.h"
#include "platform/db/sql.h"

bool StaffelLaden(int planId, const Ladeart& art) {
    db::Query p({{SpielplanVerz, QStringLiteral("PlanID")}},
                QStringLiteral("SELECT * FROM PlanID WHERE IDNr = ?"), {planId});
    p.open();
    if (p.isEmpty()) return false;
    const QString typ = p.asString(QStringLiteral("PlanTyp"));
    const QString staffelTyp = p.asString(QStringLiteral("StaffelTyp"));
    const bool liga = typ == QLatin1String("S");
    AktPlanID = planId;
    switch (art.plantyp) {
    case Ladeart::Plantyp::LigaOderPokal:
        AktPlanTyp = liga ? QLatin1Char('S') : QLatin1Char('P');
        break;
    case Ladeart::Plantyp::NurLiga:
        AktPlanTyp = QLatin1Char('S');
        break;
    case Ladeart::Plantyp::Gespeichert:
        // at(0) needs a non-empty string, so an empty kind becomes the null QChar.
        AktPlanTyp = typ.isEmpty() ? QChar() : typ.at(0);
        break;
    }
    // With staffeltypNurLiga set, a row of kind "P" gets the null QChar even if its StaffelTyp is
    // filled; a row of kind "S" keeps the first character.
    AktStaffelTyp = staffelTyp.isEmpty() || (art.staffeltypNurLiga && !liga) ? QChar() : staffelTyp.at(0);
    AktStaffelname = p.asString(QStringLiteral("Bezeichnung"));
    AktSpielzeit = p.asString(QStringLiteral("Spielzeit"));
    AktVereine = p.asInt(QStringLiteral("Vereine"));
    AktSpieltage = p.asInt(QStringLiteral("Spieltage"));
    AktDreipunkte = p.asBool(QStringLiteral("Dreipunkte"));
    AktKontrolle = p.asBool(QStringLiteral("Kontrolle"));
    AktErsteSpielNr = p.asInt(QStringLiteral("ErsteSpielNr"));
    // When skipped, the four counts still hold the values they had before this load.
    if (art.platzzahlen) {
        AktAufsteiger = p.asInt(QStringLiteral("Aufsteiger"));
        AktAbsteiger = p.asInt(QStringLiteral("Absteiger"));
        AktRelegation = p.asInt(QStringLiteral("Relegation"));
        AktRelegationAbstieg = p.asInt(QStringLiteral("RelegationAbstieg"));
    }
    IniSpeichern();
    if (art.initialisieren) ProgrammInitialisieren();
    aenderungen::geladeneStaffelGeaendert();
    return true;
}

void GeladeneNummerSetzen(int planId) {
    // Negative numbers unload too, and without vergessen the name and season stay.
    if (planId <= 0) return StaffelEntladen();
    AktPlanID = planId;
    aenderungen::geladeneStaffelGeaendert();
}

void StaffelEntladen(bool vergessen) {
    AktPlanID = 0;
    if (vergessen) {
        AktStaffelname.clear();
        AktSpielzeit.clear();
        AktVereine = 0;
        AktSpieltage = 0;
        IniSpeichern();
    }
    aenderungen::geladeneStaffelGeaendert();
}
