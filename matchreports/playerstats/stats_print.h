#pragma once
// The one-page statistics print of the player statistics window: the selection, the twelve
// figures and the three goal charts on A4 portrait.
#include "matchreports/playerstats/stats_logic.h"
#include "platform/report/render_model.h"

#include <QStringList>

namespace spielerstat {

struct DruckDaten {
    QString spielername;
    QString saison, liga, verein; // the texts the three lists show
    bool sonstige = false;        // "Sonstige Spiele" einbeziehen
    QStringList werte;            // the twelve value texts
    int tore = 0;                 // the goals figure as shown
    Torstatistik torstatistik;
};

// The print as the preview shows it ("TSpStatQR1").
report::Document statistikDruck(const DruckDaten& d);

} // namespace spielerstat
