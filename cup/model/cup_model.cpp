/*
 * Reads the games and rounds of one cup plan from the database and works out what follows from
 * them: team and bye counts per round, the clubs and winner placeholders still free for a round,
 * and the games that depend on others. SpieleLesen() and RundenLesen() deliver the data that
 * Pool() works on, and FreiloseSpeichern() writes a pool back as table rows and as text. Club
 * names come from the global AktVereinListe, which must hold the clubs of the same cup before
 * anything is read. Result rules and match reports are left to pokalfolge.
 */
#include "cup/model/cup_model.h"

#include "core/competition/cup_cascade.h"
#include "core/competition/game_row.h"
#include "core/globals.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"

#include <QDate>
#include <algorithm>

namespace pokal {

namespace {
const QString kSpielplan = QStringLiteral("Spielplan");
const QString kTermine = QStringLiteral("Termine");
const QString kPSpielFrei = QStringLiteral("PSpielFrei");

// A day number of 0 or less means no date and gives an empty text.
QString datumText(double tag) {
    if (tag <= 0) return QString();
    return db::Table::dateOf(tag).toString(QStringLiteral("dd.MM.yyyy"));
}

// A negative number means no value and becomes an empty text, while 0 stays "0" as a real score.
QString abNull(const db::Query& q, const QString& feld) {
    const int v = q.asInt(feld);
    return v < 0 ? QString() : QString::number(v);
}
} // namespace

// The lookup from game number to row is rebuilt with the list, so the two must be replaced
// together. If a number occurs twice, the later row is the one found.
void Spiele::setze(QVector<PokalSpiel> spiele) {
    m_s = std::move(spiele);
    m_zeile.clear();
    m_zeile.reserve(m_s.size());
    for (int i = 0; i < m_s.size(); ++i)
        m_zeile.insert(m_s[i].SpielNr, i);
}

// A club position wins over a reference to an earlier game. Position 0 with reference 5 gives
// kSieger followed by 5; a position beyond the club list gives an empty text, even if a reference
// is set.
QString SlotText(int position, int ref) {
    if (position > 0) return position < AktVereinListe.size() ? AktVereinListe[position].Name : QString();
    if (ref > 0) return kSieger + QString::number(ref);
    return QString();
}

QString ErgebnisZelle(int tore) {
    return pokalfolge::Zelle(tore);
}

QString SiegerMarke(int t1, int t2) {
    switch (pokalfolge::Sieger(t1, t2)) {
    case 1:
        return QStringLiteral("H");
    case 2:
        return QStringLiteral("A");
    default:
        return QString();
    }
}

// Only the first character after trimming decides: "3 x" counts as a number, "-1" and "ausg." do
// not.
bool IstZahl(const QString& s) {
    const QString t = s.trimmed();
    return !t.isEmpty() && t.at(0) >= QLatin1Char('0') && t.at(0) <= QLatin1Char('9');
}

int PlatzhalterNr(const QString& text) {
    if (!text.startsWith(kSieger.trimmed())) return 0;
    // The number is taken from the five characters after the first twelve, so the length of
    // kSieger is built in here and in PoolSpeichern(); changing that constant means changing both.
    // Text that is no number gives 0.
    return text.mid(12, 5).trimmed().toInt();
}

// The pitch and referee tables are read only when names are wanted; otherwise PlatzName and
// SchiriName are left unset and the numbers alone are filled. Games come back ordered by round,
// then by number.
Spiele SpieleLesen(int planId, bool namen) {
    QHash<int, QString> plaetze, schiris;
    if (namen) {
        db::Query p({{StammVerz, QStringLiteral("Platz")}},
                    QStringLiteral("SELECT PlLfdNr, PlBezeichnung FROM Platz"));
        for (p.open(); !p.eof(); p.next())
            plaetze.insert(p.asInt(QStringLiteral("PlLfdNr")), p.asString(QStringLiteral("PlBezeichnung")));
        db::Query s({{StammVerz, QStringLiteral("Schiri")}},
                    QStringLiteral("SELECT SRLfdNr, SRName, SRVorname FROM Schiri"));
        for (s.open(); !s.eof(); s.next()) {
            // As SchiriName gives it, so that a chosen and a read referee look alike.
            const QString vorname = s.asString(QStringLiteral("SRVorname"));
            schiris.insert(s.asInt(QStringLiteral("SRLfdNr")),
                           vorname.isEmpty()
                               ? s.asString(QStringLiteral("SRName"))
                               : s.asString(QStringLiteral("SRName")) + QStringLiteral(", ") + vorname);
        }
    }
    db::Query q({{SpielplanVerz, kSpielplan}},
                QStringLiteral("SELECT * FROM Spielplan WHERE PlanID = ? ORDER BY Spieltag, SpielNr"),
                {planId});
    q.open();
    QVector<PokalSpiel> out;
    out.reserve(q.recordCount());
    for (; !q.eof(); q.next()) {
        PokalSpiel s;
        s.SpielNr = q.asInt(QStringLiteral("SpielNr"));
        s.Runde = q.asInt(QStringLiteral("Spieltag"));
        s.Datum = datumText(q.asDouble(QStringLiteral("DatumAngesetzt")));
        s.Zeit = q.asString(QStringLiteral("Zeit"));
        s.Verein1 = q.asInt(QStringLiteral("Verein1"));
        s.Verein2 = q.asInt(QStringLiteral("Verein2"));
        s.Verein1Stamm = q.asInt(QStringLiteral("Verein1Stamm"));
        s.Verein2Stamm = q.asInt(QStringLiteral("Verein2Stamm"));
        s.PokalHeim = q.asInt(QStringLiteral("PokalHeim"));
        s.PokalAusw = q.asInt(QStringLiteral("PokalAusw"));
        // Heim and Ausw are derived here from the position and reference just read, so later
        // changes to those fields need SlotText() again.
        s.Heim = SlotText(s.Verein1, s.PokalHeim);
        s.Ausw = SlotText(s.Verein2, s.PokalAusw);
        const Spielstand stand = Spielstand::lesen(q);
        s.ToreV1 = stand.ToreV1;
        s.ToreV2 = stand.ToreV2;
        s.ToreHeim = ErgebnisZelle(s.ToreV1);
        s.ToreAusw = ErgebnisZelle(s.ToreV2);
        s.Sieger = SiegerMarke(s.ToreV1, s.ToreV2);
        s.ErgText = q.asString(QStringLiteral("ErgText"));
        s.Zusatz = q.asString(QStringLiteral("Zusatz"));
        s.Tore90Heim = abNull(q, QStringLiteral("Tore90V1"));
        s.Tore90Ausw = abNull(q, QStringLiteral("Tore90V2"));
        s.ToreHzHeim = abNull(q, QStringLiteral("ToreHzV1"));
        s.ToreHzAusw = abNull(q, QStringLiteral("ToreHzV2"));
        // abNull() looks at the sign alone, so a NULL column is cleared separately and cannot pass
        // for a score of 0.
        if (q.isNull(QStringLiteral("Tore90V1"))) s.Tore90Heim.clear();
        if (q.isNull(QStringLiteral("Tore90V2"))) s.Tore90Ausw.clear();
        if (q.isNull(QStringLiteral("ToreHzV1"))) s.ToreHzHeim.clear();
        if (q.isNull(QStringLiteral("ToreHzV2"))) s.ToreHzAusw.clear();
        const int z = q.asInt(QStringLiteral("Zuschauer"));
        s.Zuschauer = QString::number(z < 0 ? 0 : z);
        s.PlatzNr = q.asInt(QStringLiteral("PlatzNr"));
        s.SchiriNr = q.asInt(QStringLiteral("SchiriNr"));
        if (namen) {
            s.PlatzName = plaetze.value(s.PlatzNr);
            s.SchiriName = schiris.value(s.SchiriNr);
        }
        out.append(std::move(s));
    }
    return Spiele(std::move(out));
}

// Each game puts one team out, so a round starts with the teams of the round before less its
// games. With 13 clubs and 5 games in round 1 there are 13 - 2 * 5 = 3 byes, and round 2 starts
// with 13 - 5 = 8 teams. The rounds must be worked through in ascending order with their Spiele
// already set; entry 0 is not used.
void RundenRechnen(QVector<Runden>& runden, int vereine) {
    for (int r = 1; r < runden.size(); ++r) {
        runden[r].Nr = r;
        runden[r].Teams = r == 1 ? vereine : runden[r - 1].Teams - runden[r - 1].Spiele;
        runden[r].Freilose = runden[r].Teams - 2 * runden[r].Spiele;
    }
}

QVector<Runden> RundenLesen(int planId, int rundenZahl, int vereine) {
    // Game counts come from the games, so that a round without its Termine row still counts.
    QHash<int, int> spiele;
    int hoechste = rundenZahl;
    db::Query q({{SpielplanVerz, kSpielplan}},
                QStringLiteral("SELECT Spieltag, COUNT(*) AS Spiele FROM Spielplan WHERE PlanID = ? "
                               "GROUP BY Spieltag ORDER BY Spieltag"),
                {planId});
    for (q.open(); !q.eof(); q.next()) {
        const int r = q.asInt(QStringLiteral("Spieltag"));
        spiele.insert(r, q.asInt(QStringLiteral("Spiele")));
        // A game in a round beyond rundenZahl makes the list longer, so that its round gets an
        // entry.
        hoechste = qMax(hoechste, r);
    }
    QVector<Runden> runden(hoechste + 1);
    for (auto it = spiele.cbegin(); it != spiele.cend(); ++it)
        if (it.key() >= 1) runden[it.key()].Spiele = it.value();
    db::Query t({{SpielplanVerz, kTermine}},
                QStringLiteral("SELECT Spieltag, Bezeichnung, Datum, spielfrei FROM Termine WHERE PlanID = ? "
                               "ORDER BY Spieltag"),
                {planId});
    for (t.open(); !t.eof(); t.next()) {
        const int r = t.asInt(QStringLiteral("Spieltag"));
        // Rows for rounds outside the list are passed over, as they would index beyond it.
        if (r < 1 || r > hoechste) continue;
        runden[r].Name = t.asString(QStringLiteral("Bezeichnung"));
        runden[r].Datum = t.asDouble(QStringLiteral("Datum"));
        runden[r].Spielfrei = t.asString(QStringLiteral("spielfrei"));
    }
    RundenRechnen(runden, vereine);
    return runden;
}

int MaxSpiele(const QVector<Runden>& runden) {
    int m = 0;
    for (const Runden& r : runden)
        m = qMax(m, r.Spiele);
    return m;
}

// Goes through the games by number and stops at the first with an empty side; the round before
// that game is the answer. If that game is in round 3, the result is 2. With every side filled, or
// without games, it is rundenZahl. A placeholder counts as filled.
int LetzteGeplanteRunde(const Spiele& spiele, int rundenZahl) {
    QVector<const PokalSpiel*> ordnung;
    ordnung.reserve(spiele.anzahl());
    for (const PokalSpiel& s : spiele)
        ordnung.append(&s);
    std::sort(ordnung.begin(), ordnung.end(),
              [](const PokalSpiel* a, const PokalSpiel* b) { return a->SpielNr < b->SpielNr; });
    for (const PokalSpiel* s : ordnung)
        if (s->Heim.isEmpty() || s->Ausw.isEmpty()) return s->Runde - 1;
    return rundenZahl;
}

// Lists who can still be placed in round r: clubs by position first, then placeholders for the
// winners of undecided games by game number. Clubs and placeholders all start as free and are
// struck out by the games that use them up. In PoolZeile a placeholder has position 0, which is
// how it differs from a club.
QVector<PoolZeile> Pool(const Spiele& spiele, const QVector<Runden>& runden, int r, int letzteGeplanteRunde) {
    QVector<PoolZeile> out;
    // Entry 0 of the club list is no club, hence one less; positions outside 1 to vereine are
    // ignored when striking out.
    const int vereine = qMax(0, int(AktVereinListe.size()) - 1);
    QVector<bool> verein(vereine + 1, true);
    auto raus = [&](int pos) {
        if (pos > 0 && pos <= vereine) verein[pos] = false;
    };
    auto name = [](int pos) {
        return pos < AktVereinListe.size() ? AktVereinListe[pos].Name.left(30) : QString();
    };
    auto stamm = [](int pos) { return pos < AktVereinListe.size() ? AktVereinListe[pos].StammNr : 0; };

    if (r == 1) {
        for (const PokalSpiel& s : spiele) {
            // A round 1 game without a home side does not take its clubs out of the pool.
            if (s.Runde != 1 || s.Heim.isEmpty()) continue;
            raus(s.Verein1);
            raus(s.Verein2);
        }
        for (int p = 1; p <= vereine; ++p)
            if (verein[p]) out.append({name(p), p, stamm(p)});
        return out;
    }
    const int freilose = r >= 0 && r < runden.size() ? runden[r].Freilose : 0;
    // With round 2 as the last planned one, round 3 gets a pool, round 4 gets none, and rounds up
    // to 2 get one only if they have byes.
    if (!(r == letzteGeplanteRunde + 1 || (r <= letzteGeplanteRunde && freilose > 0))) return out;

    int bisVor = 0, bisRunde = 0; // the last game numbers of the rounds before r and of r
    for (const PokalSpiel& s : spiele) {
        if (s.Runde < r) bisVor = qMax(bisVor, s.SpielNr);
        if (s.Runde <= r) bisRunde = qMax(bisRunde, s.SpielNr);
    }
    QHash<int, bool> platzhalter; // game number -> still in
    for (const PokalSpiel& s : spiele)
        if (s.SpielNr >= 1 && s.SpielNr <= bisVor) platzhalter.insert(s.SpielNr, true);
    for (const PokalSpiel& s : spiele) {
        if (s.Runde > r) continue;
        // A game of round r takes both its clubs, and so does an undecided earlier game, whose
        // winner is represented by the placeholder. A decided earlier game takes out just the
        // loser, so the winner stays in as a club.
        if (s.Runde == r || s.Sieger.isEmpty()) {
            raus(s.Verein1);
            raus(s.Verein2);
        } else if (s.Sieger == QLatin1String("H")) {
            raus(s.Verein2);
        } else {
            raus(s.Verein1);
        }
    }
    // A placeholder goes once its game is decided, since the winner is then listed by name, or
    // once a game up to the end of round r already refers to it. If game 1 is won by the home side
    // and game 2 is open, round 2 offers that home club and the placeholder for game 2.
    for (const PokalSpiel& s : spiele) {
        if (s.SpielNr < 1 || s.SpielNr > bisRunde) continue;
        if (!s.Sieger.isEmpty()) platzhalter.remove(s.SpielNr);
        if (s.PokalHeim > 0) platzhalter.remove(s.PokalHeim);
        if (s.PokalAusw > 0) platzhalter.remove(s.PokalAusw);
    }
    // The game each club still in has last won.
    QHash<int, int> gewonnen;
    for (const PokalSpiel& s : spiele) {
        if (s.Runde >= r || s.Sieger.isEmpty()) continue;
        const int pos = s.Sieger == QLatin1String("H") ? s.Verein1 : s.Verein2;
        // The highest game number is kept; a club that has won no earlier game, for example after
        // a bye, gets 0.
        if (pos > 0) gewonnen[pos] = qMax(gewonnen.value(pos), s.SpielNr);
    }
    for (int p = 1; p <= vereine; ++p)
        if (verein[p]) out.append({name(p), p, stamm(p), gewonnen.value(p)});
    QList<int> nummern = platzhalter.keys();
    // The keys of a QHash come in no fixed order, so they are sorted to give the same pool each
    // time.
    std::sort(nummern.begin(), nummern.end());
    for (int n : nummern)
        out.append({kSieger + QString::number(n), 0, 0});
    return out;
}

QString PoolText(const QVector<PoolZeile>& pool) {
    QString t;
    for (const PoolZeile& z : pool)
        t += z.Text + QStringLiteral(", ");
    if (t.size() > 3) t.chop(2);
    return t;
}

// This only updates: a round without a row in Termine stores no text.
void SpielfreiSpeichern(int planId, int r, const QString& text) {
    // An empty text is bound as NULL: both sides compare as texts, so that an old list goes.
    db::execSql({{SpielplanVerz, QStringLiteral("Termine")}},
                QStringLiteral("UPDATE Termine SET spielfrei = ? WHERE PlanID = ? AND Spieltag = ? AND "
                               "COALESCE(spielfrei, '') <> COALESCE(?, '')"),
                {text, planId, r, text});
}

// A club is stored as its position and StammNr; a placeholder is stored as kPlatzhalter plus its
// game number, with 0 as VereinStamm.
void PoolSpeichern(int planId, int r, const QVector<PoolZeile>& pool) {
    QList<QPair<int, int>> zeilen;
    for (const PoolZeile& z : pool) {
        const bool sieger = z.Text.left(12) == kSieger.trimmed();
        zeilen.append({sieger ? kPlatzhalter + PlatzhalterNr(z.Text) : z.StaffNr, sieger ? 0 : z.StammNr});
    }
    // Rows that already say it stay as they are: showing a round rewrites nothing stored.
    db::Query alt(
        {{SpielplanVerz, kPSpielFrei}},
        QStringLiteral("SELECT VereinStaff, VereinStamm FROM PSpielFrei WHERE PlanID = ? AND Runde = ? "
                       "ORDER BY LfdNr"),
        {planId, r});
    alt.open();
    QList<QPair<int, int>> gespeichert;
    for (; !alt.eof(); alt.next())
        gespeichert.append(
            {alt.asInt(QStringLiteral("VereinStaff")), alt.asInt(QStringLiteral("VereinStamm"))});
    // The order counts in this comparison, so the same entries in another order are written anew.
    if (gespeichert == zeilen) return;
    db::execSql({{SpielplanVerz, kPSpielFrei}},
                QStringLiteral("DELETE FROM PSpielFrei WHERE PlanID = ? AND Runde = ?"), {planId, r});
    for (const auto& [staff, stamm] : std::as_const(zeilen))
        db::execSql(
            {{SpielplanVerz, kPSpielFrei}},
            QStringLiteral(
                "INSERT INTO PSpielFrei (PlanID, Runde, VereinStaff, VereinStamm) VALUES (?, ?, ?, ?)"),
            {planId, r, staff, stamm});
}

void FreiloseSpeichern(int planId, int r, const QVector<PoolZeile>& pool) {
    PoolSpeichern(planId, r, pool);
    SpielfreiSpeichern(planId, r, PoolText(pool));
}

void FreilosNameAendern(int planId, const QString& alt, const QString& neu) {
    if (alt == neu || alt.isEmpty()) return;
    // Must be the separator PoolText() writes, or the stored names are not found again.
    const QString trenner = QStringLiteral(", ");
    // The new texts are collected first, and the query goes out of scope before the updates to the
    // same table begin.
    QList<QPair<int, QString>> neuTexte;
    {
        db::Query q({{SpielplanVerz, kTermine}},
                    QStringLiteral("SELECT LfdNr, spielfrei FROM Termine WHERE PlanID = ?"), {planId});
        for (q.open(); !q.eof(); q.next()) {
            QStringList namen = q.asString(QStringLiteral("spielfrei")).split(trenner);
            bool geaendert = false;
            for (QString& n : namen)
                if (n == alt) {
                    n = neu;
                    geaendert = true;
                }
            if (geaendert) neuTexte.append({q.asInt(QStringLiteral("LfdNr")), namen.join(trenner)});
        }
    }
    for (const auto& [nr, text] : std::as_const(neuTexte))
        db::execSql({{SpielplanVerz, kTermine}},
                    QStringLiteral("UPDATE Termine SET spielfrei = ? WHERE LfdNr = ?"), {text, nr});
}

QStringList BerichtTabellen() {
    return pokalfolge::BerichtTabellen();
}

// Maps a game number to the games that take its winner. The values are row indexes into spiele,
// not game numbers, so they hold only as long as the list is unchanged.
QHash<int, QList<int>> Folgespiele(const Spiele& spiele) {
    QHash<int, QList<int>> out;
    for (int i = 0; i < spiele.anzahl(); ++i) {
        const PokalSpiel& l = spiele[i];
        for (int ref : {l.PokalHeim, l.PokalAusw}) {
            const PokalSpiel* d = ref > 0 ? spiele.spiel(ref) : nullptr;
            // References to an unknown game, or to one in the same or a later round, are dropped,
            // so the links lead forward only and cannot form a circle.
            if (!d || l.Runde <= d->Runde) continue;
            QList<int>& liste = out[ref];
            // A game whose two sides refer to the same earlier game is entered once.
            if (!liste.contains(i)) liste.append(i);
        }
    }
    return out;
}

// Follows the links from the given games through all later rounds. If game 5 takes the winner of 1
// and game 7 the winner of 5, then 1 gives 5 and 7. Numbers not in the list are skipped.
QList<int> AbhaengigeSpiele(const Spiele& spiele, const QList<int>& von) {
    const QHash<int, QList<int>> folge = Folgespiele(spiele);
    QSet<int> gefunden;
    QList<int> offen = von;
    while (!offen.isEmpty()) {
        const PokalSpiel* d = spiele.spiel(offen.takeFirst());
        if (!d) continue;
        for (int li : folge.value(d->SpielNr)) {
            const int n = spiele[li].SpielNr;
            // A game reached by two paths is followed up once.
            if (gefunden.contains(n)) continue;
            gefunden.insert(n);
            offen.append(n);
        }
    }
    // The starting games are not part of the answer, even when one depends on another: 1 and 5
    // together give just 7.
    for (int n : von)
        gefunden.remove(n);
    QList<int> out(gefunden.cbegin(), gefunden.cend());
    std::sort(out.begin(), out.end());
    return out;
}

QSet<int> SpieleMitBericht(int planId) {
    return pokalfolge::SpieleMitBericht(planId);
}

// Gives one line for each game that has something to lose, in the order of nummern; unknown
// numbers and empty answers add no line.
QStringList Verluste(const Spiele& spiele, const QList<int>& nummern, const QSet<int>& mitBericht,
                     bool paarung) {
    QStringList out;
    for (int n : nummern) {
        const PokalSpiel* g = spiele.spiel(n);
        if (!g) continue;
        // Without goals on both sides the result is empty. The words "ausg." and "verl." are given
        // once instead of as a pair, other results as "2 : 1".
        const QString erg = g->ToreHeim.isEmpty() && g->ToreAusw.isEmpty() ? QString()
                            : g->ToreHeim == QLatin1String("ausg.") || g->ToreHeim == QLatin1String("verl.")
                                ? g->ToreHeim
                                : g->ToreHeim + QStringLiteral(" : ") + g->ToreAusw;
        const QString z = pokalfolge::Verlust(n, g->Heim, g->Ausw, paarung, erg, mitBericht.contains(n));
        if (!z.isEmpty()) out << z;
    }
    return out;
}

void BerichtZeilenLoeschen(int planId, int spielNr) {
    pokalfolge::BerichtLoeschen(planId, spielNr);
}

} // namespace pokal
