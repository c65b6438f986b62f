#pragma once
// The clubs, competitions, games, pitch and referees the invitation tests share.
//
// Season 2026/2027: the league "Kreisliga A" (SV Blau, FC Rot, TuS Grün, SC Gelb, every pairing
// home and away, Saturdays from 1 August 2026 at 15:00) and the cup "Kreispokal" with one game
// SV Blau - FC Rot without a date at 18:30 on "Sportplatz Am Bach", and one game SV Blau - FC Rot
// whose away club is not entered in the cup. Season 2025/2026: "Kreisliga B" with a game
// SV Blau - FC Rot. FC Rot's club address is Frau Erika Muster, its postal address Herr Karl
// Post. Referees: Herr Hans Meier and Kraus (no salutation word, no first name).
#include "core/globals.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "tests/support/league_builder.h"
#include "tests/support/report_fixture.h"

#include <QDate>

namespace invfixture {

struct Daten {
    int liga = 0, pokal = 0, alt = 0;
    int blau = 0, rot = 0, gruen = 0;
    int platz = 0;
    int meier = 0, kraus = 0;
    int ligaSpielNr = 0; // SV Blau - FC Rot in the league
    QDate ligaDatum;     // its date
};

inline int plan(const QString& name, const QString& season, const QString& typ) {
    return testsupport::appendRow(SpielplanVerz, QStringLiteral("PlanID"),
                                  {{QStringLiteral("Bezeichnung"), name},
                                   {QStringLiteral("Spielzeit"), season},
                                   {QStringLiteral("PlanTyp"), typ},
                                   {QStringLiteral("StaffelTyp"),
                                    typ == QLatin1String("S") ? QStringLiteral("E") : QStringLiteral("0")},
                                   {QStringLiteral("Vereine"), 2},
                                   {QStringLiteral("Spieltage"), 1}});
}

inline void club(int planId, int staffNr, int stamm, const QString& name) {
    testsupport::appendRow(SpielplanVerz, QStringLiteral("StVereine"),
                           {{QStringLiteral("PlanID"), planId},
                            {QStringLiteral("StaffNr"), staffNr},
                            {QStringLiteral("StammNr"), stamm},
                            {QStringLiteral("Name"), name}});
}

inline void game(int planId, int spielNr, int v1, int v2, int stamm1, int stamm2, const QDate& datum,
                 const QString& zeit, int platz = 0) {
    QList<QPair<QString, QVariant>> v{
        {QStringLiteral("PlanID"), planId},       {QStringLiteral("Spieltag"), 1},
        {QStringLiteral("Verein1"), v1},          {QStringLiteral("Verein2"), v2},
        {QStringLiteral("Verein1Stamm"), stamm1}, {QStringLiteral("Verein2Stamm"), stamm2},
        {QStringLiteral("ToreV1"), -1},           {QStringLiteral("ToreV2"), -1},
        {QStringLiteral("SpielNr"), spielNr},     {QStringLiteral("Zeit"), zeit},
        {QStringLiteral("PlatzNr"), platz},       {QStringLiteral("SchiriNr"), 0}};
    if (datum.isValid()) v.append({QStringLiteral("DatumAngesetzt"), datum});
    testsupport::appendRow(SpielplanVerz, QStringLiteral("Spielplan"), v);
}

inline Daten aufbauen() {
    Daten d;
    testsupport::LeagueBuilder b(QStringList{QStringLiteral("SV Blau"), QStringLiteral("FC Rot"),
                                             QStringLiteral("TuS Grün"), QStringLiteral("SC Gelb")});
    d.liga = b.name(QStringLiteral("Kreisliga A")).season(QStringLiteral("2026/2027")).roundRobin().build();
    d.blau = b.masterNumbers().at(0);
    d.rot = b.masterNumbers().at(1);
    d.gruen = b.masterNumbers().at(2);
    db::execSql(
        {{StammVerz, QStringLiteral("Vereine")}},
        QStringLiteral("UPDATE Vereine SET VAnrede = 'Frau', VVorname = 'Erika', VName = 'Muster', "
                       "VStrasse = 'Am Sportplatz 3', VPLZ = '12345', VOrt = 'Rotstadt', PAnrede = 'Herr', "
                       "PVorname = 'Karl', PName = 'Post', PStrasse = 'Postfach 12', PPLZ = '12340', "
                       "POrt = 'Rotstadt' WHERE VLfdNr = ?"),
        {d.rot});
    d.platz =
        testsupport::appendRow(StammVerz, QStringLiteral("Platz"),
                               {{QStringLiteral("PlBezeichnung"), QStringLiteral("Sportplatz Am Bach")}});
    d.meier = testsupport::appendRow(StammVerz, QStringLiteral("Schiri"),
                                     {{QStringLiteral("SRAnrede"), QStringLiteral("Herr")},
                                      {QStringLiteral("SRName"), QStringLiteral("Meier")},
                                      {QStringLiteral("SRVorname"), QStringLiteral("Hans")},
                                      {QStringLiteral("SRStrasse"), QStringLiteral("Pfeifenweg 7")},
                                      {QStringLiteral("SRPLZ"), QStringLiteral("12300")},
                                      {QStringLiteral("SROrt"), QStringLiteral("Schiristadt")}});
    d.kraus = testsupport::appendRow(StammVerz, QStringLiteral("Schiri"),
                                     {{QStringLiteral("SRName"), QStringLiteral("Kraus")},
                                      {QStringLiteral("SROrt"), QStringLiteral("Irgendwo")}});

    d.pokal = plan(QStringLiteral("Kreispokal"), QStringLiteral("2026/2027"), QStringLiteral("P"));
    club(d.pokal, 1, d.blau, QStringLiteral("SV Blau"));
    club(d.pokal, 2, d.rot, QStringLiteral("FC Rot"));
    game(d.pokal, 1, 1, 2, d.blau, d.rot, QDate(), QStringLiteral("18:30"), d.platz);
    game(d.pokal, 2, 1, 3, d.blau, d.rot, QDate(2026, 9, 9), QStringLiteral("19:00"));

    d.alt = plan(QStringLiteral("Kreisliga B"), QStringLiteral("2025/2026"), QStringLiteral("S"));
    club(d.alt, 1, d.blau, QStringLiteral("SV Blau"));
    club(d.alt, 2, d.rot, QStringLiteral("FC Rot"));
    game(d.alt, 1, 1, 2, d.blau, d.rot, QDate(2025, 9, 6), QStringLiteral("15:00"));

    db::Query q(
        {{SpielplanVerz, QStringLiteral("Spielplan")}},
        QStringLiteral("SELECT SpielNr, DatumAngesetzt FROM Spielplan WHERE PlanID = ? AND Verein1 = 1 AND "
                       "Verein2 = 2"),
        {d.liga});
    q.open();
    d.ligaSpielNr = q.asInt(QStringLiteral("SpielNr"));
    d.ligaDatum = db::Table::dateOf(q.asDouble(QStringLiteral("DatumAngesetzt")));
    return d;
}

} // namespace invfixture
