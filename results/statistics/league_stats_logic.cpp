/*
 * Reads one league's fixture rows into memory and works out its figures from that list: counts by
 * state of the score, goal and spectator sums, and three rankings of single games. Anzeige returns
 * them as finished text, so Formeln and Drucken merely pass strings on and the print shows the
 * figures it is handed, without reading the tables again. Whether a score pair counts as played,
 * cancelled, postponed or as a win is decided by Spielstand; the code here asks it. The rankings
 * run through rangliste, which filters, drops repeats, sorts and formats.
 */
#include "results/statistics/league_stats_logic.h"

#include "core/competition/game_row.h"
#include "core/globals.h"
#include "core/print_open.h"
#include "platform/db/sql.h"
#include "platform/report/report.h"
#include "platform/text/file_names.h"
#include "platform/ui/prompt.h"

#include <functional>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace ligastat {

namespace {

// One fixture row cut down to what the figures need. t1 and t2 hold the goals as stored, which
// need not be a result, so they are added or compared as goals only after Spielstand has accepted
// the pair.
struct Spiel {
    int v1 = 0, v2 = 0, t1 = -1, t2 = -1, zuschauer = 0;
};

QString zahl(qint64 n) {
    return QString::number(n);
}

// A ranking: distinct pairings and scores in the order given, ties by the clubs' numbers.
QVector<Rangzeile> rangliste(QVector<Spiel> spiele, const std::function<bool(const Spiel&)>& passt,
                             const std::function<QPair<int, int>(const Spiel&)>& schluessel,
                             const std::function<int(const Spiel&)>& wert, const QVector<QString>& namen) {
    // A number outside the list gives an empty name instead of an access past its end.
    auto name = [&namen](int staffNr) { return staffNr >= 0 && staffNr < namen.size() ? namen[staffNr] : QString(); };
    QVector<Spiel> r;
    for (const Spiel& s : spiele) {
        if (!passt(s)) continue;
        // Home club, away club and both goals must agree for a repeat. Clubs 4 and 7 with 3 : 1
        // stored twice give one row; 7 at home to 4 with 3 : 1 is a row of its own.
        const bool doppelt = std::any_of(r.begin(), r.end(), [&s](const Spiel& x) {
            return x.v1 == s.v1 && x.v2 == s.v2 && x.t1 == s.t1 && x.t2 == s.t2;
        });
        if (!doppelt) r.append(s);
    }
    // The larger key pair comes first, its second part deciding when the first is equal. Only then
    // do the club numbers decide, the smaller home number first, so the order does not depend on
    // how the rows were read.
    std::stable_sort(r.begin(), r.end(), [&](const Spiel& a, const Spiel& b) {
        const auto ka = schluessel(a), kb = schluessel(b);
        if (ka != kb) return ka > kb;
        return std::pair(a.v1, a.v2) < std::pair(b.v1, b.v2);
    });
    QVector<Rangzeile> out;
    for (const Spiel& s : r)
        out.append({name(s.v1), name(s.v2), QStringLiteral("%1 : %2").arg(s.t1).arg(s.t2), zahl(wert(s))});
    return out;
}

} // namespace

// A plan without rows needs no special case: the counts are 0, both averages take their zero
// branch and the rankings stay empty.
Figuren Anzeige(int planId) {
    // A league has at most 24 clubs; names by StaffNr.
    QVector<QString> namen(25);
    {
        db::Query q({{SpielplanVerz, QStringLiteral("StVereine")}},
                    QStringLiteral("SELECT StaffNr, Name FROM StVereine WHERE PlanID = ?"), {planId});
        q.open();
        for (; !q.eof(); q.next()) {
            const int nr = q.asInt(QStringLiteral("StaffNr"));
            // namen has 25 slots and slot 0 stays empty. A StaffNr outside 1 to 24 is dropped,
            // since writing it unchecked would go past the end.
            if (nr >= 1 && nr <= 24) namen[nr] = q.asString(QStringLiteral("Name"));
        }
    }
    QVector<Spiel> spiele;
    {
        db::Query q({{SpielplanVerz, QStringLiteral("Spielplan")}},
                    QStringLiteral("SELECT Verein1, Verein2, ToreV1, ToreV2, Zuschauer FROM Spielplan "
                                   "WHERE PlanID = ? ORDER BY Spieltag, SpielNr"),
                    {planId});
        q.open();
        for (; !q.eof(); q.next()) {
            // lesen gets the query itself, not two values, so the goal columns it reads must stay
            // in the SELECT above.
            const Spielstand stand = Spielstand::lesen(q);
            spiele.append({q.asInt(QStringLiteral("Verein1")), q.asInt(QStringLiteral("Verein2")),
                           stand.ToreV1, stand.ToreV2, q.asInt(QStringLiteral("Zuschauer"))});
        }
    }
    // Walks the full list with its own condition for each figure, so one game may enter several,
    // for example as played and as a home win.
    auto zaehle = [&spiele](const std::function<bool(const Spiel&)>& p) {
        return std::count_if(spiele.begin(), spiele.end(), p);
    };
    // Both helpers rebuild the Spielstand from the stored pair. ergebnis is the filter for the
    // goal sums and the rankings, ausgang tells who won.
    auto ergebnis = [](const Spiel& s) { return Spielstand{s.t1, s.t2}.torergebnis(); };
    auto ausgang = [](const Spiel& s) { return Spielstand{s.t1, s.t2}.ausgang(); };
    Figuren f;
    const qint64 gespielt = zaehle([](const Spiel& s) { return Spielstand{s.t1, s.t2}.gezaehlt(); });
    f.spieleGesamt = zahl(spiele.size());
    f.ausgetragen = zahl(gespielt);
    f.ausgefallen = zahl(zaehle([](const Spiel& s) { return Spielstand{s.t1, s.t2}.ausgefallen(); }));
    f.verlegt = zahl(zaehle([](const Spiel& s) { return Spielstand{s.t1, s.t2}.verlegt(); }));
    f.heimsiege = zahl(zaehle([&](const Spiel& s) { return ausgang(s) == Spielstand::Ausgang::Heimsieg; }));
    f.unentschieden =
        zahl(zaehle([&](const Spiel& s) { return ausgang(s) == Spielstand::Ausgang::Unentschieden; }));
    f.auswaertssiege =
        zahl(zaehle([&](const Spiel& s) { return ausgang(s) == Spielstand::Ausgang::Auswaertssieg; }));
    qint64 h = 0, a = 0, zs = 0, zn = 0;
    for (const Spiel& s : spiele) {
        if (ergebnis(s)) {
            h += s.t1;
            a += s.t2;
        }
        // A number of 0 counts as not recorded and does not lower the average: 300, 0 and 500
        // spectators give 800 over 2 games, so 400.
        if (s.zuschauer > 0) {
            zs += s.zuschauer;
            ++zn;
        }
    }
    const QLocale de(QLocale::German, QLocale::Germany);
    f.toreGesamt = zahl(h + a);
    f.toreHeim = zahl(h);
    f.toreAusw = zahl(a);
    // Three decimals with the German comma: 7 goals in 3 games read "2,333". Without a played game
    // the text is "0", which also avoids dividing by zero.
    f.toreSchnitt = gespielt > 0 ? de.toString(double(h + a) / double(gespielt), 'f', 3) : QStringLiteral("0");
    if (zn > 0) {
        f.zuschauerGesamt = zahl(zs);
        f.zuschauerSchnitt = zahl(std::llround(double(zs) / double(zn)));
        f.zuschauerSpiele = QStringLiteral("Zuschauerzahlen in %1 Spielen erfasst.").arg(zn);
    } else {
        f.zuschauerGesamt = f.zuschauerSchnitt = QStringLiteral("0");
        f.zuschauerSpiele = QStringLiteral("keine Zuschauerzahlen erfasst.");
    }
    // The second part of the key is fixed at 0, so 4 : 3 and 7 : 0 are equal with 7 goals each and
    // the club numbers decide.
    f.meisteTore = rangliste(
        spiele, ergebnis, [](const Spiel& s) { return QPair<int, int>(s.t1 + s.t2, 0); },
        [](const Spiel& s) { return s.t1 + s.t2; }, namen);
    // Sorted by goal difference, then by the winner's goals: 4 : 1 has the key (3, 4) and stands
    // before 3 : 0 with (3, 3). Both show 3 as their figure.
    f.hoechsteHeimsiege = rangliste(
        spiele, [&](const Spiel& s) { return ergebnis(s) && s.t1 > s.t2; },
        [](const Spiel& s) { return QPair<int, int>(s.t1 - s.t2, s.t1); },
        [](const Spiel& s) { return s.t1 - s.t2; }, namen);
    // The same with the sides swapped, so that difference and key are positive here too: 1 : 4
    // gives (3, 4). A draw enters neither list of wins.
    f.hoechsteAuswaertssiege = rangliste(
        spiele, [&](const Spiel& s) { return ergebnis(s) && s.t1 < s.t2; },
        [](const Spiel& s) { return QPair<int, int>(s.t2 - s.t1, s.t2); },
        [](const Spiel& s) { return s.t2 - s.t1; }, namen);
    return f;
}

// Sixteen single figures come first, then 3 rankings with 4 columns of 5 places, 60 more, which
// makes the 76 formulas.
QList<QPair<QString, QString>> Formeln(const Figuren& f, const QString& liga, const QString& spielzeit) {
    QList<QPair<QString, QString>> r{{QStringLiteral("Liga"), liga},
                                     {QStringLiteral("Saison"), QStringLiteral("Spielzeit ") + spielzeit},
                                     {QStringLiteral("SpGes"), f.spieleGesamt},
                                     {QStringLiteral("SpAusgetragen"), f.ausgetragen},
                                     {QStringLiteral("SpAusgefallen"), f.ausgefallen},
                                     {QStringLiteral("SpVerlegt"), f.verlegt},
                                     {QStringLiteral("HSiege"), f.heimsiege},
                                     {QStringLiteral("Unentschieden"), f.unentschieden},
                                     {QStringLiteral("ASiege"), f.auswaertssiege},
                                     {QStringLiteral("TGes"), f.toreGesamt},
                                     {QStringLiteral("THeim"), f.toreHeim},
                                     {QStringLiteral("TAusw"), f.toreAusw},
                                     {QStringLiteral("TGSchnitt"), f.toreSchnitt},
                                     {QStringLiteral("ZGes"), f.zuschauerGesamt},
                                     {QStringLiteral("ZGSchnitt"), f.zuschauerSchnitt},
                                     {QStringLiteral("ZuschText"), f.zuschauerSpiele}};
    // Holds a reference to a ranking inside f and the four name stems of its columns; it is used
    // only while f is alive.
    struct Block {
        const QVector<Rangzeile>& zeilen;
        const char *heim, *gast, *erg, *wert;
    };
    for (const Block& b : {Block{f.meisteTore, "HTMax", "ATMax", "ERGTMax", "TMax"},
                           Block{f.hoechsteHeimsiege, "HSMax", "HSAMax", "ERGHMax", "THMax"},
                           Block{f.hoechsteAuswaertssiege, "HASMax", "AASMax", "ERGAMax", "TAMax"}}) {
        // Runs column by column, not row by row: HTMax1 to HTMax5 come before ATMax1.
        for (const char* feld : {b.heim, b.gast, b.erg, b.wert})
            for (int i = 1; i <= 5; ++i) {
                // value() returns an empty row past the end. With three games in a ranking, places
                // 4 and 5 are set to empty text, so no formula is left out; rows after the fifth
                // are not printed.
                const Rangzeile z = b.zeilen.value(i - 1);
                const QString name = QString::fromLatin1(feld);
                // Compares pointers, not texts: feld is a copy of one of the four pointers in b,
                // so the match is exact.
                const QString wert = feld == b.heim ? z.heim : feld == b.gast ? z.gast : feld == b.erg ? z.ergebnis : z.wert;
                r.append({name + QString::number(i), wert});
            }
    }
    return r;
}

bool Drucken(const ui::Asker& fragen, const Figuren& f, const QString& liga, const QString& spielzeit,
             QObject* owner) {
    report::Report r(owner);
    if (!druck::Oeffnen(fragen, r, QStringLiteral("ZT6_LSTAT.RPT"), QStringLiteral("Liga - Statistik"),
                        {QStringLiteral("Die Druckdatei 'ZT6_LSTAT.RPT' wurde nicht gefunden !"),
                         QStringLiteral("FEHLER")}))
        return false;
    r.discardSavedData();
    // The formulas have to be set before execute() runs the report with them.
    for (const auto& [name, wert] : Formeln(f, liga, spielzeit))
        r.setFormulaText(name, wert);
    r.execute();
    return true;
}

} // namespace ligastat
