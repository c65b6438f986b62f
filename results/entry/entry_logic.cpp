#include "results/entry/entry_logic.h"

#include "core/competition/game_row.h"
#include "core/competition/match_length.h"
#include "core/competition/report_goals.h"
#include "core/competition/standings.h"
#include "core/globals.h"
#include "platform/db/connection.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "platform/db/table_files.h"
#include "platform/db/transaction.h"

#include <QLocale>
#include <QSet>

#include <algorithm>

#include <algorithm>

#include <tuple>

namespace ergebnis {

namespace {

const QString kSpielplan = QStringLiteral("Spielplan");
const QString kNeuberechnung = QStringLiteral("Neuberechnung");
const QString kWertung = QStringLiteral("Wertung");

// The number in a box; an empty box gives `leer`. A text that is no whole number is the
// conversion error the user sees.
int zahlAus(const QString& text, int leer = 0) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return leer;
    bool ok = false;
    const int v = t.toInt(&ok);
    if (!ok) throw Umwandlungsfehler(text);
    return v;
}

} // namespace

Umwandlungsfehler::Umwandlungsfehler(const QString& text)
    : std::runtime_error(QStringLiteral("'%1' ist kein gültiger ganzzahliger Wert").arg(text).toStdString()),
      m_text(text) {}

bool ZeileKomplett(ZeilenBoxen& z) {
    const bool hX = istX(z.heim), gX = istX(z.gast);
    if (hX || gX) {
        if (hX && !gX) z.gast = QStringLiteral("0");
        if (gX && !hX) z.heim = QStringLiteral("0");
        z.hzHeim.clear();
        z.hzGast.clear();
        z.zusatz = kWertung;
        return true;
    }
    if (ausgOderVerl(z.heim)) {
        z.gast.clear();
        z.hzHeim.clear();
        z.hzGast.clear();
        return true;
    }
    if (!Zahl(z.heim) || !Zahl(z.gast)) return false;
    // Hidden half-time boxes hold the stored half-time score: not the user's entry.
    if (!z.halbzeit) return true;
    if (z.hzHeim.trimmed().isEmpty() && z.hzGast.trimmed().isEmpty()) return true;
    if (!Zahl(z.hzHeim) || !Zahl(z.hzGast)) return false;
    if (zahlAus(z.heim) < zahlAus(z.hzHeim)) z.hzHeim = z.heim;
    if (zahlAus(z.gast) < zahlAus(z.hzGast)) z.hzGast = z.gast;
    return true;
}

GezaehltesErgebnis gezaehltesErgebnis(int o1, int o2, int w) {
    GezaehltesErgebnis e;
    e.ToreV1 = o1;
    e.ToreV2 = o2;
    e.ToreV1Wert = e.GToreV2Wert = o1;
    e.ToreV2Wert = e.GToreV1Wert = o2;
    if (o1 >= 0 && o2 >= 0) {
        e.PktV1 = o1 > o2 ? w : (o1 == o2 ? 1 : 0);
        e.PktV2 = o2 > o1 ? w : (o1 == o2 ? 1 : 0);
    } else if (o1 == OhneErgebnisGewertet && o2 == 0) {
        e.PktV1 = w;
    } else if (o1 == 0 && o2 == OhneErgebnisGewertet) {
        e.PktV2 = w;
    }
    return e;
}

Felder spielFelder(ZeilenBoxen& z, int w) {
    Felder f;
    auto set = [&f](const char* name, const QVariant& v) { f.append({QString::fromLatin1(name), v}); };
    if (z.gewertet) {
        // The ruling owns the counted result; only the extra text and spectators follow the boxes.
        set("Zusatz", z.zusatz);
        set("Zuschauer", zahlAus(z.zuschauer));
        return f;
    }
    set("Zusatz", z.zusatz);
    set("ErgText", QString());
    if (!ZeileKomplett(z)) {
        for (const char* n : {"ToreV1", "ToreV2", "ToreV1Orig", "ToreV2Orig", "ToreV1Wert", "ToreV2Wert",
                              "GToreV1Wert", "GToreV2Wert", "ToreHzV1", "ToreHzV2"})
            set(n, KeinErgebnis);
        set("PktV1", 0);
        set("PktV2", 0);
        set("Ausg", false);
        return f;
    }
    int o1 = KeinErgebnis, o2 = KeinErgebnis;
    if (ausgOderVerl(z.heim)) {
        const bool ausg = z.heim == kAusg;
        z.gast.clear();
        z.hzHeim.clear();
        z.hzGast.clear();
        o1 = o2 = ausg ? Ausgefallen : Verlegt;
        set("Ausg", ausg);
        set("ToreHzV1", KeinErgebnis);
        set("ToreHzV2", KeinErgebnis);
    } else if (!istX(z.heim) && !istX(z.gast)) {
        o1 = zahlAus(z.heim);
        o2 = zahlAus(z.gast);
        // Shown half-time boxes left empty mean no half-time score, never the one stored before.
        // Hidden ones are decided by the writer (verborgeneStaende).
        if (z.halbzeit) {
            const bool hz = Zahl(z.hzHeim) && Zahl(z.hzGast);
            set("ToreHzV1", hz ? zahlAus(z.hzHeim) : KeinErgebnis);
            set("ToreHzV2", hz ? zahlAus(z.hzGast) : KeinErgebnis);
        }
        set("Ausg", false);
    } else {
        // ZeileKomplett made the other side "0" when only one side is "X".
        o1 = istX(z.heim) ? OhneErgebnisGewertet : 0;
        o2 = istX(z.gast) ? OhneErgebnisGewertet : 0;
        set("ToreHzV1", KeinErgebnis);
        set("ToreHzV2", KeinErgebnis);
        set("Ausg", false);
    }
    set("ErgText", Spielstand{o1, o2}.ergText());
    set("ToreV1Orig", o1);
    set("ToreV2Orig", o2);
    set("WertOpt", false);
    set("Zuschauer", zahlAus(z.zuschauer));
    const GezaehltesErgebnis e = gezaehltesErgebnis(o1, o2, w);
    set("ToreV1", e.ToreV1);
    set("ToreV2", e.ToreV2);
    set("ToreV1Wert", e.ToreV1Wert);
    set("GToreV1Wert", e.GToreV1Wert);
    set("ToreV2Wert", e.ToreV2Wert);
    set("GToreV2Wert", e.GToreV2Wert);
    set("PktV1", e.PktV1);
    set("PktV2", e.PktV2);
    set("Zusatz", z.zusatz);
    return f;
}

namespace {

// The game in the current row of a query or table, as the window shows it.
template <class Zeile> GespeichertesSpiel gespeichertesSpiel(const Zeile& q) {
    GespeichertesSpiel s;
    s.SpielNr = q.asInt(QStringLiteral("SpielNr"));
    s.Verein1 = q.asInt(QStringLiteral("Verein1"));
    s.Verein2 = q.asInt(QStringLiteral("Verein2"));
    const Spielstand stand = Spielstand::lesen(q);
    s.ToreV1 = stand.ToreV1;
    s.ToreV2 = stand.ToreV2;
    const Spielstand halbzeit = Spielstand::halbzeitLesen(q);
    s.ToreHzV1 = halbzeit.ToreV1;
    s.ToreHzV2 = halbzeit.ToreV2;
    const Spielstand neunzig = Spielstand::lesen(q, QStringLiteral("Tore90V1"), QStringLiteral("Tore90V2"));
    s.Tore90V1 = neunzig.ToreV1;
    s.Tore90V2 = neunzig.ToreV2;
    s.PktV1 = q.asInt(QStringLiteral("PktV1"));
    s.PktV2 = q.asInt(QStringLiteral("PktV2"));
    s.WertOpt = q.asBool(QStringLiteral("WertOpt"));
    s.Zusatz = q.asString(QStringLiteral("Zusatz"));
    s.Zuschauer = q.asInt(QStringLiteral("Zuschauer"));
    return s;
}

} // namespace

bool unveraendert(const ZeilenBoxen& z, const GespeichertesSpiel& g) {
    const ZeilenBoxen b = anzeigeBoxen(g);
    return z.spielNr == b.spielNr && z.heim == b.heim && z.gast == b.gast && z.zusatz == b.zusatz &&
           z.zuschauer == b.zuschauer && (!z.halbzeit || (z.hzHeim == b.hzHeim && z.hzGast == b.hzGast));
}

int spieltagSpeichern(int planId, int spieltag, QVector<ZeilenBoxen>& zeilen, int w,
                      QPair<int, int> berechnen, const QList<berichttore::Tor>& torWeg,
                      db::GuardedWrite* schreiben, const QSet<int>& nur) {
    // One transaction: a row that cannot be converted leaves the whole day as it was, and the
    // results never stand without the note that their standings are still to be computed.
    QList<db::TableRef> tabellen{{SpielplanVerz, kSpielplan}, {SpielplanVerz, kNeuberechnung}};
    if (!torWeg.isEmpty()) tabellen += berichttore::Tabellen();
    db::Transaction tr(tabellen);
    if (berechnen.first > 0) berechnungVormerken(planId, berechnen.first, berechnen.second);
    // Index and filter before opening: the cursor then never lists the games of other competitions.
    db::Table t(SpielplanVerz, kSpielplan);
    t.setIndex(QStringLiteral("IdxSpielNr"));
    t.setFilter({{QStringLiteral("PlanID"), db::Filter::Eq, planId},
                 {QStringLiteral("Spieltag"), db::Filter::Eq, spieltag}});
    t.open();
    const int anzahl = std::min<int>(t.recordCount(), int(zeilen.size()));
    int geschrieben = 0;
    for (int i = 0; i < anzahl; ++i) {
        ZeilenBoxen& z = zeilen[i];
        if (schreiben && !nur.contains(z.spielNr)) continue;
        if (!t.findKey({z.spielNr})) continue;
        // A row nobody typed into leaves its game as stored.
        if (unveraendert(z, gespeichertesSpiel(t))) continue;
        const Spielstand stand = Spielstand::lesen(t);
        if (!z.gewertet)
            z.zusatz =
                ergebnismarken::zusatzNachErgebnis(z.zusatz, stand.gewertet(), istX(z.heim) || istX(z.gast));
        Felder f = spielFelder(z, w);
        // The stored 90 minutes' score, and the half-time's behind hidden boxes, stay as far as they
        // fit the new result (the save asked before the others go); the hidden boxes hold it when
        // they are shown again.
        if (!z.gewertet) {
            const bool hz = verborgeneStaende(
                f, Spielstand::halbzeitLesen(t),
                Spielstand::lesen(t, QStringLiteral("Tore90V1"), QStringLiteral("Tore90V2")), z.zusatz);
            if (hz) {
                const int h1 = f[f.size() - 2].second.toInt(), h2 = f.last().second.toInt();
                z.hzHeim = h1 < 0 ? QString() : QString::number(h1);
                z.hzGast = h2 < 0 ? QString() : QString::number(h2);
            }
            z.zusatz = zusatzIn(f, z.zusatz);
        }
        if (schreiben) {
            db::RowValues werte;
            for (const auto& [name, value] : std::as_const(f))
                werte.insert(name, value);
            schreiben->change({z.spielNr}, werte);
            continue;
        }
        t.edit();
        for (const auto& [name, value] : f)
            t.setValue(name, value);
        t.post();
        ++geschrieben;
    }
    t.close();
    if (schreiben) {
        schreiben->run();
        geschrieben = int(schreiben->written().size());
        // What a changed result takes from its report goes only where the result was stored.
        QList<berichttore::Tor> weg;
        for (const berichttore::Tor& tor : torWeg)
            if (!schreiben->wasChangedMeanwhile({tor.spielNr})) weg << tor;
        berichttore::Entfernen(planId, weg);
        tr.commit();
        return geschrieben;
    }
    berichttore::Entfernen(planId, torWeg);
    tr.commit();
    return geschrieben;
}

QVector<GespeichertesSpiel> spieltagLaden(int planId, int spieltag) {
    db::Query q({{SpielplanVerz, kSpielplan}},
                QStringLiteral(
                    "SELECT * FROM Spielplan WHERE PlanID = ? AND Spieltag = ? ORDER BY Spieltag, SpielNr"),
                {planId, spieltag});
    q.open();
    QVector<GespeichertesSpiel> r;
    for (; !q.eof(); q.next())
        r.append(gespeichertesSpiel(q));
    return r;
}

ZeilenBoxen anzeigeBoxen(const GespeichertesSpiel& s) {
    ZeilenBoxen z;
    z.spielNr = s.SpielNr;
    z.zusatz = s.Zusatz;
    z.zuschauer = QString::number(s.Zuschauer);
    if (s.ToreV1 >= 0) {
        z.heim = QString::number(s.ToreV1);
        z.gast = QString::number(s.ToreV2);
        if (s.ToreHzV1 >= 0) {
            z.hzHeim = QString::number(s.ToreHzV1);
            z.hzGast = QString::number(s.ToreHzV2);
        }
    }
    if (s.ToreV1 == Ausgefallen) z.heim = kAusg;
    if (s.ToreV1 == Verlegt) z.heim = kVerl;
    if (s.ToreV1 == OhneErgebnisGewertet || s.ToreV2 == OhneErgebnisGewertet) {
        z.heim = z.gast = QStringLiteral("0");
        z.hzHeim.clear();
        z.hzGast.clear();
        if (s.ToreV1 == OhneErgebnisGewertet) z.heim = QStringLiteral("X");
        if (s.ToreV2 == OhneErgebnisGewertet) z.gast = QStringLiteral("X");
    }
    z.gewertet = s.WertOpt;
    if (s.WertOpt && s.PktV1 == 0 && s.PktV2 == 0) {
        z.heim = QStringLiteral("Wert.");
        z.gast.clear();
    }
    return z;
}

// After Nein to a question of the save the row goes back to the game as stored, its extra text
// included (a typed "X" brought "Wertung" with it); the half-time boxes stay as shown.
static void alsGespeichert(ZeilenBoxen& z, const GespeichertesSpiel& g) {
    const bool halbzeit = z.halbzeit;
    z = anzeigeBoxen(g);
    z.halbzeit = halbzeit;
}

QPair<int, int> ergebnisSpieltage(int planId) {
    db::Query q({{SpielplanVerz, kSpielplan}},
                QStringLiteral("SELECT MIN(Spieltag) AS Erster, MAX(Spieltag) AS Letzter FROM Spielplan "
                               "WHERE PlanID = ? AND ") +
                    GezaehltBedingung(),
                {planId});
    q.open();
    if (q.isEmpty() || q.isNull(QStringLiteral("Erster"))) return {0, 0};
    return {q.asInt(QStringLiteral("Erster")), q.asInt(QStringLiteral("Letzter"))};
}

QVector<SpieltagInfo> spieltagListe(int planId, int spieltage) {
    QVector<SpieltagInfo> liste(std::max(spieltage, 0) + 1);
    db::Query q({{SpielplanVerz, kSpielplan}, {SpielplanVerz, QStringLiteral("Termine")}},
                QStringLiteral("SELECT Spielplan.Spieltag AS Spieltag, Termine.Datum AS Datum, "
                               "Termine.spielfrei AS spielfrei, COUNT(*) AS MaxSpiele "
                               "FROM Spielplan INNER JOIN Termine ON Termine.PlanID = Spielplan.PlanID "
                               "AND Termine.Spieltag = Spielplan.Spieltag WHERE Spielplan.PlanID = ? "
                               "GROUP BY Spielplan.Spieltag, Termine.Datum, Termine.spielfrei "
                               "ORDER BY Spielplan.Spieltag"),
                {planId});
    q.open();
    const QLocale de(QLocale::German, QLocale::Germany);
    for (; !q.eof(); q.next()) {
        const int tag = q.asInt(QStringLiteral("Spieltag"));
        if (tag < 1 || tag > spieltage) continue;
        SpieltagInfo& e = liste[tag];
        e.spieltag = tag;
        e.spiele = q.asInt(QStringLiteral("MaxSpiele"));
        e.datum = q.asDouble(QStringLiteral("Datum")) > 0
                      ? de.toString(db::Table::dateOf(q.asDouble(QStringLiteral("Datum"))),
                                    QStringLiteral("dd.MM.yyyy"))
                      : QString();
        e.spielfrei = q.asString(QStringLiteral("spielfrei"));
    }
    return liste;
}

// ---- ErgebnisSitzung ---------------------------------------------------------------------

ErgebnisSitzung::ErgebnisSitzung(Rechner rechner) : m_rechner(std::move(rechner)) {}

void ErgebnisSitzung::rechnen(int a, int b) {
    if (m_rechner)
        m_rechner(AktPlanID, a, b);
    else
        TabelleBerechnen(AktPlanID, a, b);
    berechnungErledigt(AktPlanID, a, b);
}

bool ErgebnisSitzung::abzugVorhanden() {
    for (int i = 1; i <= AktVereine && i < AktVereinListe.size(); ++i)
        if (AktVereinListe[i].Abzug > 0) return true;
    return false;
}

void ErgebnisSitzung::initialisieren() {
    aktSpieltag = 1;
    speichernOffen = berechnenOffen = false;
    ErsterErgSpieltag = LetzterErgSpieltag = 1;
    const auto [erster, letzter] = ergebnisSpieltage(AktPlanID);
    if (erster > 0) {
        ErsterErgSpieltag = erster;
        LetzterErgSpieltag = letzter;
    }
    aktSpieltag = LetzterErgSpieltag;
    ErsterErgSpieltag = aktSpieltag;
    von = bis = aktSpieltag;
    db::Query q({{SpielplanVerz, QStringLiteral("PlanID")}},
                QStringLiteral("SELECT Dreipunkte FROM PlanID WHERE IDNr = ?"), {AktPlanID});
    q.open();
    if (!q.isEmpty()) siegpunkte = Siegpunkte(q.asBool(QStringLiteral("Dreipunkte")));
    // Results, rulings or deductions saved, standings never computed: the last run ended in
    // between. Every league's note is caught up, not only this one's.
    vorgemerkteNachholen(m_rechner);
}

namespace {
// The fields the results entry writes into a game: a save checks them against what was read.
QStringList geschriebeneFelder() {
    QStringList f;
    for (const char* n : {"Zusatz", "ErgText", "ToreV1", "ToreV2", "ToreV1Orig", "ToreV2Orig", "ToreV1Wert",
                          "ToreV2Wert", "GToreV1Wert", "GToreV2Wert", "ToreHzV1", "ToreHzV2", "Tore90V1",
                          "Tore90V2", "PktV1", "PktV2", "Ausg", "WertOpt", "Zuschauer"})
        f << QString::fromLatin1(n);
    return f;
}
// What the rows of a game show, as compared against what was read (the half-time only where shown).
bool gleicheEingabe(const ZeilenBoxen& a, const ZeilenBoxen& b) {
    return a.heim == b.heim && a.gast == b.gast && a.zusatz == b.zusatz && a.zuschauer == b.zuschauer &&
           (!a.halbzeit || (a.hzHeim == b.hzHeim && a.hzGast == b.hzGast));
}
// A stored game's result as the message names it: "1 : 1 (0 : 1), 120 Zuschauer", "kein Ergebnis".
QString standText(const db::RowValues& v) {
    const QString erg = v.value(QStringLiteral("ErgText")).toString();
    if (erg.isEmpty()) return QStringLiteral("kein Ergebnis");
    const QVariant h1 = v.value(QStringLiteral("ToreHzV1")), h2 = v.value(QStringLiteral("ToreHzV2"));
    QString t = erg;
    if (h1.isValid() && h2.isValid() && h1.toInt() >= 0 && h2.toInt() >= 0)
        t += QStringLiteral(" (%1 : %2)").arg(h1.toInt()).arg(h2.toInt());
    const QString zusatz = v.value(QStringLiteral("Zusatz")).toString().trimmed();
    if (!zusatz.isEmpty()) t += QLatin1Char(' ') + zusatz;
    if (const int z = v.value(QStringLiteral("Zuschauer")).toInt(); z > 0)
        t += QStringLiteral(", %1 Zuschauer").arg(z);
    return t;
}
} // namespace

QVector<GespeichertesSpiel> ErgebnisSitzung::tagLesen(int spieltag) {
    m_gelesen = db::RowsRead({SpielplanVerz, kSpielplan}, {QStringLiteral("SpielNr")}, geschriebeneFelder(),
                             QStringLiteral("PlanID = ? AND Spieltag = ?"), {AktPlanID, spieltag});
    const QVector<GespeichertesSpiel> spiele = spieltagLaden(AktPlanID, spieltag);
    m_gelesenBoxen.clear();
    for (const GespeichertesSpiel& g : spiele)
        if (!m_gelesenBoxen.contains(g.SpielNr)) m_gelesenBoxen.insert(g.SpielNr, anzeigeBoxen(g));
    m_gelesenTag = spieltag;
    return spiele;
}

bool ErgebnisSitzung::speichern(QVector<ZeilenBoxen>& zeilen) {
    m_anderswo.clear();
    if (LetzterErgSpieltag < aktSpieltag) {
        LetzterErgSpieltag = aktSpieltag;
        bis = aktSpieltag;
    }
    if (!speichernOffen) return false;
    // The names the rows show.
    const auto name = [](int staffNr) {
        return staffNr >= 0 && staffNr < AktVereinListe.size() ? AktVereinListe[staffNr].Name : QString();
    };
    // A result typed in part would be stored as no result: nothing is stored, the user completes it.
    for (int i = 0; i < zeilen.size(); ++i) {
        const ZeilenBoxen& z = zeilen[i];
        if (z.gewertet || z.spielNr <= 0) continue;
        const Luecke l = ergebnisLuecke(z.heim, z.gast, z.hzHeim, z.hzGast, z.halbzeit);
        if (!l) continue;
        QString heimVerein, gastVerein;
        for (const GespeichertesSpiel& g : spieltagLaden(AktPlanID, aktSpieltag))
            if (g.SpielNr == z.spielNr) {
                heimVerein = name(g.Verein1);
                gastVerein = name(g.Verein2);
            }
        if (unvollstaendig)
            unvollstaendig(i, l, lueckeText(l, heimVerein, gastVerein, z.heim, z.gast, z.hzHeim, z.hzGast));
        return false;
    }
    // Only the rows typed into since the day was read are written (all of them where the day was
    // not read through tagLesen).
    const bool gelesen = m_gelesenTag == aktSpieltag;
    QSet<int> nur;
    for (const ZeilenBoxen& z : std::as_const(zeilen)) {
        if (z.spielNr <= 0) continue;
        const auto it = m_gelesenBoxen.constFind(z.spielNr);
        if (!gelesen || it == m_gelesenBoxen.cend() || !gleicheEingabe(z, *it)) nur.insert(z.spielNr);
    }
    // Stored scores the boxes do not show that no longer fit a new final result: with `fragen`
    // named in the question, "Nein" keeps the stored result of those games; before that, extra
    // time after 90 minutes that decided the game goes, before its length is asked.
    const auto nebenstaendeFragen = [&](bool fragen) {
        QList<UnpassendesSpiel> unpassend;
        QSet<int> nummern;
        const QVector<GespeichertesSpiel> spiele = spieltagLaden(AktPlanID, aktSpieltag);
        for (ZeilenBoxen& z : zeilen) {
            if (z.gewertet || z.spielNr <= 0) continue;
            const auto g = std::find_if(spiele.cbegin(), spiele.cend(),
                                        [&z](const GespeichertesSpiel& s) { return s.SpielNr == z.spielNr; });
            if (g == spiele.cend() || !nur.contains(z.spielNr) || unveraendert(z, *g)) continue;
            ZeilenBoxen k = z;
            Felder f;
            try {
                f = spielFelder(k, siegpunkte);
            } catch (const Umwandlungsfehler&) {
                continue; // the save itself says so
            }
            const QString zusatz = ergebnismarken::zusatzNachErgebnis(
                k.zusatz, Spielstand{g->ToreV1, g->ToreV2}.gewertet(), istX(k.heim) || istX(k.gast));
            const Spielstand ende = endeIn(f, {});
            // Shown boxes give the half-time score of `f`, hidden ones leave the stored one.
            Spielstand gezeigt = z.halbzeit ? Spielstand{} : Spielstand{g->ToreHzV1, g->ToreHzV2};
            for (const auto& [feld, wert] : f) {
                if (feld == QLatin1String("ToreHzV1")) gezeigt.ToreV1 = wert.toInt();
                if (feld == QLatin1String("ToreHzV2")) gezeigt.ToreV2 = wert.toInt();
            }
            const Nebenstaende n =
                nebenstaende(ende, zusatz, gezeigt, z.halbzeit, {g->Tore90V1, g->Tore90V2});
            if (!n.unpassend.isEmpty()) {
                unpassend << UnpassendesSpiel{name(g->Verein1), name(g->Verein2), ende, n.unpassend};
                nummern.insert(z.spielNr);
            } else if (!fragen && n.zusatz != zusatz) {
                z.zusatz = n.zusatz;
            }
        }
        if (!fragen || unpassend.isEmpty() || (frage && frage(unpassendFrage(unpassend)))) return;
        for (ZeilenBoxen& z : zeilen)
            for (const GespeichertesSpiel& g : spiele)
                if (nummern.contains(z.spielNr) && g.SpielNr == z.spielNr) alsGespeichert(z, g);
    };
    nebenstaendeFragen(false);
    // Extra time added or taken away changes a game's length: the stored minutes of its report
    // follow in the same commit, after the question; "Nein" keeps the stored "Zusatz".
    QList<spieldauer::Aenderung> laengen;
    {
        QHash<int, QString> gespeichert, neu, behalten;
        for (const GespeichertesSpiel& g : spieltagLaden(AktPlanID, aktSpieltag))
            gespeichert.insert(g.SpielNr, g.Zusatz);
        for (const ZeilenBoxen& z : std::as_const(zeilen))
            if (nur.contains(z.spielNr) && gespeichert.contains(z.spielNr) &&
                z.zusatz != gespeichert.value(z.spielNr))
                neu.insert(z.spielNr, z.zusatz);
        laengen = spieldauer::ZusaetzeFragen(AktPlanID, neu, frage, &behalten);
        for (ZeilenBoxen& z : zeilen)
            if (behalten.contains(z.spielNr)) z.zusatz = behalten.value(z.spielNr);
    }
    // A result below the goals of its report: asked first, naming them; "Nein" keeps the stored
    // result of those games.
    QList<berichttore::Tor> torWeg;
    {
        QHash<int, QPair<int, int>> neu;
        for (const ZeilenBoxen& zeile : std::as_const(zeilen)) {
            if (zeile.gewertet || !nur.contains(zeile.spielNr)) continue;
            ZeilenBoxen z = zeile;
            try {
                QPair<int, int> tore{KeinErgebnis, KeinErgebnis};
                for (const auto& [name, wert] : spielFelder(z, siegpunkte)) {
                    if (name == QLatin1String("ToreV1")) tore.first = wert.toInt();
                    if (name == QLatin1String("ToreV2")) tore.second = wert.toInt();
                }
                neu.insert(z.spielNr, tore);
            } catch (const Umwandlungsfehler&) {
                // The save itself says so.
            }
        }
        QSet<int> behalten;
        torWeg = berichttore::Fragen(AktPlanID, neu, frage, &behalten);
        if (!behalten.isEmpty())
            for (const GespeichertesSpiel& g : spieltagLaden(AktPlanID, aktSpieltag))
                for (ZeilenBoxen& z : zeilen)
                    if (z.spielNr == g.SpielNr && behalten.contains(g.SpielNr)) alsGespeichert(z, g);
    }
    // A result cleared in a game with a report: asked first, naming the report; "Nein" keeps the
    // stored result of those games.
    QList<int> berichtWeg;
    {
        QHash<int, QPair<int, int>> neu;
        const QVector<GespeichertesSpiel> spiele = spieltagLaden(AktPlanID, aktSpieltag);
        for (const ZeilenBoxen& zeile : std::as_const(zeilen)) {
            if (zeile.gewertet) continue;
            const auto g = std::find_if(spiele.cbegin(), spiele.cend(), [&](const GespeichertesSpiel& s) {
                return s.SpielNr == zeile.spielNr;
            });
            if (g == spiele.cend() || !nur.contains(zeile.spielNr) || unveraendert(zeile, *g)) continue;
            ZeilenBoxen z = zeile;
            try {
                const Spielstand ende = endeIn(spielFelder(z, siegpunkte), {});
                neu.insert(z.spielNr, {ende.ToreV1, ende.ToreV2});
            } catch (const Umwandlungsfehler&) {
                // The save itself says so.
            }
        }
        QSet<int> behalten;
        berichtWeg = berichttore::BerichteFragen(AktPlanID, neu, frage, &behalten);
        for (ZeilenBoxen& z : zeilen)
            for (const GespeichertesSpiel& g : spiele)
                if (behalten.contains(z.spielNr) && g.SpielNr == z.spielNr) {
                    const bool halbzeit = z.halbzeit;
                    z = anzeigeBoxen(g);
                    z.halbzeit = halbzeit;
                }
    }
    nebenstaendeFragen(true);
    QList<db::TableRef> tabellen{{SpielplanVerz, kSpielplan}, {SpielplanVerz, kNeuberechnung}};
    if (!torWeg.isEmpty() || !berichtWeg.isEmpty())
        for (const db::TableRef& t : berichttore::Tabellen())
            if (!tabellen.contains(t)) tabellen << t;
    if (!laengen.isEmpty())
        for (const db::TableRef& t : spieldauer::Tabellen())
            if (!tabellen.contains(t)) tabellen << t;
    int erster = ErsterErgSpieltag;
    if (aktSpieltag < erster) erster = aktSpieltag;
    if (LetzterErgSpieltag < erster) erster = LetzterErgSpieltag;
    // Only once the day is committed: a failed write leaves it pending, as typed.
    auto gespeichert = [&](const QStringList& minutenFehler) {
        speichernOffen = false;
        ErsterErgSpieltag = erster;
        von = ErsterErgSpieltag;
        if (!minutenFehler.isEmpty() && warnung) warnung(spieldauer::Warnung(minutenFehler));
    };
    db::GuardedWrite schreiben(m_gelesen);
    db::GuardedWrite* pruefen = gelesen ? &schreiben : nullptr;
    // Games another copy changed meanwhile keep what it stored, and so do their report minutes.
    auto ohneGeaenderte = [&] {
        if (!pruefen) return;
        laengen.erase(std::remove_if(laengen.begin(), laengen.end(),
                                     [&](const spieldauer::Aenderung& l) {
                                         return schreiben.wasChangedMeanwhile({l.spielNr});
                                     }),
                      laengen.end());
        berichtWeg.erase(std::remove_if(berichtWeg.begin(), berichtWeg.end(),
                                        [&](int n) { return schreiben.wasChangedMeanwhile({n}); }),
                         berichtWeg.end());
    };
    // After the commit: what another copy changed is said, and the day is read again.
    auto gemeldet = [&] {
        if (!pruefen) return;
        if (!schreiben.changedMeanwhile().isEmpty()) {
            const auto name = [](int staffNr) {
                return staffNr >= 0 && staffNr < AktVereinListe.size() ? AktVereinListe[staffNr].Name
                                                                       : QString();
            };
            QHash<int, QPair<int, int>> vereine;
            for (const GespeichertesSpiel& g : spieltagLaden(AktPlanID, aktSpieltag))
                vereine.insert(g.SpielNr, {g.Verein1, g.Verein2});
            QList<QPair<QString, QString>> anders;
            for (const db::RowKey& k : schreiben.changedMeanwhile()) {
                const int n = k.value(0).toInt();
                anders.append({QStringLiteral("Das Spiel Nr. %1 (%2 - %3)")
                                   .arg(n)
                                   .arg(name(vereine.value(n).first), name(vereine.value(n).second)),
                               schreiben.now(k).isEmpty() ? QString() : standText(schreiben.now(k))});
            }
            QStringList gespeichert;
            for (const db::RowKey& k : schreiben.written())
                gespeichert << QStringLiteral("Spiel Nr. %1").arg(k.value(0).toInt());
            m_anderswo = db::changedMeanwhileMessage(anders, gespeichert);
        }
        tagLesen(aktSpieltag);
        if (!m_anderswo.isEmpty() && anderswoGeaendert) anderswoGeaendert(m_anderswo);
    };
    if (!berechnenOffen) {
        db::Transaction tr(tabellen);
        spieltagSpeichern(AktPlanID, aktSpieltag, zeilen, siegpunkte, {0, 0}, torWeg, pruefen, nur);
        ohneGeaenderte();
        berichttore::BerichteLoeschen(AktPlanID, berichtWeg);
        const QStringList minutenFehler = spieldauer::Neuberechnen(AktPlanID, laengen);
        tr.commit();
        gespeichert(minutenFehler);
        gemeldet();
        return false;
    }
    // The results and their standings in one commit. Where the standings cannot be computed, the
    // results are kept with the note of the range still to compute, which the next opening
    // computes.
    const int ab = abzugVorhanden() ? 1 : erster;
    for (const QString& t :
         {QStringLiteral("StVereine"), QStringLiteral("PlanID"), QStringLiteral("Tabellen")})
        if (!tabellen.contains(db::TableRef{SpielplanVerz, t})) tabellen << db::TableRef{SpielplanVerz, t};
    db::Transaction tr(tabellen);
    spieltagSpeichern(AktPlanID, aktSpieltag, zeilen, siegpunkte, {0, 0}, torWeg, pruefen, nur);
    ohneGeaenderte();
    berichttore::BerichteLoeschen(AktPlanID, berichtWeg);
    const QStringList minutenFehler = spieldauer::Neuberechnen(AktPlanID, laengen);
    // A note left before (a run that ended before its computation) is widened as ever: the days
    // after it wait for it too.
    if (vorgemerkteBerechnung(AktPlanID).first > 0) berechnungVormerken(AktPlanID, ab, bis);
    try {
        db::Transaction standings({{SpielplanVerz, QStringLiteral("StVereine")},
                                   {SpielplanVerz, QStringLiteral("PlanID")},
                                   {SpielplanVerz, QStringLiteral("Tabellen")}});
        rechnen(ab, bis);
        standings.commit();
    } catch (...) {
        // The computation's part is undone; the results are kept only while their transaction
        // still stands (a failing disk may have ended it).
        if (db::Connection::instance().transactionStands()) {
            berechnungVormerken(AktPlanID, ab, bis);
            tr.commit();
            gespeichert(minutenFehler);
            // What is stored now is what the next save checks against.
            if (pruefen) tagLesen(aktSpieltag);
        }
        throw;
    }
    tr.commit();
    gespeichert(minutenFehler);
    berechnenOffen = false;
    gemeldet();
    return true;
}

bool ErgebnisSitzung::offeneBerechnung() {
    if (!berechnenOffen) return false;
    rechnen(abzugVorhanden() ? 1 : von, bis);
    berechnenOffen = false;
    return true;
}

bool ErgebnisSitzung::tabelleBerechnen(QVector<ZeilenBoxen>& zeilen) {
    bool berechnet = false;
    if (speichernOffen) berechnet = speichern(zeilen);
    // A refused save leaves its scores to be computed once they are stored.
    if (speichernOffen) return berechnet;
    if (berechnenOffen) {
        rechnen(von, bis);
        berechnenOffen = false;
        berechnet = true;
    }
    return berechnet;
}

void ErgebnisSitzung::alleTabellenBerechnen(QVector<ZeilenBoxen>& zeilen) {
    if (speichernOffen) speichern(zeilen);
    if (speichernOffen) return;
    abDemErstenBerechnen();
}

void ErgebnisSitzung::abDemErstenBerechnen() {
    von = 1;
    bis = LetzterErgSpieltag;
    rechnen(1, LetzterErgSpieltag);
    berechnenOffen = false;
}

} // namespace ergebnis
