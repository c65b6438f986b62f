// Print cases of match reports, cup and other matches for the print guard.
#include "core/competition/loaded_competition.h"
#include "core/globals.h"
#include "core/shared_routines.h"
#include "cup/other/other_matches_logic.h"
#include "cup/other/other_matches_print.h"
#include "cup/results/results_logic.h"
#include "matchreports/report/report_print_logic.h"
#include "platform/db/sql.h"
#include "tests/shell/report_layout_data.h"
#include "tests/support/cup_builder.h"
#include "tests/support/report_fixture.h"

#include <QDate>
#include <QTest>

namespace guard {
namespace {

// Double names as long as they get, with capital umlauts.
const QStringList kNamen{QStringLiteral("Müller-Lüdenscheidt"), QStringLiteral("Schäfer-Oberdörfer"),
                         QStringLiteral("Öztürk-Wöhlermann"),   QStringLiteral("Übelhör-Mönkemöller"),
                         QStringLiteral("Weißhäupl-Ämmerle"),   QStringLiteral("Württemberger-Höß"),
                         QStringLiteral("Mühlenkötter-Wüst"),   QStringLiteral("Grünwald-Mäßmüller")};
const QStringList kVornamen{QStringLiteral("Hans-Jürgen"), QStringLiteral("Karl-Hermann"),
                            QStringLiteral("Jörg-Wilhelm"), QStringLiteral("Hans-Günther")};

// The pieces join into one string with a single hard line break, before "Zweite Zeile"; every
// other break has to come from the wrapping in print.
const QString kBerichtText = QStringLiteral(
    "Über weite Strecken überlegene Gastgeber gingen nach einer Ecke früh in Führung. Die Gäste "
    "aus Mönchengladbach kamen nach der Pause stärker aus der Kabine, scheiterten aber mehrmals "
    "am glänzend reagierenden Torhüter. Ärgerlich für beide Mannschaften: der Platzwart musste in "
    "der 70. Minute wegen eines Gewitters um eine Unterbrechung von zwölf Minuten bitten.\n"
    "Zweite Zeile: Ööö, Äää und Üüü in der Nachspielzeit.");

// Appends one row to Bericht: the columns common to all players come first, then those the caller
// passes in mehr.
void berichtZeile(int plan, int spielNr, int lfd, int spieler, int vStamm, int vStaff,
                  const QList<QPair<QString, QVariant>>& mehr) {
    QList<QPair<QString, QVariant>> v{
        {QStringLiteral("PlanID"), plan},        {QStringLiteral("SpielNr"), spielNr},
        {QStringLiteral("BerichtLfdNr"), lfd},   {QStringLiteral("SpielerNr"), spieler},
        {QStringLiteral("VereinStamm"), vStamm}, {QStringLiteral("VereinStaff"), vStaff},
        {QStringLiteral("Eingesetzt"), true}};
    v << mehr;
    testsupport::appendRow(SpielplanVerz, QStringLiteral("Bericht"), v);
}

// The league's first match with a full report: sixteen players a club with double names, twelve
// goals of a goal type of full length with assists and an own goal, three substitutions a
// club, cards, a long report text, referee and pitch of full length; printed as the window's
// print button does.
void spielbericht() {
    // Works on the plan that is current when the case runs, so a league has to be loaded
    // beforehand.
    const int plan = AktPlanID;
    // The returned number is stored as Torart in each goal row further down.
    const int torart = testsupport::appendRow(StammVerz, QStringLiteral("Torart"),
                                              {{QStringLiteral("Torart"), voll(20, 5)}});
    // MIN without grouping yields exactly one row, so the value can be read without a loop or an
    // eof check.
    db::Query platz({{StammVerz, QStringLiteral("Platz")}},
                    QStringLiteral("SELECT MIN(PlLfdNr) AS n FROM Platz"));
    platz.open();
    db::Query schiri({{StammVerz, QStringLiteral("Schiri")}},
                     QStringLiteral("SELECT MIN(SRLfdNr) AS n FROM Schiri"));
    schiri.open();
    // This first list serves only to find a match number; its rows are outdated once the UPDATE
    // below has run.
    const QVector<bericht::SpielZeile> vorher = bericht::spielListe(plan, QLatin1Char('S'), 0);
    QVERIFY(!vorher.isEmpty());
    const int spielNr = vorher.first().SpielNr;
    // The bound values follow the order of the question marks: date, text, referee, pitch, then
    // plan and match. The score set here has to agree with the goals built below, 7 : 5 and 3 : 3
    // at half-time.
    sql(SpielplanVerz, QStringLiteral("Spielplan"),
        QStringLiteral("UPDATE Spielplan SET DatumAngesetzt = ?, Zeit = '19:30', Zuschauer = 12500, "
                       "ToreV1 = 7, ToreV2 = 5, ToreHzV1 = 3, ToreHzV2 = 3, BText = ?, SchiriNr = ?, "
                       "PlatzNr = ? WHERE PlanID = ? AND SpielNr = ?"),
        {QDate(2026, 12, 30), kBerichtText, schiri.asInt(QStringLiteral("n")),
         platz.asInt(QStringLiteral("n")), plan, spielNr});

    bericht::BerichtKontext k;
    k.planId = plan;
    k.plan = bericht::planLesen(plan);
    // Read again after the UPDATE, so that k.spiel carries the new date, referee and pitch that
    // the print head takes from it.
    const QVector<bericht::SpielZeile> liste = bericht::spielListe(plan, k.plan.PlanTyp, spielNr);
    k.spiel = liste.value(bericht::zeileVonSpiel(liste, spielNr));
    k.v1Text = QStringLiteral("   ") + k.spiel.Heim;
    k.v2Text = QStringLiteral("   ") + k.spiel.Gast;

    // Twelve goals, 7 : 5 (3 : 3): the home club's (one an own goal of the away club) at even
    // numbers and the last, the away club's at odd ones; scorers are players 2 to 7.
    struct Tor {
        // heimSpieler tells which club the scorer plays for, not which club the goal counts for;
        // the two differ for an own goal. schuetze and vorarbeit are indexes into that club's
        // player list, counted from 0.
        bool heimSpieler, eigentor;
        int schuetze, vorarbeit;
    };
    QList<Tor> tore;
    // Goals by club (0 home, 1 away) and player index, filled before the players are registered
    // because their Bericht rows need the totals.
    int toreVon[2][16] = {};
    for (int t = 0; t < 12; ++t) {
        // True for t = 0, 2, 4, 6, 8, 10 and 11, which makes seven home goals; the other five are
        // the away club's. The first six goals split 3 : 3.
        const bool fuerHeim = t % 2 == 0 || t == 11;
        const bool eigentor = t == 4;
        // For t = 4 the goal counts for the home club but heimSpieler becomes false, so an away
        // player scores it: index 1 + 4 % 6 = 5, the sixth player. Assists come from indexes 7 to
        // 10; -1 marks that there is none.
        const Tor tor{fuerHeim != eigentor, eigentor, 1 + t % 6, eigentor ? -1 : 7 + t % 4};
        tore << tor;
        // An own goal is not credited to its scorer, so the home players' totals add up to 6
        // although the club has 7 goals.
        if (!eigentor) ++toreVon[tor.heimSpieler ? 0 : 1][tor.schuetze];
    }
    // Players 1 to 11 start, 12 to 16 wait on the bench; 12 to 14 come on for 9 to 11.
    QList<int> spieler[2];
    for (int seite = 0; seite < 2; ++seite) {
        const int staff = seite == 0 ? k.spiel.V1Staff : k.spiel.V2Staff;
        const int stamm = seite == 0 ? k.spiel.V1Stamm : k.spiel.V2Stamm;
        for (int i = 0; i < 16; ++i) {
            // The side shifts the start in both name lists: the home club begins with the first
            // entry of each, the away club with the second.
            const int nr =
                testsupport::registerPlayer(plan, staff, stamm, kNamen[(i + seite) % kNamen.size()],
                                            kVornamen[(i / 2 + seite) % kVornamen.size()], AktSpielzeit);
            // The numbers are kept in player order, because substitutions and goals refer to
            // players by their index here.
            spieler[seite] << nr;
            // Starters wear 1 to 11; the three who come on wear 88 + i, that is 99, 100 and 101,
            // so that numbers of three digits are printed too.
            QList<QPair<QString, QVariant>> mehr{{QStringLiteral("Rueckennummer"), i < 11 ? i + 1 : 88 + i},
                                                 {QStringLiteral("MinutenGespielt"), i < 8 ? 90 : 45},
                                                 {QStringLiteral("Tore"), toreVon[seite][i]}};
            if (i == 0) mehr << qMakePair(QStringLiteral("SpielFuehrer"), QVariant(true));
            if (i == 3) mehr << qMakePair(QStringLiteral("Gelb"), QVariant(true));
            if (i == 4) mehr << qMakePair(QStringLiteral("GelbRot"), QVariant(true));
            if (i == 5) mehr << qMakePair(QStringLiteral("Rot"), QVariant(true));
            if (i == 6) mehr << qMakePair(QStringLiteral("Zeit"), QVariant(true));
            if (i == 7) mehr << qMakePair(QStringLiteral("MinVerletzt"), QVariant(80));
            // Indexes 8 to 10 go off and 11 to 13 come on; these flags must match the pairs 8 + w
            // and 11 + w in the substitution rows below.
            if (i >= 8 && i <= 10) mehr << qMakePair(QStringLiteral("Ausgewechselt"), QVariant(true));
            if (i >= 11 && i <= 13) mehr << qMakePair(QStringLiteral("Eingewechselt"), QVariant(true));
            // This assigns instead of appending, so the last two players lose the shirt number,
            // minutes and goals set above.
            if (i >= 14) mehr = {{QStringLiteral("Eingesetzt"), false}};
            // The running number goes from 1 to 16 for the home club and from 17 to 32 for the
            // away club, so no two rows of the match share one.
            berichtZeile(plan, spielNr, seite * 16 + i + 1, nr, stamm, staff, mehr);
        }
        // The substitutions fall in minutes 46, 66 and 86.
        for (int w = 0; w < 3; ++w)
            testsupport::appendRow(SpielplanVerz, QStringLiteral("Auswechslungen"),
                                   {{QStringLiteral("PlanID"), plan},
                                    {QStringLiteral("SpielNr"), spielNr},
                                    {QStringLiteral("Minute"), 46 + 20 * w},
                                    {QStringLiteral("SpStammEin"), spieler[seite][11 + w]},
                                    {QStringLiteral("SpStammAus"), spieler[seite][8 + w]},
                                    {QStringLiteral("VereinStamm"), stamm},
                                    {QStringLiteral("VereinStaff"), staff}});
    }
    // Runs after both clubs are registered, as it needs the player numbers of either side. Goals
    // fall every seven minutes from 7 to 84, and the sixth in minute 42, which fits the half-time
    // score of 3 : 3.
    for (int t = 0; t < tore.size(); ++t) {
        // The scorer's own club, so the own goal is stored with the away club's numbers.
        const int seite = tore[t].heimSpieler ? 0 : 1;
        testsupport::appendRow(
            SpielplanVerz, QStringLiteral("Torschuetzen"),
            {{QStringLiteral("PlanID"), plan},
             {QStringLiteral("SpielNr"), spielNr},
             {QStringLiteral("SpielerStamm"), spieler[seite][tore[t].schuetze]},
             {QStringLiteral("Heim"), tore[t].heimSpieler},
             {QStringLiteral("VereinStamm"), seite == 0 ? k.spiel.V1Stamm : k.spiel.V2Stamm},
             {QStringLiteral("VereinStaff"), seite == 0 ? k.spiel.V1Staff : k.spiel.V2Staff},
             {QStringLiteral("TorNr"), t + 1},
             {QStringLiteral("Minute"), 7 + 7 * t},
             {QStringLiteral("Torart"), torart},
             {QStringLiteral("Eigentor"), tore[t].eigentor},
             {QStringLiteral("Vorarbeit"), tore[t].eigentor ? 0 : spieler[seite][tore[t].vorarbeit]}});
    }
    // Comes last, when all rows of the match are stored. Referee and pitch go into the head as
    // names, looked up by the numbers read back into k.spiel.
    bericht::SpielberichtDrucken(ui::asker(), k,
                                 bericht::DruckKopf{QStringLiteral("Meisterschaftsspiel"), k.spiel.Datum,
                                                    SchiriName(k.spiel.SchiriNr), PlatzName(k.spiel.PlatzNr)},
                                 nullptr);
}

// A cup of ten clubs with names of full length: six byes in the first round, results with
// extra time, penalties, a cancelled and a postponed game, a final of two winners to come, round
// names of full length; printed as the results window's print button does.
void pokalErgebnisse() {
    testsupport::CupBuilder b(10);
    // The rounds hold 2, 4, 2 and 1 games, nine in all, numbered straight through.
    b.name(voll(30, 1)).rounds({2, 4, 2, 1});
    // Clubs 1 to 4 play the first round and 5 to 10 join in the second. Game 3 takes the winner of
    // game 1 on one side and club 5 on the other; the 0 in each call leaves the side that the
    // other call fills.
    b.pair(1, 1, 2).pair(2, 3, 4).refs(3, 1, 0).pair(3, 0, 5).refs(4, 2, 0).pair(4, 0, 6);
    b.pair(5, 7, 8).pair(6, 9, 10).refs(7, 3, 4).refs(8, 5, 6).refs(9, 7, 8);
    // Games 7 and 9 get no result, so the final has no club from game 7 yet.
    b.result(1, "12:11").result(2, "0:3").result(3, "4:2").result(4, "ausg.").result(5, "2:1");
    b.result(6, "X:0").result(8, "verl.");
    // Indexed by game number, so entry 0 is only a filler: games 1 and 2 belong to round 1, 3 to 6
    // to round 2, 7 and 8 to round 3, and 9 to round 4.
    const int runde[] = {0, 1, 1, 2, 2, 2, 2, 3, 3, 4};
    auto tag = [](int r) {
        // Rounds lie two weeks apart: round 1 falls on 26.09.2026, round 4 on 07.11.2026.
        return QDate(2026, 9, 12).addDays(14 * r).toString(QStringLiteral("dd.MM.yyyy"));
    };
    for (int r = 1; r <= 4; ++r)
        b.roundName(r, voll(20, r)).roundDate(r, tag(r));
    for (int g = 1; g <= 9; ++g)
        b.gameDate(g, tag(runde[g]), QStringLiteral("19:30"));
    const int plan = b.build();
    // The names are written straight into the table after build, which supplies the plan number
    // the UPDATE needs.
    for (int i = 1; i <= 10; ++i)
        sql(SpielplanVerz, QStringLiteral("StVereine"),
            QStringLiteral("UPDATE StVereine SET Name = ? WHERE PlanID = ? AND StaffNr = ?"),
            {voll(30, i - 1), plan, i});
    sql(SpielplanVerz, QStringLiteral("Spielplan"),
        QStringLiteral("UPDATE Spielplan SET Zusatz = 'n.E.' WHERE PlanID = ? AND SpielNr = 1"), {plan});
    sql(SpielplanVerz, QStringLiteral("Spielplan"),
        QStringLiteral("UPDATE Spielplan SET Zusatz = 'n.V.' WHERE PlanID = ? AND SpielNr = 5"), {plan});
    // The order matters from here on: the direct UPDATEs come before the clubs are loaded and the
    // logic is opened, and the winners are carried over before saving and printing.
    StaffelVereineLaden();
    pokal::ErgebnisLogik l;
    l.Oeffnen();
    l.SiegerUebertragen();
    l.PokalErgebnisseSpeichern();
    QVERIFY(l.Drucken(nullptr));
}

// Other matches of a match type of full length between clubs of full length, with half-time
// scores and notes of full length; printed as the window's print button does.
void sonstigeSpiele() {
    const int plan = sonstige::PlanErmitteln();
    QVERIFY(sonstige::SpielartHinzufuegen(voll(30, 7), {}));
    int art = 0;
    // The new match type's number is found by reading the list back and comparing the text; art
    // stays 0 if it is not there, and the check below then ends the case.
    for (const sonstige::Eintrag& e : sonstige::SpielartenLesen())
        if (e.text == voll(30, 7)) art = e.nr;
    QVERIFY(art > 0);
    db::Query vereine(
        {{StammVerz, QStringLiteral("Vereine")}},
        QStringLiteral("SELECT VLfdNr FROM Vereine WHERE VereinName LIKE 'SpVgg%' ORDER BY VLfdNr"));
    vereine.open();
    QList<int> v;
    for (; !vereine.eof(); vereine.next())
        v << vereine.asInt(QStringLiteral("VLfdNr"));
    // With at least four clubs, neighbours in the list are always two different clubs, also where
    // the index wraps round.
    QVERIFY(v.size() >= 4);
    const QString zusatz[] = {QStringLiteral("n.V."), QStringLiteral("n.E."), voll(10, 3), QString()};
    for (int i = 0; i < 8; ++i) {
        sonstige::Eingabe e;
        // Even matches are friendlies, odd ones use the new type with the long name.
        e.Spielart = i % 2 ? art : sonstige::kFreundschaftsspiel;
        e.Verein1Stamm = v[i % v.size()];
        e.Verein2Stamm = v[(i + 1) % v.size()];
        // All scores keep two digits, from 10 : 18 to 17 : 11. The half-time score never exceeds
        // the final one: the last match has 13 : 11 and 17 : 11. A ninth match would break this,
        // with 10 away goals against 11 at half-time.
        e.ToreHeim = QString::number(10 + i);
        e.ToreAusw = QString::number(18 - i);
        e.HzHeim = QString::number(10 + i / 2);
        e.HzAusw = QString::number(11);
        e.Zusatz = zusatz[i % 4];
        e.Datum = QDate(2026, 10, 28).addDays(i).toString(QStringLiteral("dd.MM.yyyy"));
        e.Zeit = QStringLiteral("19:30");
        e.Zuschauer = QStringLiteral("12500");
        // An empty text means the input was accepted; otherwise the text appears in the test
        // failure and nothing more is saved or printed.
        const QString fehler = sonstige::EingabePruefen(e);
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler));
        sonstige::SpielSpeichern(plan, e, 0);
    }
    // Prints the list as read back for the plan, not the inputs built above.
    sonstige::SonstigeDrucken(
        ui::asker(), sonstige::SonstSpieleAuflisten(plan, sonstige::Auswahl()),
        sonstige::TerminText(QStringLiteral("28.10.2026"), QStringLiteral("30.06.2027")), nullptr);
}

} // namespace

// Adds each case under the file name of its report template. The functions are only stored here,
// and a key already in the hash would be replaced.
void spielberichtFaelle(QHash<QString, Druck>& d) {
    d.insert(bericht::kSpielberichtVorlage, spielbericht);
    d.insert(QStringLiteral("ZT6_PErgebnisse.RPT"), pokalErgebnisse);
    d.insert(QStringLiteral("ZT6_SSonstige.RPT"), sonstigeSpiele);
}

} // namespace guard
