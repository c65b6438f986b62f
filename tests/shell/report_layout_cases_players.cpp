// Print cases of fair play, registration lists and appearances for the print guard.
#include "core/globals.h"
#include "core/value_combo.h"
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
#include "tests/support/print_fixture.h"
#include "tests/support/report_fixture.h"

#include <QCheckBox>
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

// The appearance windows set the program's folders when they open; the templates stay those of
// the source tree.
void vorlagenBehalten() {
    BerichteVerz = testsupport::reportTemplateFolder();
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

// A master player of full length; returns his master number.
int stammSpieler(const Klub& k, int i) {
    return testsupport::appendRow(StammVerz, QStringLiteral("Spieler"),
                                  {{QStringLiteral("Verein"), k.stammNr},
                                   {QStringLiteral("Name"), wert(QStringLiteral("Name"), 30, i, true)},
                                   {QStringLiteral("Vorname"), wert(QStringLiteral("Vorname"), 20, i, true)},
                                   {QStringLiteral("Passnummer"), passNummer(i)},
                                   {QStringLiteral("GebDat"), QDate(1990 + i % 10, 12, 28)},
                                   {QStringLiteral("SpielBerPflicht"), QDate(2024, 9, 30)},
                                   {QStringLiteral("SpielBerFreund"), QDate(2024, 9, 30)},
                                   {QStringLiteral("Aktiv"), true}});
}

// The register row of master player `nr` (made by stammSpieler(k, i)) in the plan.
void registrieren(int planId, const Klub& k, int nr, int i) {
    testsupport::appendRow(SpielplanVerz, QStringLiteral("StSpieler"),
                           {{QStringLiteral("PlanID"), planId},
                            {QStringLiteral("Spielzeit"), AktSpielzeit},
                            {QStringLiteral("StammNr"), nr},
                            {QStringLiteral("VereinStamm"), k.stammNr},
                            {QStringLiteral("VereinStaff"), k.staffNr},
                            {QStringLiteral("Name"), wert(QStringLiteral("Name"), 30, i, true)},
                            {QStringLiteral("Vorname"), wert(QStringLiteral("Vorname"), 20, i, true)},
                            {QStringLiteral("Passnummer"), passNummer(i)},
                            {QStringLiteral("GebDat"), QDate(1990 + i % 10, 12, 28)},
                            {QStringLiteral("SpielBerPflicht"), QDate(2024, 9, 30)},
                            {QStringLiteral("Aktiv"), true}});
}

int kaderSpieler(int planId, const Klub& k, int i) {
    const int nr = stammSpieler(k, i);
    registrieren(planId, k, nr, i);
    return nr;
}

// A report row for each player of `kader` (master numbers by club position) in every match of
// his club up to day `bisTag`, with cards, time penalties, goals and changes spread over them.
void einsaetze(int planId, const QHash<int, QList<int>>& kader, int bisTag) {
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
}

// `proKlub` players for each club of the plan, each in every match of his club up to `bisTag`.
void volleEinsaetze(int planId, int proKlub, int bisTag) {
    QHash<int, QList<int>> kader;
    int i = 0;
    for (const Klub& k : klubs(planId))
        for (int n = 0; n < proKlub; ++n)
            kader[k.staffNr].append(kaderSpieler(planId, k, i++));
    einsaetze(planId, kader, bisTag);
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
    testsupport::showWindow(&w);
    if (spieler) {
        testsupport::click(w.btnSpieler);
        testsupport::chooseEntry(w.ComboBox1, langerKlub(AktPlanID).name);
    }
    if (!punkte) testsupport::click(w.btnGR);
    testsupport::click(w.btnDrucken);
}

// A club of full length with a club number of the field's 20 characters and a register of
// twelve players in the loaded league.
Klub gemeldeterKlub() {
    const Klub k = langerKlub(AktPlanID);
    sql(StammVerz, QStringLiteral("Vereine"), QStringLiteral("UPDATE Vereine SET VNr = ? WHERE VLfdNr = ?"),
        {QStringLiteral("FVN 41061-2026-00815"), k.stammNr});
    for (int i = 0; i < 12; ++i)
        kaderSpieler(AktPlanID, k, i);
    return k;
}

// The registration list of the league's register, as its window prints it.
void meldeliste() {
    const Klub k = gemeldeterKlub();
    meldeliste::MeldelisteDrucken(ui::asker(), k.name, AktSpielzeit, AktStaffelname, AktPlanID, k.staffNr);
}

// The registration list drawn up from the club's master players, with a sender of full length
// and the cut-off day of the longest month name.
void meldung() {
    const Klub k = gemeldeterKlub();
    QString vnr;
    for (const meldeliste::StammKlub& s : meldeliste::StammVereine())
        if (s.vLfdNr == k.stammNr) vnr = s.vnr;
    const QVector<meldeliste::MeldeSpieler> liste = meldeliste::StammSpielerLaden(k.stammNr, 2026, 9, 30);
    meldeliste::MTempSchreiben(liste);
    TSpMeldDruck w({k.name, vnr, 30, 9, liste});
    testsupport::showWindow(&w);
    w.edStaffel->setText(AktStaffelname);
    w.edKennung->setText(QStringLiteral("Herren Ü32 - 2. Mannschaft"));
    w.edName->setText(wert(QStringLiteral("Vorname"), 20, 0, true) + QLatin1Char(' ') +
                      wert(QStringLiteral("Name"), 30, 0, true));
    w.edStrasse->setText(wert(QStringLiteral("Strasse"), 30, 0, true));
    w.edOrt->setText(wert(QStringLiteral("PLZ"), 7, 0, true) + QLatin1Char(' ') +
                     wert(QStringLiteral("Ort"), 30, 0, true));
    w.edTelefon->setText(wert(QStringLiteral("Telefon"), 20, 0, true));
    w.edFax->setText(wert(QStringLiteral("Telefax"), 20, 0, true));
    w.edEMail->setText(wert(QStringLiteral("EMail"), 40, 0, true));
    testsupport::click(w.btnDruck);
}

// The blank registration form of a club from the appearances window.
void meldeLeer() {
    const Klub k = gemeldeterKlub();
    TSpMeldEinsatz w;
    vorlagenBehalten();
    testsupport::showWindow(&w);
    testsupport::chooseEntry(w.Vereinsliste, k.name);
    testsupport::click(w.btnLeerDrucken);
}

// A further competition of the season with names of full length in which the club plays at
// position 1: a league of four (`pokal` false) or a cup match; returns its plan number.
int weitererWettbewerb(const Klub& x, bool pokal, int nameNr) {
    QStringList namen{x.name, voll(30, 8)};
    if (!pokal) namen << voll(30, 9) << voll(30, 1);
    testsupport::LeagueBuilder b(namen);
    b.name(voll(30, nameNr)).season(AktSpielzeit);
    if (pokal)
        b.result(1, 2, 1, QStringLiteral("0:2"));
    else
        b.roundRobin().playUpTo(3, 7);
    const int plan = b.build();
    testsupport::stammVereinSetzen(plan, 1, x.stammNr);
    if (pokal)
        sql(SpielplanVerz, QStringLiteral("PlanID"),
            QStringLiteral("UPDATE PlanID SET PlanTyp = 'P', StaffelTyp = '0' WHERE IDNr = ?"), {plan});
    return plan;
}

// A club of the loaded league whose players of full length also play in a second league and a
// cup of the season; returns the club.
Klub dreiWettbewerbe() {
    const Klub x = langerKlub(AktPlanID);
    const int liga2 = weitererWettbewerb(x, false, 5);
    const int pokal = weitererWettbewerb(x, true, 6);
    QHash<int, QList<int>> kader;
    for (int i = 0; i < 8; ++i) {
        const int nr = stammSpieler(x, i);
        registrieren(AktPlanID, x, nr, i);
        registrieren(liga2, {1, x.stammNr, x.name}, nr, i);
        registrieren(pokal, {1, x.stammNr, x.name}, nr, i);
        kader[x.staffNr].append(nr);
    }
    einsaetze(AktPlanID, kader, 3);
    const QHash<int, QList<int>> ersterPlatz{{1, kader.value(x.staffNr)}};
    einsaetze(liga2, ersterPlatz, 3);
    einsaetze(pokal, ersterPlatz, 1);
    return x;
}

// One player's appearances of the season across the three competitions, with the legend.
void spielerEinsaetze() {
    const Klub x = dreiWettbewerbe();
    TSpMeldEinsatz w;
    vorlagenBehalten();
    testsupport::showWindow(&w);
    testsupport::chooseEntry(w.Vereinsliste, x.name);
    testsupport::click(w.btnDrucken);
    testsupport::tick(w.LegendeCheck);
    testsupport::click(w.DruckButton);
}

// The appearance grid of the club across the three competitions.
void einsatzRaster() {
    const Klub x = dreiWettbewerbe();
    TSpMeldUebEinsatz w;
    vorlagenBehalten();
    testsupport::showWindow(&w);
    testsupport::click(w.btnMehrfach);
    for (int i = 0; i < w.LMDListeStaffel->count() && i < 3; ++i)
        testsupport::clickEntry(w.LMDListeStaffel, i, 1, Qt::ControlModifier);
    for (int i = 0; i < w.LMDListeVereine->count(); ++i)
        if (w.LMDListeVereine->part(i, 1) == x.name) testsupport::clickEntry(w.LMDListeVereine, i, 1);
    testsupport::click(w.btnAuswert);
    testsupport::click(w.btnDrucken);
}

} // namespace

void spielerlistenFaelle(QHash<QString, Druck>& d) {
    d.insert(QStringLiteral("ZT6_FpVerPkt.RPT"), [] { fairplayDruck(false, true); });
    d.insert(QStringLiteral("ZT6_FpVereine.RPT"), [] { fairplayDruck(false, false); });
    d.insert(QStringLiteral("ZT6_FpSpPkt.RPT"), [] { fairplayDruck(true, true); });
    d.insert(QStringLiteral("ZT6_FpSpieler.RPT"), [] { fairplayDruck(true, false); });
    d.insert(QStringLiteral("ZT6_MeldeListe.RPT"), meldeliste);
    d.insert(QStringLiteral("ZT6_Meldung.RPT"), meldung);
    d.insert(QStringLiteral("ZT6_MeldeLeer.RPT"), meldeLeer);
    d.insert(QStringLiteral("ZT6_SpEinsatz.RPT"), spielerEinsaetze);
    d.insert(QStringLiteral("ZT6_UebEinsatz.RPT"), einsatzRaster);
}

} // namespace guard
