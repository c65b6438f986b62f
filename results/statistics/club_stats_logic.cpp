/*
 * Works out one club's figures in one league as finished display strings and passes the same
 * strings on to a printed report. Anzeige loads the club names and the club's games, splits the
 * games into a home and an away list, and derives counts, goals, averages and rankings from these
 * lists in memory; cards and table places come from further queries. The Figuren it returns is the
 * hand-over point: Formeln turns it into name and text pairs, and Drucken feeds those to the
 * report without reading the tables again. Nothing is kept between calls, so a Figuren does not
 * follow later changes to the games.
 */
#include "results/statistics/club_stats_logic.h"

#include "core/competition/game_row.h"
#include "core/globals.h"
#include "core/print_open.h"
#include "platform/db/sql.h"
#include "platform/report/report.h"
#include "platform/text/file_names.h"
#include "platform/ui/prompt.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <functional>

namespace vereinstat {

namespace {

// v1 and t1 belong to the home side, v2 and t2 to the away side, whichever of the two is the club
// asked for. The order of the fields matters, because Anzeige fills them by position.
struct Spiel {
    int v1 = 0, v2 = 0, t1 = -1, t2 = -1, zuschauer = 0;
};

QString zahl(qint64 n) {
    return QString::number(n);
}

// A divisor below 1 gives "?", so a club without games never causes a division by zero. With
// decimals the German comma is used: 7 goals in 3 games give "2,33". With nachkomma 0 the value is
// rounded half away from zero and shown as a whole number: 5 spectators in 2 games give "3".
QString schnitt(qint64 summe, qint64 teiler, int nachkomma) {
    if (teiler < 1) return QStringLiteral("?");
    const double w = double(summe) / double(teiler);
    if (nachkomma == 0) return zahl(std::llround(w));
    return QLocale(QLocale::German, QLocale::Germany).toString(w, 'f', nachkomma);
}

} // namespace

// v is the club's number within the plan and is matched against Verein1, Verein2, VereinStaff and
// Tabellen.Verein alike. A club without games is no error: its game counts read "0", its averages
// "?" and its ranking blocks stay empty.
Figuren Anzeige(int planId, int v, int anzahlVereine) {
    QVector<QString> namen(25);
    {
        db::Query q({{SpielplanVerz, QStringLiteral("StVereine")}},
                    QStringLiteral("SELECT StaffNr, Name FROM StVereine WHERE PlanID = ?"), {planId});
        q.open();
        for (; !q.eof(); q.next()) {
            const int nr = q.asInt(QStringLiteral("StaffNr"));
            // The check keeps the write inside the 25 slots; slot 0 stays empty so that a StaffNr
            // can be used as the index directly.
            if (nr >= 1 && nr <= 24) namen[nr] = q.asString(QStringLiteral("Name"));
        }
    }
    auto name = [&namen](int nr) { return nr >= 1 && nr < namen.size() ? namen[nr] : QString(); };
    QVector<Spiel> heim, ausw;
    {
        db::Query q({{SpielplanVerz, QStringLiteral("Spielplan")}},
                    QStringLiteral("SELECT Verein1, Verein2, ToreV1, ToreV2, Zuschauer FROM Spielplan "
                                   "WHERE PlanID = ? AND (Verein1 = ? OR Verein2 = ?) ORDER BY Spieltag, SpielNr"),
                    {planId, v, v});
        q.open();
        for (; !q.eof(); q.next()) {
            const Spielstand stand = Spielstand::lesen(q);
            const Spiel s{q.asInt(QStringLiteral("Verein1")), q.asInt(QStringLiteral("Verein2")),
                          stand.ToreV1, stand.ToreV2, q.asInt(QStringLiteral("Zuschauer"))};
            // Two separate tests, not an else: a row naming the club on both sides goes into both
            // lists, and the list alle below takes it from heim alone.
            if (s.v1 == v) heim.append(s);
            if (s.v2 == v) ausw.append(s);
        }
    }
    auto zaehle = [](const QVector<Spiel>& l, const std::function<bool(const Spiel&)>& p) {
        return qint64(std::count_if(l.begin(), l.end(), p));
    };
    // Two different conditions: goals and rankings follow beide, while the played count and the
    // spectators follow gespielt.
    auto beide = [](const Spiel& s) { return Spielstand{s.t1, s.t2}.torergebnis(); };
    auto gespielt = [](const Spiel& s) { return Spielstand{s.t1, s.t2}.gezaehlt(); };
    using A = Spielstand::Ausgang;
    auto ausgang = [](const Spiel& s) { return Spielstand{s.t1, s.t2}.ausgang(); };
    // A game against itself would be home and away at once: it counts once.
    QVector<Spiel> alle = heim;
    for (const Spiel& s : ausw)
        if (s.v1 != v) alle.append(s);

    Figuren f;
    const qint64 ausgetragen = zaehle(alle, gespielt);
    f.spieleGesamt = zahl(alle.size());
    f.ausgetragen = zahl(ausgetragen);
    f.ausgefallen = zahl(zaehle(alle, [](const Spiel& s) { return Spielstand{s.t1, s.t2}.ausgefallen(); }));
    f.verlegt = zahl(zaehle(alle, [](const Spiel& s) { return Spielstand{s.t1, s.t2}.verlegt(); }));
    // "X : X" is a defeat for both clubs.
    const qint64 hs = zaehle(heim, [&](const Spiel& s) { return ausgang(s) == A::Heimsieg; });
    const qint64 hu = zaehle(heim, [&](const Spiel& s) { return ausgang(s) == A::Unentschieden; });
    const qint64 hv = zaehle(heim, [&](const Spiel& s) {
        return ausgang(s) == A::Auswaertssieg || ausgang(s) == A::BeideVerloren;
    });
    // Outcomes are named from the home side's view, so for the away list Auswaertssieg is the
    // club's win and Heimsieg its defeat.
    const qint64 as = zaehle(ausw, [&](const Spiel& s) { return ausgang(s) == A::Auswaertssieg; });
    const qint64 au = zaehle(ausw, [&](const Spiel& s) { return ausgang(s) == A::Unentschieden; });
    const qint64 av = zaehle(
        ausw, [&](const Spiel& s) { return ausgang(s) == A::Heimsieg || ausgang(s) == A::BeideVerloren; });
    f.hSiege = zahl(hs);
    f.hUnent = zahl(hu);
    f.hVerl = zahl(hv);
    f.aSiege = zahl(as);
    f.aUnent = zahl(au);
    f.aVerl = zahl(av);
    f.gSiege = zahl(hs + as);
    f.gUnent = zahl(hu + au);
    f.gVerl = zahl(hv + av);
    // The sums are built from the outcomes, not from the list sizes, so games without an outcome
    // stay out: 5 wins, 2 draws and 1 defeat give 8 even when 15 home games are listed.
    const qint64 sh = hs + hu + hv, sa = as + au + av;
    f.summeHeim = zahl(sh);
    f.summeAusw = zahl(sa);
    f.summe = zahl(sh + sa);

    qint64 th = 0, ta = 0, zh = 0, za = 0;
    for (const Spiel& s : heim) {
        if (beide(s)) th += s.t1;
        if (gespielt(s)) zh += s.zuschauer; // over the counted games, as the averages divide
    }
    for (const Spiel& s : ausw) {
        if (beide(s)) ta += s.t2;
        if (gespielt(s)) za += s.zuschauer;
    }
    f.hTore = zahl(th);
    f.aTore = zahl(ta);
    f.gTore = zahl(th + ta);
    // The overall average divides by ausgetragen, the home and away averages by their own outcome
    // sums. It is therefore not the mean of the two: 12 goals in 4 home games and 3 in 2 away
    // games give "3,00" and "1,50", but "2,50" overall.
    f.tgSchnitt = schnitt(th + ta, ausgetragen, 2);
    f.thSchnitt = schnitt(th, sh, 2);
    f.taSchnitt = schnitt(ta, sa, 2);
    f.hZusch = zahl(zh);
    f.aZusch = zahl(za);
    f.gZusch = zahl(zh + za);
    f.zgSchnitt = schnitt(zh + za, ausgetragen, 0);
    f.zhSchnitt = schnitt(zh, sh, 0);
    f.zaSchnitt = schnitt(za, sa, 0);

    // Players and cards from the match reports; no reports give zeros.
    {
        const QList<db::TableRef> bericht{{SpielplanVerz, QStringLiteral("Bericht")}};
        // The CASE without ELSE yields NULL for players not fielded, which COUNT skips, and
        // DISTINCT counts a player fielded in five games once. The cards are added up over the
        // report rows. Without GROUP BY the query returns exactly one row, so it is read without a
        // loop.
        db::Query q(bericht,
                    QStringLiteral("SELECT COUNT(DISTINCT CASE WHEN Eingesetzt = 1 THEN SpielerNr END) AS Spieler, "
                                   "SUM(CASE WHEN Gelb = 1 THEN 1 ELSE 0 END) AS Gelb, "
                                   "SUM(CASE WHEN GelbRot = 1 THEN 1 ELSE 0 END) AS GR, "
                                   "SUM(CASE WHEN Rot = 1 THEN 1 ELSE 0 END) AS Rot, "
                                   "SUM(CASE WHEN Zeit = 1 THEN 1 ELSE 0 END) AS Zeit "
                                   "FROM Bericht WHERE PlanID = ? AND VereinStaff = ?"),
                    {planId, v});
        q.open();
        f.spieler = zahl(q.asInt(QStringLiteral("Spieler")));
        f.gelb = zahl(q.asInt(QStringLiteral("Gelb")));
        f.gelbRot = zahl(q.asInt(QStringLiteral("GR")));
        f.rot = zahl(q.asInt(QStringLiteral("Rot")));
        f.zeit = zahl(q.asInt(QStringLiteral("Zeit")));
    }

    // Rankings: the first three of all qualifying games; ties keep the order of play.
    auto block = [&](const QVector<Spiel>& l, bool anzeigen, const std::function<bool(const Spiel&)>& passt,
                     const std::function<QPair<int, int>(const Spiel&)>& schluessel, bool heimSeite) {
        QVector<Ergebnis> out;
        if (!anzeigen) return out;
        QVector<Spiel> r;
        for (const Spiel& s : l)
            if (beide(s) && passt(s)) r.append(s);
        // The key is the goal margin, then a goal count, both descending: 4 : 1 with (3, 4) comes
        // before 3 : 0 with (3, 3). Equal keys stay in the query's order by Spieltag and SpielNr,
        // which needs the stable sort.
        std::stable_sort(r.begin(), r.end(),
                         [&](const Spiel& a, const Spiel& b) { return schluessel(a) > schluessel(b); });
        for (int i = 0; i < r.size() && i < 3; ++i) {
            const Spiel& s = r[i];
            // The club's goals always come first. An away win stored as 1 : 3 is shown as "3 : 1",
            // with the home club v1 as opponent.
            out.append(heimSeite ? Ergebnis{QStringLiteral("%1 : %2").arg(s.t1).arg(s.t2), name(s.v2)}
                                 : Ergebnis{QStringLiteral("%1 : %2").arg(s.t2).arg(s.t1), name(s.v1)});
        }
        return out;
    };
    f.heimsiege = block(heim, sh > 0, [](const Spiel& s) { return s.t1 > s.t2; },
                        [](const Spiel& s) { return QPair<int, int>(s.t1 - s.t2, s.t1); }, true);
    f.heimniederlagen = block(heim, sh > 0, [](const Spiel& s) { return s.t2 > s.t1; },
                              [](const Spiel& s) { return QPair<int, int>(s.t2 - s.t1, s.t2); }, true);
    f.auswaertssiege = block(ausw, sa > 0, [](const Spiel& s) { return s.t2 > s.t1; },
                             [](const Spiel& s) { return QPair<int, int>(s.t2 - s.t1, s.t2); }, false);
    // The second key is the club's own goals here, the winner's goals in the home defeats. Both
    // rank alike, because at an equal margin the game with more goals on one side has more on the
    // other too.
    f.auswaertsniederlagen = block(ausw, sa > 0, [](const Spiel& s) { return s.t1 > s.t2; },
                                   [](const Spiel& s) { return QPair<int, int>(s.t1 - s.t2, s.t2); }, false);

    // Places up to the last match day whose standings hold a game.
    f.plaetze = QVector<int>(std::max(anzahlVereine, 0), 0);
    {
        const QList<db::TableRef> tab{{SpielplanVerz, QStringLiteral("Tabellen")}};
        // The last match day is sought over the clubs of the whole plan, so a day on which this
        // club did not play still counts for its place.
        db::Query d(tab, QStringLiteral("SELECT MAX(Spieltag) AS d FROM Tabellen WHERE PlanID = ? AND GSpiele > 0"),
                    {planId});
        d.open();
        const int letzter = d.isEmpty() ? 0 : d.asInt(QStringLiteral("d"));
        db::Query q(tab,
                    QStringLiteral("SELECT Platz FROM Tabellen WHERE PlanID = ? AND Verein = ? AND Spieltag <= ? "
                                   "AND Platz > 0"),
                    {planId, v, letzter});
        q.open();
        for (; !q.eof(); q.next()) {
            const int p = q.asInt(QStringLiteral("Platz"));
            // Place p is counted at index p - 1: two match days on place 3 make plaetze[2] equal
            // to 2. A place beyond the number of clubs is dropped, since it has no slot.
            if (p >= 1 && p <= f.plaetze.size()) ++f.plaetze[p - 1];
        }
    }
    return f;
}

// The first string of a pair must match the formula name in the template exactly. The list has 33
// single values, 24 places and 24 ranking entries, 81 in total; AnzVereine, set in Drucken, is the
// 82nd.
QList<QPair<QString, QString>> Formeln(const Figuren& f, const DruckAngaben& a) {
    QList<QPair<QString, QString>> r{
        {QStringLiteral("Verein"), a.verein},       {QStringLiteral("Liga"), a.liga},
        {QStringLiteral("Saison"), QStringLiteral("Spielzeit ") + a.spielzeit},
        {QStringLiteral("SpGes"), f.spieleGesamt},  {QStringLiteral("SpAusgetragen"), f.ausgetragen},
        {QStringLiteral("SpAusgefallen"), f.ausgefallen}, {QStringLiteral("SpVerlegt"), f.verlegt},
        {QStringLiteral("SpSiege"), f.gSiege},      {QStringLiteral("SpUnent"), f.gUnent},
        {QStringLiteral("SpNied"), f.gVerl},        {QStringLiteral("HSiege"), f.hSiege},
        {QStringLiteral("HUnent"), f.hUnent},       {QStringLiteral("HNied"), f.hVerl},
        {QStringLiteral("ASiege"), f.aSiege},       {QStringLiteral("AUnent"), f.aUnent},
        {QStringLiteral("ANied"), f.aVerl},         {QStringLiteral("TGes"), f.gTore},
        {QStringLiteral("THeim"), f.hTore},         {QStringLiteral("TAusw"), f.aTore},
        {QStringLiteral("TGSchnitt"), f.tgSchnitt}, {QStringLiteral("THSchnitt"), f.thSchnitt},
        {QStringLiteral("TASchnitt"), f.taSchnitt}, {QStringLiteral("ZGes"), f.gZusch},
        {QStringLiteral("ZHeim"), f.hZusch},        {QStringLiteral("ZAusw"), f.aZusch},
        {QStringLiteral("ZGSchnitt"), f.zgSchnitt}, {QStringLiteral("ZHSchnitt"), f.zhSchnitt},
        {QStringLiteral("ZASchnitt"), f.zaSchnitt}, {QStringLiteral("SpEinges"), f.spieler},
        {QStringLiteral("SpGelb"), f.gelb},         {QStringLiteral("SpGR"), f.gelbRot},
        {QStringLiteral("SpRot"), f.rot},           {QStringLiteral("SpZeit"), f.zeit}};
    // The 24 places are filled for smaller leagues too: with 18 clubs Pl1 to Pl18 carry counts,
    // "0" included, and Pl19 to Pl24 are set to empty text.
    for (int p = 1; p <= 24; ++p)
        r.append({QStringLiteral("Pl%1").arg(p), p <= a.anzahlVereine ? zahl(f.plaetze.value(p - 1)) : QString()});
    struct Block {
        const QVector<Ergebnis>& zeilen;
        const char *erg, *gegner;
    };
    for (const Block& b : {Block{f.heimsiege, "HSMax", "HSV"}, Block{f.auswaertssiege, "ASMax", "ASV"},
                           Block{f.heimniederlagen, "HNMax", "HNV"}, Block{f.auswaertsniederlagen, "ANMax", "ANV"}}) {
        // Numbers the names from 1, such as HSMax1 to HSMax3 with HSV1 to HSV3 for the opponents.
        // value() returns an empty Ergebnis past the end, so a block with one game leaves its
        // places 2 and 3 blank.
        for (int i = 1; i <= 3; ++i)
            r.append({QString::fromLatin1(b.erg) + QString::number(i), b.zeilen.value(i - 1).ergebnis});
        for (int i = 1; i <= 3; ++i)
            r.append({QString::fromLatin1(b.gegner) + QString::number(i), b.zeilen.value(i - 1).gegner});
    }
    return r;
}

// The template is opened first, and a failure returns before any formula is set or the report is
// run. The figures are printed as passed in, so f and a must describe the same club and league.
bool Drucken(const ui::Asker& fragen, const Figuren& f, const DruckAngaben& a, QObject* owner) {
    report::Report r(owner);
    if (!druck::Oeffnen(fragen, r, QStringLiteral("ZT6_VSTAT.RPT"), QStringLiteral("Vereinstatistik"),
                        {QStringLiteral("Die Druckdatei 'ZT6_VSTAT.RPT' wurde nicht gefunden !"),
                         QStringLiteral("FEHLER")}))
        return false;
    r.discardSavedData();
    r.setFormulaNumber(QStringLiteral("AnzVereine"), a.anzahlVereine);
    for (const auto& [name, wert] : Formeln(f, a))
        r.setFormulaText(name, wert);
    r.execute();
    return true;
}

} // namespace vereinstat
