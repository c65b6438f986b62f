// Print cases of fair play, registration lists and appearances for the print guard.
#include "core/globals.h"
#include "matchreports/appearances/appearance_grid_window.h"
#include "matchreports/appearances/player_appearances_window.h"
#include "matchreports/fairplay/fairplay_window.h"
#include "matchreports/registration/master_list_logic.h"
#include "matchreports/registration/registration_logic.h"
#include "matchreports/registration/registration_output_window.h"
#include "platform/db/sql.h"
#include "platform/widgets/list_box.h"
#include "tests/shell/report_layout_data.h"
#include "tests/support/controls.h"
#include "tests/support/drive.h"
#include "tests/support/league_builder.h"
#include "tests/support/playerstats_fixture.h"
#include "tests/support/report_fixture.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QVector>

namespace guard {

namespace {

struct Klub {
    int staffNr = 0, stammNr = 0;
    QString name;
};

QVector<Klub> klubs(int planId) {
    db::Query q({{SpielplanVerz, QStringLiteral("StVereine")}},
                QStringLiteral("SELECT StaffNr, StammNr, Name FROM StVereine WHERE PlanID = ? ORDER BY StaffNr"),
                {planId});
    q.open();
    QVector<Klub> out;
    for (q.first(); !q.eof(); q.next())
        out.append({q.asInt(QStringLiteral("StaffNr")), q.asInt(QStringLiteral("StammNr")),
                    q.asString(QStringLiteral("Name"))});
    return out;
}

// The first club of the league whose name is one of the long ones.
Klub langerKlub(int planId) {
    for (const Klub& k : klubs(planId))
        if (k.name.contains(QStringLiteral("Übach"))) return k;
    return {};
}

// A pass number of the field's twelve characters.
QString passNummer(int i) {
    return QStringLiteral("NW-%1").arg(908070600 + i);
}

// A master player of full length and his register row in the plan; returns his master number.
int kaderSpieler(int planId, const Klub& k, int i) {
    const QString name = wert(QStringLiteral("Name"), 30, i, true);
    const QString vorname = wert(QStringLiteral("Vorname"), 20, i, true);
    const QDate geb(1990 + i % 10, 12, 28);
    const QDate ber(2024, 9, 30);
    const int nr = testsupport::appendRow(StammVerz, QStringLiteral("Spieler"),
                                          {{QStringLiteral("Verein"), k.stammNr},
                                           {QStringLiteral("Name"), name},
                                           {QStringLiteral("Vorname"), vorname},
                                           {QStringLiteral("Passnummer"), passNummer(i)},
                                           {QStringLiteral("GebDat"), geb},
                                           {QStringLiteral("SpielBerPflicht"), ber},
                                           {QStringLiteral("SpielBerFreund"), ber},
                                           {QStringLiteral("Aktiv"), true}});
    testsupport::appendRow(SpielplanVerz, QStringLiteral("StSpieler"),
                           {{QStringLiteral("PlanID"), planId},
                            {QStringLiteral("Spielzeit"), AktSpielzeit},
                            {QStringLiteral("StammNr"), nr},
                            {QStringLiteral("VereinStamm"), k.stammNr},
                            {QStringLiteral("VereinStaff"), k.staffNr},
                            {QStringLiteral("Name"), name},
                            {QStringLiteral("Vorname"), vorname},
                            {QStringLiteral("Passnummer"), passNummer(i)},
                            {QStringLiteral("GebDat"), geb},
                            {QStringLiteral("SpielBerPflicht"), ber},
                            {QStringLiteral("Aktiv"), true}});
    return nr;
}

// Registers `proKlub` players of each club of the plan and gives each of them a report row in
// every match of his club up to day `bisTag`, with cards, time penalties, goals and changes
// spread over them; returns the master numbers by club position.
QHash<int, QList<int>> volleEinsaetze(int planId, int proKlub, int bisTag, int ersterSpieler = 0) {
    QHash<int, QList<int>> kader;
    int i = ersterSpieler;
    for (const Klub& k : klubs(planId))
        for (int n = 0; n < proKlub; ++n)
            kader[k.staffNr].append(kaderSpieler(planId, k, i++));
    db::Query q({{SpielplanVerz, QStringLiteral("Spielplan")}},
                QStringLiteral("SELECT SpielNr, Verein1, Verein2, Verein1Stamm, Verein2Stamm FROM Spielplan "
                               "WHERE PlanID = ? AND Spieltag <= ? ORDER BY SpielNr"),
                {planId, bisTag});
    q.open();
    int z = 0;
    for (q.first(); !q.eof(); q.next())
        for (int seite : {1, 2}) {
            const QString v = QStringLiteral("Verein%1").arg(seite);
            const int staff = q.asInt(v);
            for (int spieler : kader.value(staff)) {
                testsupport::BerichtZeile b;
                b.planId = planId;
                b.spielNr = q.asInt(QStringLiteral("SpielNr"));
                b.spielerNr = spieler;
                b.vereinStamm = q.asInt(v + QStringLiteral("Stamm"));
                b.vereinStaff = staff;
                b.spielzeit = AktSpielzeit;
                b.heimAusw = seite == 1 ? QStringLiteral("H") : QStringLiteral("A");
                b.gelb = z % 2 == 0;
                b.gelbRot = z % 5 == 1;
                b.rot = z % 7 == 3;
                b.zeit = z % 3 == 2;
                b.tore = z % 4;
                b.eingewechselt = z % 6 == 4;
                b.ausgewechselt = z % 6 == 5;
                b.minuten = b.eingewechselt ? 35 : 90;
                testsupport::berichtZeile(b);
                ++z;
            }
        }
    return kader;
}

// The fair-play window of the loaded league, printing the club or player view of the points
// or of the gelb-rot cards (the longest caption), players of one club of full length.
void fairplayDruck(bool spieler, bool punkte) {
    volleEinsaetze(AktPlanID, 4, 3);
    // The weights of the settings, two digits each, so that the points column gets three.
    StandardFairplayGelb = 10;
    StandardFairplayGR = 30;
    StandardFairplayRot = 50;
    StandardFairplayZeit = 20;
    TFairplayStart w;
    if (spieler) {
        testsupport::click(w.btnSpieler);
        testsupport::chooseEntry(w.ComboBox1, langerKlub(AktPlanID).name);
    }
    if (!punkte) testsupport::click(w.btnGR);
    testsupport::click(w.btnDrucken);
}

} // namespace

void spielerlistenFaelle(QHash<QString, Druck>& d) {
    d.insert(QStringLiteral("ZT6_FpVerPkt.RPT"), [] { fairplayDruck(false, true); });
    d.insert(QStringLiteral("ZT6_FpVereine.RPT"), [] { fairplayDruck(false, false); });
    d.insert(QStringLiteral("ZT6_FpSpPkt.RPT"), [] { fairplayDruck(true, true); });
    d.insert(QStringLiteral("ZT6_FpSpieler.RPT"), [] { fairplayDruck(true, false); });
}

} // namespace guard
