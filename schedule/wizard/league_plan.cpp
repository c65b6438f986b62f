/*
 * Keeps the games of a league while they are entered club by club. neu lays out empty rows for a
 * new plan, while uebernehmen takes over stored rows as type E. tagZeigen then picks the rows of
 * one day and looks for the first open slot, which vereinSetzen fills; spielEntfernen empties a
 * game again. For types S and D both also carry a change over to the return games. m_tagZeilen
 * holds indices into m_zeilen, and m_slotZeile is an index into m_tagZeilen, so both must be
 * renewed when rows or the day change.
 */
#include "schedule/wizard/league_plan.h"

#include <algorithm>

// Type S plays every pairing home and away, type D does so twice. 18 clubs give 34 days and 306
// games for S, 68 days and 612 games for D, and 17 days to enter in both cases, as the rest is
// mirrored.
PlanUmfang PlanUmfangBerechnen(QChar staffelTyp, int n) {
    PlanUmfang u;
    u.SpieleProTag = n / 2;
    if (staffelTyp == QLatin1Char('S')) {
        // With an odd count one club is free each day, so a round takes n days instead of n - 1: 5
        // clubs play 10 days of 2 games, 20 in all.
        u.AnzSpieltage = n % 2 ? 2 * n : 2 * n - 2;
        u.SpieleGesamt = (n - 1) * n;
        u.ErfassTage = u.AnzSpieltage / 2;
    } else if (staffelTyp == QLatin1Char('D')) {
        u.AnzSpieltage = n % 2 ? 4 * n : 4 * (n - 1);
        u.SpieleGesamt = 2 * (n - 1) * n;
        u.ErfassTage = u.AnzSpieltage / 4;
    } else {
        // Any other type starts with a single day, to which spieltagHinzufuegen can add more.
        u.AnzSpieltage = 1;
        u.SpieleGesamt = n / 2;
        u.ErfassTage = 1;
    }
    return u;
}

void SpielplanErfassung::neu(QChar staffelTyp, int n) {
    m_typ = staffelTyp;
    m_n = n;
    m_umfang = PlanUmfangBerechnen(staffelTyp, n);
    m_zeilen.clear();
    // Keeps the divisor below from being 0 when there are fewer than two clubs.
    const int proTag = qMax(1, m_umfang.SpieleProTag);
    for (int r = 0; r < m_umfang.SpieleGesamt; ++r) {
        PlanZeile z;
        z.SpielNr = r + 1;
        // Rows run day by day: with nine games a day, rows 0 to 8 are day 1 and row 9 opens day 2.
        // spiegelZeilen depends on this order.
        z.Spieltag = r / proTag + 1;
        m_zeilen << z;
    }
    std::fill(&m_matrix[0][0], &m_matrix[0][0] + (MaxVereine + 1) * (MaxVereine + 1), 0);
    m_tag = 1;
    m_erfasst = 0;
    m_tagZeilen.clear();
    // No slot is open until a day is shown, so vereinSetzen does nothing before that.
    m_slotZeile = -1;
}

void SpielplanErfassung::vereineSetzen(const QVector<EVereine>& vereine) {
    m_vereine = vereine;
    auto club = [&](int staffNr) -> const EVereine* {
        // League numbers start at 1, the list at 0. A number beyond the list yields null, and the
        // game then loses name and master number but keeps its league number.
        return staffNr >= 1 && staffNr <= m_vereine.size() ? &m_vereine[staffNr - 1] : nullptr;
    };
    for (PlanZeile& z : m_zeilen) {
        if (z.Verein1 > 0) {
            const EVereine* v = club(z.Verein1);
            z.Name1 = v ? v->Name : QString();
            z.Stamm1 = v ? v->StammNr : 0;
        }
        if (z.Verein2 > 0) {
            const EVereine* v = club(z.Verein2);
            z.Name2 = v ? v->Name : QString();
            z.Stamm2 = v ? v->StammNr : 0;
        }
    }
}

void SpielplanErfassung::uebernehmen(const QVector<PlanZeile>& zeilen, int anzSpieltage) {
    m_typ = QLatin1Char('E');
    m_zeilen = zeilen;
    m_umfang.SpieleGesamt = int(zeilen.size());
    m_umfang.AnzSpieltage = anzSpieltage;
    // A plan taken over has no mirrored part, so all its days can be reached for entry.
    m_umfang.ErfassTage = anzSpieltage;
    std::fill(&m_matrix[0][0], &m_matrix[0][0] + (MaxVereine + 1) * (MaxVereine + 1), 0);
    m_tag = 1;
    // Only the count is renewed here. The rows of day 1 and the open slot need a following
    // tagZeigen.
    zaehlen();
}

int SpielplanErfassung::matrix(int heim, int auswaerts) const {
    // A number outside the matrix reads as 0, the same as a pairing not yet entered.
    if (heim < 1 || heim > MaxVereine || auswaerts < 1 || auswaerts > MaxVereine) return 0;
    return m_matrix[heim][auswaerts];
}

QString SpielplanErfassung::spieleText() const {
    if (freierPlan()) return QStringLiteral("%1 Spiele erfasst").arg(m_erfasst);
    return QStringLiteral("%1 von %2 Spielen erfasst").arg(m_erfasst).arg(m_umfang.SpieleGesamt);
}

int SpielplanErfassung::prozentErfasst() const {
    // Whole percent, rounded down: 305 of 306 games give 99, so 100 appears only when the count is
    // reached. A plan without games gives 0.
    return m_umfang.SpieleGesamt > 0 ? m_erfasst * 100 / m_umfang.SpieleGesamt : 0;
}

int SpielplanErfassung::zaehlen() {
    // Mirrored rows count as well, so one complete entry raises the number by 2 for type S and by
    // 4 for type D.
    m_erfasst = int(
        std::count_if(m_zeilen.begin(), m_zeilen.end(), [](const PlanZeile& z) { return z.vollstaendig(); }));
    return m_erfasst;
}

int SpielplanErfassung::hoechsteSpielNr() const {
    // The highest number is used rather than the row count, because deletions leave gaps. An empty
    // plan gives 0, so its first game becomes number 1.
    int m = 0;
    for (const PlanZeile& z : m_zeilen)
        m = qMax(m, z.SpielNr);
    return m;
}

void SpielplanErfassung::tagZeilenLesen() {
    m_tagZeilen.clear();
    for (int r = 0; r < m_zeilen.size(); ++r)
        if (m_zeilen[r].Spieltag == m_tag) m_tagZeilen << r;
}

void SpielplanErfassung::tagZeigen(int d) {
    m_tag = d;
    zaehlen();
    tagZeilenLesen();
    // A free plan gets an empty game on a day without rows, so that there is a slot to fill. The
    // day's rows are then read again to include it.
    if (m_tagZeilen.isEmpty() && freierPlan()) {
        PlanZeile z;
        z.SpielNr = hoechsteSpielNr() + 1;
        z.Spieltag = d;
        m_zeilen << z;
        tagZeilenLesen();
    }
    freienPlatzSuchen();
}

void SpielplanErfassung::freienPlatzSuchen() {
    // Finds the first gap in row order, home before away, and stays at -1 when the day is full.
    // The name decides, not the club number.
    m_slotZeile = -1;
    for (int i = 0; i < m_tagZeilen.size(); ++i) {
        const PlanZeile& z = m_zeilen[m_tagZeilen[i]];
        if (z.Name1.isEmpty()) {
            m_slotZeile = i;
            m_slotHeim = true;
            return;
        }
        if (z.Name2.isEmpty()) {
            m_slotZeile = i;
            m_slotHeim = false;
            return;
        }
    }
}

bool SpielplanErfassung::vereinBelegt(int staffNr) const {
    // Without entry control a club may appear more than once on a day.
    if (!kontrolle()) return false;
    for (int r : m_tagZeilen) {
        const PlanZeile& z = m_zeilen[r];
        if ((z.Verein1 == staffNr && !z.Name1.isEmpty()) || (z.Verein2 == staffNr && !z.Name2.isEmpty()))
            return true;
    }
    return false;
}

QVector<int> SpielplanErfassung::spiegelZeilen(int zeile) const {
    // With 306 games of type S, row 0 (day 1) has its return game in row 153 (day 18). With 612
    // games of type D, row 0 leads to rows 153, 306 and 459. Other types have no targets, so
    // spiegeln does nothing for them.
    const int t = m_umfang.SpieleGesamt;
    QVector<int> r;
    if (m_typ == QLatin1Char('S')) {
        r << zeile + t / 2;
    } else if (m_typ == QLatin1Char('D')) {
        r << zeile + t / 4 << zeile + t / 2 << zeile + t / 2 + t / 4;
    }
    r.erase(std::remove_if(r.begin(), r.end(), [&](int x) { return x < 0 || x >= m_zeilen.size(); }),
            r.end());
    return r;
}

void SpielplanErfassung::spiegeln(int zeile) {
    // Copies just the club fields; number, day and played flag of the target stay its own. An
    // emptied row is copied too, which is how removing a game clears its return games.
    const PlanZeile& q = m_zeilen[zeile];
    const QVector<int> ziele = spiegelZeilen(zeile);
    for (int i = 0; i < ziele.size(); ++i) {
        PlanZeile& z = m_zeilen[ziele[i]];
        // The third quarter of a double round repeats the first as entered; the others swap.
        const bool gleich = m_typ == QLatin1Char('D') && i == 1;
        if (gleich) {
            z.Name1 = q.Name1, z.Name2 = q.Name2;
            z.Verein1 = q.Verein1, z.Verein2 = q.Verein2;
            z.Stamm1 = q.Stamm1, z.Stamm2 = q.Stamm2;
        } else {
            z.Name1 = q.Name2, z.Name2 = q.Name1;
            z.Verein1 = q.Verein2, z.Verein2 = q.Verein1;
            z.Stamm1 = q.Stamm2, z.Stamm2 = q.Stamm1;
        }
    }
}

void SpielplanErfassung::zeileLeeren(int zeile) {
    PlanZeile& z = m_zeilen[zeile];
    z.Name1.clear();
    z.Name2.clear();
    z.Verein1 = z.Verein2 = z.Stamm1 = z.Stamm2 = 0;
}

SpielplanErfassung::Setzen SpielplanErfassung::vereinSetzen(int staffNr) {
    Setzen s;
    if (m_slotZeile < 0 || m_slotZeile >= m_tagZeilen.size()) return s;
    if (staffNr < 1 || staffNr > m_vereine.size() || m_vereine[staffNr - 1].Name.isEmpty()) return s;
    if (vereinBelegt(staffNr)) return s;
    const EVereine& v = m_vereine[staffNr - 1];
    const int zeile = m_tagZeilen[m_slotZeile];
    PlanZeile& z = m_zeilen[zeile];
    if (m_slotHeim) {
        // The club is already the opponent in this game. The row stays unchanged, and the result
        // Geleert reports that nothing was placed.
        if (!z.Name2.isEmpty() && z.Verein2 == staffNr) {
            s.art = Setzen::Geleert;
        } else {
            z.Name1 = v.Name, z.Verein1 = staffNr, z.Stamm1 = v.StammNr;
        }
    } else {
        if (!z.Name1.isEmpty() && z.Verein1 == staffNr) {
            s.art = Setzen::Geleert;
        } else {
            z.Name2 = v.Name, z.Verein2 = staffNr, z.Stamm2 = v.StammNr;
        }
    }
    if (s.art == Setzen::Geleert) {
        freienPlatzSuchen();
        return s;
    }
    s.art = Setzen::Gesetzt;
    if (kontrolle() && z.vollstaendig()) {
        const int h = z.Verein1, a = z.Verein2;
        // Both directions are checked, so a pairing counts as entered whichever club was at home.
        if (matrix(h, a) > 0 || matrix(a, h) > 0) {
            s.art = Setzen::Doppelt;
            // The day is that of this very home and away order. If 3 against 7 was entered on day
            // 2 of 34, the matrix has 2 for it and 19 for 7 against 3, so entering 7 against 3
            // reports day 19. Day and names are taken before the row is emptied.
            s.doppeltTag = matrix(h, a);
            s.heim = z.Name1;
            s.auswaerts = z.Name2;
            zeileLeeren(zeile);
            spiegeln(zeile);
            freienPlatzSuchen();
            return s;
        }
        // Distance in days to the first return game: 34 / 2 or 68 / 4, both 17 for 18 clubs.
        const int versatz = m_typ == QLatin1Char('S') ? m_umfang.AnzSpieltage / 2 : m_umfang.AnzSpieltage / 4;
        m_matrix[h][a] = z.Spieltag;
        m_matrix[a][h] = z.Spieltag + versatz;
    }
    // Also runs for a half-filled game, so the return games show the first club at once.
    spiegeln(zeile);
    if (m_zeilen[zeile].vollstaendig()) {
        zaehlen();
        s.vollstaendig = kontrolle() && m_erfasst == m_umfang.SpieleGesamt;
    }
    freienPlatzSuchen();
    return s;
}

SpielplanErfassung::Entfernen SpielplanErfassung::spielEntfernen(int tagZeile, bool heim) {
    Entfernen e;
    if (tagZeile < 0 || tagZeile >= m_tagZeilen.size()) return e;
    const int zeile = m_tagZeilen[tagZeile];
    PlanZeile& z = m_zeilen[zeile];
    // Comes before the name check, so a played game is refused whichever cell was clicked.
    if (z.gespielt) {
        e.art = Entfernen::Gespielt;
        return e;
    }
    if ((heim ? z.Name1 : z.Name2).isEmpty()) return e;
    e.art = Entfernen::Entfernt;
    e.spielNr = z.SpielNr;
    if (kontrolle()) {
        // Only a complete game was entered in the matrix. Clearing both directions lets the
        // pairing be entered again.
        if (z.vollstaendig()) {
            const int h = z.Verein1, a = z.Verein2;
            if (h >= 1 && h <= MaxVereine && a >= 1 && a <= MaxVereine) m_matrix[h][a] = m_matrix[a][h] = 0;
        }
        zeileLeeren(zeile);
        spiegeln(zeile);
        freienPlatzSuchen();
    } else {
        zeileLeeren(zeile);
        z.Spieltag = 0; // belongs to no day any more
        // The emptied row stays in m_zeilen and keeps its number, so hoechsteSpielNr won't hand
        // that number out again. tagZeigen may append a row and move the storage, so z must not be
        // used after this call.
        tagZeigen(m_tag);
    }
    zaehlen();
    e.vollstaendig = kontrolle() && m_erfasst == m_umfang.SpieleGesamt;
    return e;
}

bool SpielplanErfassung::ersterSpieltag() {
    // False tells the caller that the day has not changed and no redraw is needed.
    if (m_tag < 2) return false;
    tagZeigen(1);
    return true;
}

bool SpielplanErfassung::spieltagZurueck() {
    if (m_tag < 2) return false;
    tagZeigen(m_tag - 1);
    return true;
}

bool SpielplanErfassung::spieltagVor() {
    // ErfassTage is the limit because the days after it are filled by spiegeln.
    if (m_tag >= m_umfang.ErfassTage) return false;
    tagZeigen(m_tag + 1);
    return true;
}

bool SpielplanErfassung::letzterSpieltag() {
    if (m_tag >= m_umfang.ErfassTage) return false;
    tagZeigen(m_umfang.ErfassTage);
    return true;
}

void SpielplanErfassung::spielHinzufuegen() {
    PlanZeile z;
    z.SpielNr = hoechsteSpielNr() + 1;
    z.Spieltag = m_tag;
    m_zeilen << z;
    tagZeilenLesen();
    // The slot goes to the first gap of the day, which may lie in an earlier game than the new
    // one.
    freienPlatzSuchen();
}

void SpielplanErfassung::spieltagHinzufuegen() {
    m_umfang.AnzSpieltage += 1;
    // Accounts for the empty game that tagZeigen appends, as the new day has no rows yet.
    m_umfang.SpieleGesamt += 1;
    m_umfang.ErfassTage = m_umfang.AnzSpieltage;
    tagZeigen(m_umfang.AnzSpieltage);
}

void SpielplanErfassung::spieltagLoeschen() {
    const int d = m_tag;
    // Runs backwards so that a removal does not shift rows still to be checked.
    for (int r = int(m_zeilen.size()) - 1; r >= 0; --r) {
        if (m_zeilen[r].Spieltag == d) {
            m_zeilen.remove(r);
            m_umfang.SpieleGesamt -= 1;
        }
    }
    // Later days move up one, so that every day stays within reach and within the day count.
    for (PlanZeile& z : m_zeilen)
        if (z.Spieltag > d) z.Spieltag -= 1;
    // If day 3 of 5 goes, days 4 and 5 have become 3 and 4, and the count falls to 4 to match.
    m_umfang.AnzSpieltage -= 1;
    m_umfang.ErfassTage = m_umfang.AnzSpieltage;
    // The removals made the stored row indices stale; showing day 1 reads them anew.
    tagZeigen(1);
}
