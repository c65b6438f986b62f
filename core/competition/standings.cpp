#include "core/competition/standings.h"

#include "core/competition/ranking.h"

#include "core/shared_routines.h"
#include "core/store/sql_table.h"
#include "platform/db/sql.h"
#include "platform/db/table_files.h"
#include "platform/db/transaction.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>

#include <sqlite3.h>

#include <algorithm>
#include <array>

const QVector<TabellenZaehlerFeld>& tabellenZaehlerFelder() {
    using Z = TabellenZaehler;
    static const QVector<TabellenZaehlerFeld> f = {
        {"GSpiele", &Z::GSpiele}, {"GGew", &Z::GGew},     {"GUnent", &Z::GUnent}, {"GVerl", &Z::GVerl},
        {"GTore", &Z::GTore},     {"GGegen", &Z::GGegen}, {"GPlus", &Z::GPlus},   {"GMinus", &Z::GMinus},
        {"HSpiele", &Z::HSpiele}, {"HGew", &Z::HGew},     {"HUnent", &Z::HUnent}, {"HVerl", &Z::HVerl},
        {"HTore", &Z::HTore},     {"HGegen", &Z::HGegen}, {"HPlus", &Z::HPlus},   {"HMinus", &Z::HMinus},
        {"ASpiele", &Z::ASpiele}, {"AGew", &Z::AGew},     {"AUnent", &Z::AUnent}, {"AVerl", &Z::AVerl},
        {"ATore", &Z::ATore},     {"AGegen", &Z::AGegen}, {"APlus", &Z::APlus},   {"AMinus", &Z::AMinus},
    };
    return f;
}

namespace {

constexpr int kMaxVereine = 24;

QString fehlerText(const QString& grund) {
    return QStringLiteral("Die Tabelle kann nicht berechnet werden.\n") + grund;
}

// Checks that the clubs are numbered 1 to N (N <= 24) and puts them at their numbers.
std::array<Vereine, kMaxVereine + 1> vereinTabelle(const QVector<Vereine>& vereine) {
    std::array<Vereine, kMaxVereine + 1> t{};
    const int n = int(vereine.size());
    if (n > kMaxVereine)
        throw TabellenFehler(
            fehlerText(QStringLiteral("Die Staffel hat %1 Vereine; eine Staffel hat höchstens %2 Vereine.")
                           .arg(n)
                           .arg(kMaxVereine)));
    for (const Vereine& v : vereine) {
        if (v.StaffNr < 1 || v.StaffNr > n)
            throw TabellenFehler(
                fehlerText(QStringLiteral("Der Verein \"%1\" hat die Nummer %2; die Vereine der Staffel "
                                          "müssen von 1 bis %3 nummeriert sein.")
                               .arg(v.Name)
                               .arg(v.StaffNr)
                               .arg(n)));
        if (t[v.StaffNr].StaffNr != 0)
            throw TabellenFehler(
                fehlerText(QStringLiteral("Die Vereinsnummer %1 ist in der Staffel doppelt vergeben "
                                          "(\"%2\" und \"%3\").")
                               .arg(v.StaffNr)
                               .arg(t[v.StaffNr].Name, v.Name)));
        t[v.StaffNr] = v;
    }
    return t;
}

// Rule K: a goals correction k on the value v; what would take v below 0 stays open.
void korrektur(int& v, int& k) {
    if (k == 0) return;
    if (k > 0) {
        v += k;
        k = 0;
        return;
    }
    const int vorher = v;
    v += k;
    if (v < 0) {
        k += vorher;
        v = 0;
    } else {
        k = 0;
    }
}

// Rule D: the open deduction d on the points; what would take them below 0 stays open.
void abzug(int& plus, int& d) {
    if (d <= 0) return;
    const int vorher = plus;
    plus -= d;
    if (plus < 0) {
        d -= vorher;
        plus = 0;
    } else {
        d = 0;
    }
}

struct Eintrag {
    int verein = 0; // 0: no club
    int platzVor = 0;
    TabellenZaehler z;
};

void spielWerten(const TabellenSpiel& s, std::array<Vereine, kMaxVereine + 1>& klubs,
                 std::array<Eintrag, kMaxVereine + 1>& stand, int W) {
    const int t1 = s.ToreV1Wert, g1 = s.GToreV1Wert, t2 = s.ToreV2Wert, g2 = s.GToreV2Wert;
    const int p1 = s.PktV1, p2 = s.PktV2;
    // The counted goals carry the codes of the entered result: -7 marks the side decided "X".
    const Spielstand wert{t1, t2};
    const bool tore = wert.torergebnis();
    using A = Spielstand::Ausgang;
    const A ausgang = wert.ausgang();
    Vereine& kh = klubs[s.Verein1];
    Vereine& ka = klubs[s.Verein2];
    TabellenZaehler& h = stand[s.Verein1].z;
    TabellenZaehler& a = stand[s.Verein2].z;

    if (kh.AusserKon == ka.AusserKon) {
        ++h.GSpiele;
        ++a.GSpiele;
        ++h.HSpiele;
        ++a.ASpiele;
        if (tore) h.GTore += t1;
        korrektur(h.GTore, kh.KorrTore);
        if (tore) {
            h.HTore += t1;
            h.GGegen += g1;
        }
        korrektur(h.GGegen, kh.KorrGegen);
        if (tore) {
            h.HGegen += g1;
            a.GTore += t2;
        }
        korrektur(a.GTore, ka.KorrTore);
        if (tore) {
            a.ATore += t2;
            a.GGegen += g2;
        }
        korrektur(a.GGegen, ka.KorrGegen);
        if (tore) a.AGegen += g2;
        h.GPlus += p1;
        abzug(h.GPlus, kh.Abzug);
        h.GMinus += p2;
        a.GPlus += p2;
        abzug(a.GPlus, ka.Abzug);
        a.GMinus += p1;

        if (ausgang == A::Heimsieg) {
            ++h.GGew, ++h.HGew, ++a.GVerl, ++a.AVerl;
            h.HPlus += W;
            a.AMinus += W;
        } else if (ausgang == A::Unentschieden && (p1 > 0 || p2 > 0)) {
            ++h.GUnent, ++h.HUnent, ++a.GUnent, ++a.AUnent;
            ++h.HPlus, ++a.APlus, ++h.HMinus, ++a.AMinus;
        } else if ((ausgang == A::Unentschieden && p1 == 0 && p2 == 0) || ausgang == A::BeideVerloren) {
            // A draw ruled without points is a defeat for both.
            ++h.GVerl, ++h.HVerl, ++a.GVerl, ++a.AVerl;
            h.GMinus += W, h.HMinus += W, a.GMinus += W, a.AMinus += W;
        } else if (ausgang == A::Auswaertssieg) {
            ++h.GVerl, ++h.HVerl, ++a.GGew, ++a.AGew;
            a.APlus += W;
            h.HMinus += W;
        }
        return;
    }

    // One side plays outside the competition: the match counts for that side only.
    // A positive correction waits until the count reaches it; a negative one never takes the
    // count below 0 and leaves the rest open, as in the two-sided case (rule K).
    auto offeneKorrekturen = [](TabellenZaehler& z, Vereine& k) {
        if (k.KorrTore < 0) {
            korrektur(z.GTore, k.KorrTore);
        } else if (k.KorrTore <= z.GTore) {
            z.GTore += k.KorrTore;
            k.KorrTore = 0;
        }
        if (k.KorrGegen < 0) {
            korrektur(z.GGegen, k.KorrGegen);
        } else if (z.GGegen >= k.KorrGegen) {
            z.GGegen += k.KorrGegen;
            k.KorrGegen = 0;
        }
    };
    auto offenerAbzug = [](TabellenZaehler& z, Vereine& k) {
        if (z.GPlus >= k.Abzug) {
            z.GPlus -= k.Abzug;
            k.Abzug = 0;
        }
    };
    if (kh.AusserKon) {
        ++h.GSpiele, ++h.HSpiele;
        if (tore) {
            h.GTore += t1, h.GGegen += g1, h.HTore += t1, h.HGegen += g1;
        }
        offeneKorrekturen(h, kh);
        h.GPlus += p1;
        offenerAbzug(h, kh);
        h.GMinus += p2;
        if (ausgang == A::Heimsieg) {
            ++h.GGew, ++h.HGew;
            h.HPlus += W;
        } else if (ausgang == A::Unentschieden) {
            ++h.GUnent, ++h.HUnent, ++h.HPlus, ++h.HMinus;
        } else if (ausgang == A::Auswaertssieg || ausgang == A::BeideVerloren) {
            ++h.GVerl, ++h.HVerl;
            h.GMinus += W, h.HMinus += W;
        }
    } else {
        ++a.GSpiele, ++a.ASpiele;
        if (tore) {
            a.GTore += t2, a.GGegen += g2, a.ATore += t2, a.AGegen += g2;
        }
        offeneKorrekturen(a, ka);
        a.GPlus += p2;
        offenerAbzug(a, ka);
        a.GMinus += p1;
        if (ausgang == A::Heimsieg || ausgang == A::BeideVerloren) {
            ++a.GVerl, ++a.AVerl;
            a.AMinus += W;
        } else if (ausgang == A::Unentschieden) {
            ++a.GUnent, ++a.AUnent, ++a.APlus, ++a.AMinus;
        } else if (ausgang == A::Auswaertssieg) {
            ++a.GGew, ++a.AGew;
            a.APlus += W;
        }
    }
}

// The first day computed: a deduction is taken within the days from 1, so with one the
// computation starts there, whatever day it was asked for.
int ersterTag(const QVector<Vereine>& vereine, int von) {
    for (const Vereine& v : vereine)
        if (v.Abzug > 0) return 1;
    return std::max(von, 1);
}

std::optional<double> quotient(int t, int c) {
    if (c == 0 && t > 0) return t * 1000.0;
    if (c > 0 && t == 0) return -c * 1000.0;
    if (c == 0 && t == 0) return 0.0;
    if (c > 0 && t > 0) return double(t) / double(c);
    return std::nullopt;
}

} // namespace

namespace {

Rangzeile rangzeile(bool ausserKon, const TabellenZaehler& z) {
    return {ausserKon, z.GPlus, z.GMinus, z.GTore, z.GGegen};
}

} // namespace

TabellenErgebnis TabelleRechnen(const TabellenEingabe& e, int von, int bis,
                                const QVector<TabellenZeile>& vortag) {
    std::array<Vereine, kMaxVereine + 1> klubs = vereinTabelle(e.vereine);
    const int n = int(e.vereine.size());
    TabellenErgebnis r;
    r.von = von = ersterTag(e.vereine, von);
    if (von > bis) return r;

    std::array<Eintrag, kMaxVereine + 1> start{};
    if (von > 1) {
        for (const TabellenZeile& z : vortag) {
            if (z.Verein < 1 || z.Verein > n || start[z.Verein].verein != 0)
                throw TabellenFehler(
                    fehlerText(QStringLiteral("Die gespeicherte Tabelle des %1. Spieltags passt nicht zu "
                                              "den Vereinen der Staffel.")
                                   .arg(von - 1)));
            start[z.Verein] = Eintrag{z.Verein, z.Platz, z.z};
        }
        if (vortag.size() != n)
            throw TabellenFehler(fehlerText(
                QStringLiteral(
                    "Die gespeicherte Tabelle des %1. Spieltags passt nicht zu den Vereinen der Staffel.")
                    .arg(von - 1)));
    } else {
        for (int s = 1; s <= n; ++s)
            if (klubs[s].StaffNr > 0) start[s].verein = s;
    }

    QHash<int, QVector<const TabellenSpiel*>> proTag;
    for (const TabellenSpiel& s : e.spiele) {
        if (s.Spieltag < von || s.Spieltag > bis || !s.zaehlt()) continue;
        for (int v : {s.Verein1, s.Verein2})
            if (v < 1 || v > n)
                throw TabellenFehler(
                    fehlerText(QStringLiteral("Das Spiel Nr. %1 des %2. Spieltags hat den Verein Nr. %3, "
                                              "den es in der Staffel nicht gibt.")
                                   .arg(s.SpielNr)
                                   .arg(s.Spieltag)
                                   .arg(v)));
        proTag[s.Spieltag].append(&s);
    }

    for (int j = von; j <= bis; ++j) {
        std::array<Eintrag, kMaxVereine + 1> stand{};
        if (j == von) {
            stand = start;
            if (j == 1)
                for (Eintrag& x : stand)
                    x.platzVor = 0;
        } else {
            for (const TabellenZeile& z : r.tage.back())
                stand[z.Verein] = Eintrag{z.Verein, z.Platz, z.z};
        }
        for (const TabellenSpiel* s : proTag.value(j))
            spielWerten(*s, klubs, stand, e.Siegpunkte);

        // On a complete tie the higher number ranks first: the clubs go in from the highest.
        QVector<int> nummern;
        QVector<Rangzeile> rang;
        for (int s = kMaxVereine; s >= 1; --s)
            if (stand[s].verein > 0) {
                nummern.append(s);
                rang.append(rangzeile(klubs[s].AusserKon, stand[s].z));
            }
        QVector<TabellenZeile> tag;
        for (int i : Rangfolge(rang, {e.Siegpunkte == 2, e.Tordifferenz})) {
            const Eintrag& x = stand[nummern[i]];
            TabellenZeile z;
            z.Verein = x.verein;
            z.Platz = int(tag.size()) + 1;
            z.PlatzVor = x.platzVor;
            z.z = x.z;
            z.GTorquotient = quotient(x.z.GTore, x.z.GGegen);
            z.HTorquotient = quotient(x.z.HTore, x.z.HGegen);
            z.ATorquotient = quotient(x.z.ATore, x.z.AGegen);
            tag.append(z);
        }
        r.tage.append(tag);
    }
    return r;
}

// ---- The table layer ----

namespace {

int intOf(const db::Statement& st, int i) {
    return int(st.value(i).toLongLong());
}

// A cached prepared statement of the connection, bound and read as plain numbers: the rows of
// the standings pass through here by the thousand.
class Roh {
public:
    explicit Roh(const QString& sql) : m_sql(sql), m_st(db::Connection::instance().acquireStatement(sql)) {}
    ~Roh() { db::Connection::instance().returnStatement(m_sql, m_st); }
    Roh(const Roh&) = delete;
    Roh& operator=(const Roh&) = delete;
    void bind(int i, int v) { sqlite3_bind_int(m_st, i, v); }
    void bind64(int i, qint64 v) { sqlite3_bind_int64(m_st, i, v); }
    void bind(int i, const std::optional<double>& v) {
        if (v)
            sqlite3_bind_double(m_st, i, *v);
        else
            sqlite3_bind_null(m_st, i);
    }
    bool step() {
        if (!sqlite3_stmt_readonly(m_st)) db::Connection::instance().countWrite();
        const int rc = sqlite3_step(m_st);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        db::Connection& c = db::Connection::instance();
        const QString engine = QString::fromUtf8(sqlite3_errmsg(c.handle()));
        sqlite3_reset(m_st);
        c.raiseText(rc, engine, m_sql);
    }
    void reset() { sqlite3_reset(m_st); }
    int col(int i) const { return sqlite3_column_int(m_st, i); }
    qint64 col64(int i) const { return sqlite3_column_int64(m_st, i); }

private:
    QString m_sql;
    sqlite3_stmt* m_st;
};

struct GespeicherteZeile {
    qint64 rowid = 0;
    TabellenZeile zeile;
};

} // namespace

QString VereineMitLeerenFeldern() {
    return QStringLiteral("AusserKon IS NULL OR Abzug IS NULL OR KorrTore IS NULL OR KorrGegen IS NULL");
}

void TabelleBerechnen(int PlanID, int von, int bis) {
    Sanduhr sanduhr;
    const QString sp = SpielplanVerz;
    db::Transaction tr({{sp, QStringLiteral("StVereine")},
                        {sp, QStringLiteral("PlanID")},
                        {sp, QStringLiteral("Spielplan")},
                        {sp, QStringLiteral("Tabellen")}});
    const QString stVereine = SqlTabelle(sp, QStringLiteral("StVereine"));
    const QString planTab = SqlTabelle(sp, QStringLiteral("PlanID"));
    const QString spielplan = SqlTabelle(sp, QStringLiteral("Spielplan"));
    const QString tabellen = SqlTabelle(sp, QStringLiteral("Tabellen"));
    auto& con = db::Connection::instance();

    // Rows of older versions, of every competition: empty flags and corrections count as none. A
    // partial index holds only such rows, so the statement reads nothing once they are filled.
    const QString leer = VereineMitLeerenFeldern();
    // Once per attachment: schema names are never reused, so a new one means a new attachment.
    static QSet<QString> indiziert;
    const QString schema = stVereine.section(QLatin1Char('.'), 0, 0);
    const QString schluessel = schema + QString::number(quintptr(con.handle()));
    if (!indiziert.contains(schluessel)) {
        con.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS %1.zLeereFelder ON %2 (PlanID) WHERE %3")
                     .arg(schema, db::quoteIdent(QStringLiteral("StVereine")), leer));
        indiziert.insert(schluessel);
    }
    con.exec(QStringLiteral("UPDATE %1 SET AusserKon = COALESCE(AusserKon, 0), Abzug = COALESCE(Abzug, 0), "
                            "KorrTore = COALESCE(KorrTore, 0), KorrGegen = COALESCE(KorrGegen, 0) WHERE %2")
                 .arg(stVereine, leer));

    TabellenEingabe e;
    e.Siegpunkte = 3;
    e.Tordifferenz = false;
    {
        db::Statement st(
            QStringLiteral("SELECT Dreipunkte, TorDifferenz FROM %1 WHERE IDNr = ?").arg(planTab), {PlanID});
        if (st.step()) {
            e.Siegpunkte = intOf(st, 0) ? 3 : 2;
            e.Tordifferenz = intOf(st, 1) != 0;
        }
    }
    {
        db::Statement st(
            QStringLiteral("SELECT StaffNr, StammNr, Name, AusserKon, Abzug, KorrTore, KorrGegen FROM %1 "
                           "WHERE PlanID = ? ORDER BY rowid")
                .arg(stVereine),
            {PlanID});
        while (st.step())
            e.vereine.append(Vereine{intOf(st, 0), intOf(st, 1), st.value(2).toString(), intOf(st, 3) != 0,
                                     intOf(st, 4), intOf(st, 5), intOf(st, 6)});
    }
    const int n = int(e.vereine.size());
    // The matches and the day before are read from the day the computation starts on.
    von = ersterTag(e.vereine, von);
    // Every match day of the plan keeps its rows, also the days of a plan saved incomplete that
    // hold no game yet; a game beyond the plan's days has its rows too.
    int m = 0;
    {
        db::Statement st(QStringLiteral("SELECT MAX(Spieltag) FROM %1 WHERE PlanID = ?").arg(spielplan),
                         {PlanID});
        if (st.step()) m = intOf(st, 0);
    }
    {
        db::Statement st(QStringLiteral("SELECT Spieltage, PlanTyp FROM %1 WHERE IDNr = ?").arg(planTab),
                         {PlanID});
        if (st.step() && st.value(1).toString() == QLatin1String("S")) m = std::max(m, intOf(st, 0));
    }

    // The stored rows, by day in LfdNr order.
    const auto& felder = tabellenZaehlerFelder();
    QStringList spalten;
    for (const auto& f : felder)
        spalten << QString::fromLatin1(f.name);
    QHash<int, QVector<GespeicherteZeile>> gespeichert;
    int anzahl = 0;
    {
        Roh st(QStringLiteral(
                   "SELECT rowid, Spieltag, Verein, Platz, %1 FROM %2 WHERE PlanID = ? ORDER BY LfdNr")
                   .arg(spalten.join(QStringLiteral(", ")), tabellen));
        st.bind(1, PlanID);
        while (st.step()) {
            GespeicherteZeile g;
            g.rowid = st.col64(0);
            g.zeile.Verein = st.col(2);
            g.zeile.Platz = st.col(3);
            for (int i = 0; i < felder.size(); ++i)
                g.zeile.z.*felder[i].member = st.col(4 + i);
            gespeichert[st.col(1)].append(g);
            ++anzahl;
        }
    }
    // The rows are built again when their number is wrong, and also when a day does not hold each
    // club once (the day after it would start from a wrong table).
    bool neuAufbauen = anzahl != n * m;
    for (int s = 1; s <= m && !neuAufbauen; ++s) {
        QSet<int> vereine;
        for (const GespeicherteZeile& g : gespeichert.value(s))
            if (g.zeile.Verein >= 1 && g.zeile.Verein <= n) vereine.insert(g.zeile.Verein);
        neuAufbauen = vereine.size() != n || gespeichert.value(s).size() != n;
    }
    if (neuAufbauen) von = 1;
    bis = std::min(bis, m);

    {
        Roh st(
            QStringLiteral("SELECT Spieltag, SpielNr, Verein1, Verein2, ToreV1, ToreV2, ToreV1Wert, "
                           "GToreV1Wert, ToreV2Wert, GToreV2Wert, PktV1, PktV2 FROM %1 "
                           "WHERE PlanID = ? AND Spieltag >= ? AND Spieltag <= ? ORDER BY Spieltag, Zaehler")
                .arg(spielplan));
        st.bind(1, PlanID);
        st.bind(2, std::max(von, 1));
        st.bind(3, bis);
        while (st.step()) {
            TabellenSpiel s;
            s.Spieltag = st.col(0);
            s.SpielNr = st.col(1);
            s.Verein1 = st.col(2);
            s.Verein2 = st.col(3);
            s.ToreV1 = st.col(4);
            s.ToreV2 = st.col(5);
            s.ToreV1Wert = st.col(6);
            s.GToreV1Wert = st.col(7);
            s.ToreV2Wert = st.col(8);
            s.GToreV2Wert = st.col(9);
            s.PktV1 = st.col(10);
            s.PktV2 = st.col(11);
            e.spiele.append(s);
        }
    }
    QVector<TabellenZeile> vortag;
    for (const GespeicherteZeile& g : gespeichert.value(von - 1))
        vortag.append(g.zeile);
    // Everything is computed before the first write, so bad data leaves the tables as they were.
    const TabellenErgebnis ergebnis = TabelleRechnen(e, von, bis, vortag);

    if (neuAufbauen) {
        con.exec(QStringLiteral("DELETE FROM %1 WHERE PlanID = ?").arg(tabellen), {PlanID});
        gespeichert.clear();
        QStringList nullen;
        for (int i = 0; i < felder.size(); ++i)
            nullen << QStringLiteral("0");
        Roh ins(QStringLiteral("INSERT INTO %1 (PlanID, Verein, Spieltag, Platz, PlatzVor, %2) "
                               "VALUES (?, ?, ?, ?, 0, %3)")
                    .arg(tabellen, spalten.join(QStringLiteral(", ")), nullen.join(QStringLiteral(", "))));
        for (int s = 1; s <= m; ++s)
            for (int u = 1; u <= n; ++u) {
                ins.reset();
                ins.bind(1, PlanID);
                ins.bind(2, u);
                ins.bind(3, s);
                ins.bind(4, u);
                ins.step();
                GespeicherteZeile g;
                g.rowid = sqlite3_last_insert_rowid(con.handle());
                gespeichert[s].append(g);
            }
    }

    QStringList sets = {QStringLiteral("Verein = ?"), QStringLiteral("Platz = ?"),
                        QStringLiteral("PlatzVor = ?")};
    for (const QString& s : spalten)
        sets << s + QStringLiteral(" = ?");
    // A quotient the rule gives no value for keeps the stored one.
    for (const char* q : {"GTorquotient", "HTorquotient", "ATorquotient"})
        sets << QStringLiteral("%1 = COALESCE(?, %1)").arg(QLatin1String(q));
    Roh upd(
        QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(tabellen, sets.join(QStringLiteral(", "))));
    for (int i = 0; i < ergebnis.tage.size(); ++i) {
        const int tag = ergebnis.von + i;
        const QVector<GespeicherteZeile>& zeilen = gespeichert.value(tag);
        const QVector<TabellenZeile>& werte = ergebnis.tage[i];
        for (int s = 0; s < zeilen.size() && s < werte.size(); ++s) {
            const TabellenZeile& z = werte[s];
            upd.reset();
            int k = 1;
            upd.bind(k++, z.Verein);
            upd.bind(k++, z.Platz);
            upd.bind(k++, z.PlatzVor);
            for (const auto& f : felder)
                upd.bind(k++, z.z.*f.member);
            for (const auto& q : {z.GTorquotient, z.HTorquotient, z.ATorquotient})
                upd.bind(k++, q);
            upd.bind64(k++, zeilen[s].rowid);
            upd.step();
        }
        // Let windows repaint every few days; user input waits until the computation is done.
        if (i % 8 == 7) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

    QVector<Vereine> offen;
    if (AktPlanID > 0) {
        db::Statement st(QStringLiteral("SELECT StaffNr, Abzug, KorrTore, KorrGegen FROM %1 WHERE PlanID = ?")
                             .arg(stVereine),
                         {AktPlanID});
        while (st.step()) {
            Vereine v;
            v.StaffNr = intOf(st, 0);
            v.Abzug = intOf(st, 1);
            v.KorrTore = intOf(st, 2);
            v.KorrGegen = intOf(st, 3);
            offen.append(v);
        }
    }
    tr.commit();
    for (const Vereine& v : offen) {
        if (v.StaffNr < 1 || v.StaffNr >= AktVereinListe.size()) continue;
        AktVereinListe[v.StaffNr].Abzug = v.Abzug;
        AktVereinListe[v.StaffNr].KorrTore = v.KorrTore;
        AktVereinListe[v.StaffNr].KorrGegen = v.KorrGegen;
    }
}

namespace {
const QString kPending = QString::fromLatin1(kNeuberechnungTabelle);
}

QPair<int, int> vorgemerkteBerechnung(int planId) {
    if (!db::tableExists(SpielplanVerz, kPending)) return {0, 0};
    db::Query q({{SpielplanVerz, kPending}},
                QStringLiteral("SELECT VonSpieltag, BisSpieltag FROM Neuberechnung WHERE PlanID = ?"),
                {planId});
    q.open();
    if (q.isEmpty()) return {0, 0};
    return {std::max(q.asInt(QStringLiteral("VonSpieltag")), 1), q.asInt(QStringLiteral("BisSpieltag"))};
}

void berechnungErledigt(int planId, int von, int bis) {
    const QPair<int, int> offen = vorgemerkteBerechnung(planId);
    if (offen.first <= 0 || von > offen.first || bis < offen.second) return;
    db::execSql({{SpielplanVerz, kPending}}, QStringLiteral("DELETE FROM Neuberechnung WHERE PlanID = ?"),
                {planId});
}

void berechnungVormerken(int planId, int von, int bis) {
    if (von <= 0 || !db::tableExists(SpielplanVerz, kPending)) return;
    bis = std::max(bis, von);
    const QPair<int, int> alt = vorgemerkteBerechnung(planId);
    if (alt.first > 0) {
        von = std::min(alt.first, von);
        bis = std::max(alt.second, bis);
    }
    db::execSql({{SpielplanVerz, kPending}}, QStringLiteral("DELETE FROM Neuberechnung WHERE PlanID = ?"),
                {planId});
    db::execSql(
        {{SpielplanVerz, kPending}},
        QStringLiteral("INSERT INTO Neuberechnung (PlanID, VonSpieltag, BisSpieltag) VALUES (?, ?, ?)"),
        {planId, von, bis});
}

QList<int> vorgemerkteNachholen(const std::function<void(int, int, int)>& rechner) {
    if (!db::tableExists(SpielplanVerz, kPending)) return {};
    QList<std::tuple<int, int, int>> offen;
    {
        db::Query q(
            {{SpielplanVerz, kPending}},
            QStringLiteral("SELECT PlanID, VonSpieltag, BisSpieltag FROM Neuberechnung ORDER BY PlanID"));
        q.open();
        for (; !q.eof(); q.next())
            offen.append({q.asInt(QStringLiteral("PlanID")),
                          std::max(q.asInt(QStringLiteral("VonSpieltag")), 1),
                          q.asInt(QStringLiteral("BisSpieltag"))});
    }
    QList<int> plaene;
    for (const auto& [plan, von, bis] : offen) {
        if (rechner)
            rechner(plan, von, std::max(von, bis));
        else
            TabelleBerechnen(plan, von, std::max(von, bis));
        berechnungErledigt(plan, von, std::max(von, bis));
        plaene << plan;
    }
    return plaene;
}

void vorgemerktBerechnen(int planId, int von, int bis) {
    TabelleBerechnen(planId, von, bis);
    berechnungErledigt(planId, von, bis);
}

QPair<int, int> tabelleVormerken(int planId, int von, int bis) {
    if (von <= 0) return {0, 0};
    // Every later day's row counts the days before it: all of them follow.
    db::Query q({{SpielplanVerz, QStringLiteral("Spielplan")}},
                QStringLiteral("SELECT MAX(Spieltag) AS Bis FROM Spielplan WHERE PlanID = ?"), {planId});
    q.open();
    bis = std::max({von, bis, q.asInt(QStringLiteral("Bis"))});
    berechnungVormerken(planId, von, bis);
    return {von, bis};
}

void tabelleRechnen(int planId, QPair<int, int> tage) {
    if (tage.first > 0) vorgemerktBerechnen(planId, tage.first, tage.second);
}
