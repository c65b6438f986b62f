#include "cup/results/results_logic.h"

#include "core/competition/cup_cascade.h"
#include "core/competition/cup_rounds.h"
#include "core/competition/game_row.h"
#include "core/competition/match_length.h"
#include "core/competition/report_goals.h"
#include "core/competition/result_marks.h"
#include "core/competition/result_row.h"
#include "core/globals.h"
#include "cup/model/cup_print.h"
#include "platform/db/guarded_write.h"
#include "platform/db/sql.h"
#include "platform/db/transaction.h"
#include "platform/widgets/edits.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <climits>
#include <tuple>

namespace pokal {

namespace {
const QString kAusg = QStringLiteral("ausg.");
const QString kVerl = QStringLiteral("verl.");
const QString kH = QStringLiteral("H");
const QString kA = QStringLiteral("A");

using ergebnismarken::istX;
int zahl(const QString& s) {
    return s.trimmed().toInt();
}
void ergebnisLeeren(PokalSpiel& g) {
    g.ToreHeim.clear();
    g.ToreAusw.clear();
    g.Sieger.clear();
    g.ErgText.clear();
    g.Zusatz.clear();
    g.Tore90Heim.clear();
    g.Tore90Ausw.clear();
    g.ToreHzHeim.clear();
    g.ToreHzAusw.clear();
}
// Two final boxes that are level: equal numbers ("01" and "1") or equal texts.
bool gleich(const QString& h, const QString& a) {
    if (IstZahl(h) && IstZahl(a)) return zahl(h) == zahl(a);
    return h == a;
}
bool mitVerlaengerung(const QString& zusatz) {
    return zusatz.trimmed().compare(QLatin1String("n.V."), Qt::CaseInsensitive) == 0;
}
bool mitElfmetern(const QString& zusatz) {
    return zusatz.trimmed().compare(QLatin1String("n.E."), Qt::CaseInsensitive) == 0;
}
// A drawn cup game and "X : X" are refused: the result stored before stays.
bool abgelehnt(const PokalSpiel& g, const Speicherwerte& w) {
    const bool remis = w.mitErgebnis && w.ToreV1 >= 0 && w.ToreV2 >= 0 && w.ToreV1 == w.ToreV2 &&
                       IstZahl(g.ToreHeim) && IstZahl(g.ToreAusw);
    return remis || (istX(g.ToreHeim) && istX(g.ToreAusw));
}
// The boxes of a row show its game: the scores, the extra text, spectators only from 1 on.
void boxenZeigen(Zeile& z, const PokalSpiel& g) {
    z.box[EndeHeim] = g.ToreHeim;
    z.box[EndeAusw] = g.ToreAusw;
    z.box[ZusatzBox] = g.Zusatz;
    z.box[M90Heim] = g.Tore90Heim;
    z.box[M90Ausw] = g.Tore90Ausw;
    z.box[HzHeim] = g.ToreHzHeim;
    z.box[HzAusw] = g.ToreHzAusw;
    z.box[ZuschauerBox] = zahl(g.Zuschauer) >= 1 ? g.Zuschauer : QString();
}

// The shown 90-minute or half-time box of a row whose score does not fit the final result, by the
// rules every results writer keeps (ergebnis::nebenstaende, ergebnis::ergebnisLuecke), with the
// sentence for the status line; BoxAnzahl when all fit.
std::pair<QString, Box> unpassendeBox(const Zeile& z) {
    const QString* b = z.box;
    const auto stand = [b](Box h, Box a) {
        return IstZahl(b[h]) && IstZahl(b[a]) ? Spielstand{zahl(b[h]), zahl(b[a])}
                                              : Spielstand{ergebnis::KeinErgebnis, ergebnis::KeinErgebnis};
    };
    if (!IstZahl(b[EndeHeim]) || !IstZahl(b[EndeAusw])) return {QString(), BoxAnzahl};
    const Spielstand ende = stand(EndeHeim, EndeAusw), neunzig = stand(M90Heim, M90Ausw);
    const Spielstand kein{ergebnis::KeinErgebnis, ergebnis::KeinErgebnis};
    const auto satz = [&](const QString& was, const QString& wogegen) {
        return QStringLiteral(
                   "Bei Spiel Nr. %1 passt %2 nicht zum %3: nach 90 Minuten kann keine Mannschaft "
                   "mehr Tore haben als am Ende, zur Halbzeit nicht mehr als nach 90 Minuten, und nach "
                   "Verlängerung stand es nach 90 Minuten unentschieden. Korrigieren Sie den Wert; "
                   "bis dahin bleibt das gespeicherte Ergebnis des Spiels.")
            .arg(z.SpielNr)
            .arg(was, wogegen);
    };
    const ergebnis::Nebenstaende n = ergebnis::nebenstaende(ende, b[ZusatzBox], kein, true, neunzig);
    if (!n.unpassend.isEmpty())
        return {
            satz(n.unpassend.join(QStringLiteral(" und ")), QStringLiteral("Endergebnis ") + ende.ergText()),
            neunzig.ToreV2 > ende.ToreV2 && neunzig.ToreV1 <= ende.ToreV1 ? M90Ausw : M90Heim};
    // The half time lies under the 90 minutes, or without them under a final that is no shoot-out.
    const bool mit90 = neunzig.torergebnis();
    if (!mit90 && mitElfmetern(b[ZusatzBox])) return {QString(), BoxAnzahl};
    const ergebnis::Luecke l = ergebnis::ergebnisLuecke(
        b[mit90 ? M90Heim : EndeHeim], b[mit90 ? M90Ausw : EndeAusw], b[HzHeim], b[HzAusw], true);
    if (l.art != ergebnis::Luecke::HalbzeitUeberEnde) return {QString(), BoxAnzahl};
    return {satz(QStringLiteral("das Halbzeitergebnis ") + stand(HzHeim, HzAusw).ergText(),
                 mit90 ? QStringLiteral("Ergebnis nach 90 Minuten ") + neunzig.ergText()
                       : QStringLiteral("Endergebnis ") + ende.ergText()),
            l.heimFehlt ? HzHeim : HzAusw};
}
// The fields the window writes: a save checks them against what it read.
QStringList gespeicherteFelder() {
    return {QStringLiteral("ToreV1"),      QStringLiteral("ToreV2"),   QStringLiteral("ErgText"),
            QStringLiteral("Zusatz"),      QStringLiteral("Tore90V1"), QStringLiteral("Tore90V2"),
            QStringLiteral("ToreHzV1"),    QStringLiteral("ToreHzV2"), QStringLiteral("Zuschauer"),
            QStringLiteral("Verein1"),     QStringLiteral("Verein2"),  QStringLiteral("Verein1Stamm"),
            QStringLiteral("Verein2Stamm")};
}
// A game's stored result as the message names it: "2 : 1 n.V. (nach 90 Minuten 1 : 1, Halbzeit 0 : 1),
// 120 Zuschauer".
QString ergebnisText(const PokalSpiel& g) {
    if (g.ToreHeim.isEmpty() && g.ToreAusw.isEmpty()) return QStringLiteral("kein Ergebnis");
    QString t = g.ToreHeim + QStringLiteral(" : ") + g.ToreAusw;
    if (!g.Zusatz.trimmed().isEmpty()) t += QLatin1Char(' ') + g.Zusatz.trimmed();
    QStringList klammer;
    if (!g.Tore90Heim.isEmpty() && !g.Zusatz.trimmed().isEmpty())
        klammer << QStringLiteral("nach 90 Minuten ") + g.Tore90Heim + QStringLiteral(" : ") + g.Tore90Ausw;
    if (!g.ToreHzHeim.isEmpty())
        klammer << QStringLiteral("Halbzeit ") + g.ToreHzHeim + QStringLiteral(" : ") + g.ToreHzAusw;
    if (!klammer.isEmpty()) t += QStringLiteral(" (") + klammer.join(QStringLiteral(", ")) + QLatin1Char(')');
    if (zahl(g.Zuschauer) > 0) t += QStringLiteral(", %1 Zuschauer").arg(zahl(g.Zuschauer));
    return t;
}

} // namespace

Speicherwerte SpeicherwerteVon(const PokalSpiel& s) {
    Speicherwerte w;
    const QString& h = s.ToreHeim;
    const QString& a = s.ToreAusw;
    if (istX(h) || istX(a)) {
        if (istX(h)) {
            w.ToreV1 = -7;
            w.ToreV2 = 0;
        }
        if (istX(a)) {
            w.ToreV1 = 0;
            w.ToreV2 = -7;
        }
    } else if (IstZahl(h) && IstZahl(a)) {
        w.ToreV1 = zahl(h);
        w.ToreV2 = zahl(a);
    } else if (h == kAusg) {
        w.ToreV1 = w.ToreV2 = -5;
    } else if (h == kVerl) {
        w.ToreV1 = w.ToreV2 = -3;
    } else {
        return w;
    }
    w.mitErgebnis = true;
    w.ErgText = Spielstand{w.ToreV1, w.ToreV2}.ergText();
    w.Zusatz = s.Zusatz;
    if (IstZahl(s.Tore90Heim) && IstZahl(s.Tore90Ausw)) {
        w.Tore90V1 = zahl(s.Tore90Heim);
        w.Tore90V2 = zahl(s.Tore90Ausw);
    }
    if (IstZahl(s.ToreHzHeim) && IstZahl(s.ToreHzAusw)) {
        w.ToreHzV1 = zahl(s.ToreHzHeim);
        w.ToreHzV2 = zahl(s.ToreHzAusw);
    }
    w.Zuschauer = s.Zuschauer.trimmed().isEmpty() ? 0 : zahl(s.Zuschauer);
    return w;
}

void ErgebnisLogik::merken() {
    m_gespeichert = m_g;
}

void ErgebnisLogik::Oeffnen() {
    TempLoeschen();
    m_maxSpiele = 0;
    m_markiert = 0;
    m_runde = ersteRunde();
    m_aktSpiel = 0;
    m_g = SpieleLesen(AktPlanID);
    m_paarungWeg.clear();
    m_eingegeben.clear();
    merken();
    m_gelesen = db::RowsRead({SpielplanVerz, QStringLiteral("Spielplan")}, {QStringLiteral("SpielNr")},
                             gespeicherteFelder(), QStringLiteral("PlanID = ?"), {AktPlanID});
    // Nothing typed yet: carrying fills waiting slots and removes nothing.
    SiegerUebertragen();
    m_runden = RundenLesen(AktPlanID, AktSpieltage, AktVereine);
    m_freiGespeichert.clear();
    for (const Runden& r : std::as_const(m_runden))
        m_freiGespeichert << r.Spielfrei;
    m_maxSpiele = MaxSpiele(m_runden);
    if (rundenZahl() >= 1) RundeAnzeigen();
}

void ErgebnisLogik::RundeAnzeigen() {
    const int r = m_runde;
    if (r < 1 || r > rundenZahl()) return;
    const Runden& rd = m_runden[r];
    m_rundenTitel = Rundenname(rd.Name, r);
    m_titel = AktStaffelname + QStringLiteral(" - ") + m_rundenTitel;
    m_aktSpiel = 0;
    m_markiert = 0;
    m_zeilen.clear();
    m_genannt.clear();
    for (const PokalSpiel& g : m_g) {
        if (g.Runde != r) continue;
        Zeile z;
        z.SpielNr = g.SpielNr;
        z.Heim = g.Heim;
        z.Ausw = g.Ausw;
        boxenZeigen(z, g);
        auto verein = [](const QString& t) { return !t.isEmpty() && !t.startsWith(kSieger.trimmed()); };
        z.Frei = verein(g.Heim) && verein(g.Ausw);
        m_zeilen.append(z);
    }
    if (r < rundenZahl()) RundeUebertragen(r);
    PokalErgebnisseAuswerten();
    SpielfreiErmitteln(r);
    m_poolZeile = QStringLiteral("Freilos oder noch im Wettbewerb: ") + m_runden[r].Spielfrei;
    // A bye text stored by an earlier pairing or before a club was renamed is not rewritten
    // unasked: it is named, and goes with the next store of a result.
    const QString gespeichert = r < m_freiGespeichert.size() ? m_freiGespeichert[r] : QString();
    if (gespeichert != m_runden[r].Spielfrei && meldung)
        meldung(
            (m_gesagt.isEmpty() ? QString() : m_gesagt + QLatin1Char(' ')) +
            QStringLiteral("Die für \"%1\" gespeicherte Liste der spielfreien Vereine passt nicht zu den "
                           "Spielen; unter den Spielen steht, wer danach spielfrei oder noch im Wettbewerb "
                           "ist. Die gespeicherte Liste wird erneuert, sobald Sie ein Ergebnis speichern.")
                .arg(m_rundenTitel));
}

void ErgebnisLogik::leeren(Zeile& z, PokalSpiel& g) {
    for (Box b : {EndeAusw, ZusatzBox, M90Heim, M90Ausw, HzHeim, HzAusw})
        z.box[b].clear();
    g.Sieger.clear();
    g.ToreAusw.clear();
    g.Zusatz.clear();
    g.Tore90Heim.clear();
    g.Tore90Ausw.clear();
    g.ToreHzHeim.clear();
    g.ToreHzAusw.clear();
    g.ErgText.clear();
}

void ErgebnisLogik::PokalErgebnisseAuswerten() {
    m_warnung = false;
    m_falsch = {-1, BoxAnzahl};
    QStringList entfernt, saetze;
    const auto pruefen = [&](Zeile& z, PokalSpiel& g) {
        QString* b = z.box;
        const bool x = istX(b[EndeHeim]) || istX(b[EndeAusw]);
        bool halb = false;
        // A result the user emptied takes the rest of the game with it; otherwise the 90-minute
        // score would become the final result again.
        if (b[EndeHeim].isEmpty() && b[EndeAusw].isEmpty() && !g.ToreHeim.isEmpty() && !g.ToreAusw.isEmpty())
            leeren(z, g);
        // 1. Half a final result is not a result.
        if (!x && (IstZahl(b[EndeHeim]) != IstZahl(b[EndeAusw]))) {
            b[EndeHeim].clear();
            leeren(z, g);
            halb = true;
        }
        // A green-table decision is "X" against 0, whatever the other box was given.
        if (istX(b[EndeHeim]) != istX(b[EndeAusw]))
            b[istX(b[EndeHeim]) ? EndeAusw : EndeHeim] = QStringLiteral("0");
        // 2.
        g.ToreHeim = b[EndeHeim];
        g.ToreAusw = b[EndeAusw];
        g.Zuschauer = b[ZuschauerBox];
        // 3. A cancelled or postponed game has nothing else.
        if (b[EndeHeim] == kAusg || b[EndeHeim] == kVerl) leeren(z, g);
        // 4. Half a 90-minute or half-time result.
        if (b[M90Heim].isEmpty() != b[M90Ausw].isEmpty()) {
            b[M90Heim].clear();
            b[M90Ausw].clear();
            g.Tore90Heim.clear();
            g.Tore90Ausw.clear();
            halb = true;
        }
        if (b[HzHeim].isEmpty() != b[HzAusw].isEmpty()) {
            b[HzHeim].clear();
            b[HzAusw].clear();
            g.ToreHzHeim.clear();
            g.ToreHzAusw.clear();
            halb = true;
        }
        // 5. A 90-minute result that is not a draw fills an empty final result; a final result
        // the user typed stays as typed.
        if (b[EndeHeim].isEmpty() && b[EndeAusw].isEmpty() && !gleich(b[M90Heim], b[M90Ausw])) {
            b[EndeHeim] = b[M90Heim];
            b[EndeAusw] = b[M90Ausw];
            g.ToreHeim = b[EndeHeim];
            g.ToreAusw = b[EndeAusw];
            b[ZusatzBox].clear();
            g.Zusatz.clear();
        }
        // 6. No later score without the one it belongs to; one above it is refused below.
        auto ohneFrueheren = [&halb](QString& spaet, const QString& frueh) {
            if (!frueh.isEmpty()) return;
            if (!spaet.isEmpty()) halb = true;
            spaet.clear();
        };
        auto stand = [b](Box h, Box a) { return b[h] + QStringLiteral(" : ") + b[a]; };
        // The final of a shoot-out may hold the penalties alone, and a green-table "X" is no
        // score: their 90 minutes stand on their own, only without a final result there are none.
        if (mitElfmetern(b[ZusatzBox]) || istX(b[EndeHeim]) || istX(b[EndeAusw])) {
            for (Box m : {M90Heim, M90Ausw})
                if (b[m == M90Heim ? EndeHeim : EndeAusw].isEmpty()) {
                    if (!b[m].isEmpty()) halb = true;
                    b[m].clear();
                }
        } else if (!mitVerlaengerung(b[ZusatzBox]) && IstZahl(b[EndeHeim]) && IstZahl(b[EndeAusw]) &&
                   IstZahl(b[M90Heim]) && IstZahl(b[M90Ausw]) &&
                   (zahl(b[M90Heim]) != zahl(b[EndeHeim]) || zahl(b[M90Ausw]) != zahl(b[EndeAusw]))) {
            // Without extra time the 90 minutes are the final result.
            b[M90Heim] = b[EndeHeim];
            b[M90Ausw] = b[EndeAusw];
            saetze << QStringLiteral(
                          "Das Ergebnis nach 90 Minuten von Spiel Nr. %1 wurde dem Endergebnis "
                          "angeglichen (jetzt %2): ohne \"n.V.\" oder \"n.E.\" ist es das Endergebnis.")
                          .arg(z.SpielNr)
                          .arg(stand(M90Heim, M90Ausw));
        } else {
            ohneFrueheren(b[M90Heim], b[EndeHeim]);
            ohneFrueheren(b[M90Ausw], b[EndeAusw]);
        }
        ohneFrueheren(b[HzHeim], b[M90Heim]);
        ohneFrueheren(b[HzAusw], b[M90Ausw]);
        // A shown 90-minute or half-time score that does not fit the final result is the user's to
        // correct: it is refused where it stands, and the game keeps its stored result.
        if (const auto falsch =
                m_eingegeben.contains(z.SpielNr) ? unpassendeBox(z) : std::pair{QString(), BoxAnzahl};
            falsch.second != BoxAnzahl) {
            saetze << falsch.first;
            if (m_falsch.first < 0) m_falsch = {int(&z - m_zeilen.data()), falsch.second};
            if (halb) entfernt << QString::number(z.SpielNr);
            if (const PokalSpiel* s = m_gespeichert.spiel(z.SpielNr)) {
                g.ToreHeim = s->ToreHeim;
                g.ToreAusw = s->ToreAusw;
                g.Sieger = s->Sieger;
                g.ErgText = s->ErgText;
                g.Zusatz = s->Zusatz;
                g.Tore90Heim = s->Tore90Heim;
                g.Tore90Ausw = s->Tore90Ausw;
                g.ToreHzHeim = s->ToreHzHeim;
                g.ToreHzAusw = s->ToreHzAusw;
            }
            z.HeimRot = g.Sieger == kH;
            z.AuswRot = g.Sieger == kA;
            return;
        }
        if (halb) entfernt << QString::number(z.SpielNr);
        const bool xh = istX(b[EndeHeim]), xa = istX(b[EndeAusw]);
        // 7. No result.
        if (!(IstZahl(b[EndeHeim]) && IstZahl(b[EndeAusw])) && !xh && !xa) {
            z.HeimRot = z.AuswRot = false;
            g.Sieger.clear();
            g.ErgText.clear();
            g.Zusatz.clear();
            g.Tore90Heim.clear();
            g.Tore90Ausw.clear();
            g.ToreHzHeim.clear();
            g.ToreHzAusw.clear();
            return;
        }
        // 8.
        g.ErgText = b[EndeHeim] + QStringLiteral(" : ") + b[EndeAusw];
        // 9.
        const bool remis = gleich(b[EndeHeim], b[EndeAusw]);
        if (remis) {
            m_warnung = true;
            m_warnungText = QStringLiteral("Ein Pokalspiel kann nicht unentschieden enden. Ändern Sie Ihre "
                                           "Eingabe bei Spiel Nr. ") +
                            QString::number(z.SpielNr);
        }
        // 10.
        QString sieger;
        if (IstZahl(b[EndeHeim]) && IstZahl(b[EndeAusw])) {
            if (zahl(b[EndeHeim]) > zahl(b[EndeAusw])) sieger = kH;
            if (zahl(b[EndeAusw]) > zahl(b[EndeHeim])) sieger = kA;
        }
        if (xh) sieger = kH;
        if (xa) sieger = kA;
        if (remis) sieger.clear();
        g.Sieger = sieger;
        z.HeimRot = sieger == kH;
        z.AuswRot = sieger == kA;
        // 11. The "Wertung" of a stored "X" goes once a result replaces it.
        if (const PokalSpiel* s = m_gespeichert.spiel(z.SpielNr))
            b[ZusatzBox] = ergebnismarken::zusatzNachErgebnis(
                b[ZusatzBox], istX(s->ToreHeim) || istX(s->ToreAusw), xh || xa);
        // Extra time after 90 minutes that decided the game goes, as in every writer.
        if (IstZahl(b[EndeHeim]) && IstZahl(b[EndeAusw]) && IstZahl(b[M90Heim]) && IstZahl(b[M90Ausw]))
            b[ZusatzBox] = ergebnis::zusatzNachNeunzig({zahl(b[EndeHeim]), zahl(b[EndeAusw])}, b[ZusatzBox],
                                                       {zahl(b[M90Heim]), zahl(b[M90Ausw])});
        g.Zusatz = b[ZusatzBox];
        g.Tore90Heim = b[M90Heim];
        g.Tore90Ausw = b[M90Ausw];
        g.ToreHzHeim = b[HzHeim];
        g.ToreHzAusw = b[HzAusw];
    };
    for (Zeile& z : m_zeilen) {
        PokalSpiel* gp = m_g.spiel(z.SpielNr);
        if (!gp) continue;
        PokalSpiel& g = *gp;
        if (m_eingegeben.contains(z.SpielNr)) {
            pruefen(z, g);
            continue;
        }
        // A game nothing was typed into stays as stored. Where its stored values are such as the
        // rules above would not take from the keys (a folder of an earlier version, an import),
        // they are shown and kept as stored and named once; they change when the user changes
        // the game.
        const Zeile vorher = z;
        const PokalSpiel gVorher = g;
        const qsizetype s0 = saetze.size(), e0 = entfernt.size();
        pruefen(z, g);
        bool gleichGeblieben = true;
        for (int k = 0; k < BoxAnzahl; ++k)
            gleichGeblieben = gleichGeblieben && z.box[k] == vorher.box[k];
        if (gleichGeblieben) continue;
        for (int k = 0; k < BoxAnzahl; ++k)
            z.box[k] = vorher.box[k];
        g = gVorher;
        z.HeimRot = g.Sieger == kH;
        z.AuswRot = g.Sieger == kA;
        saetze.resize(s0);
        entfernt.resize(e0);
        if (m_genannt.contains(z.SpielNr)) continue;
        m_genannt.insert(z.SpielNr);
        const auto stand = [&z](Box h, Box a) {
            return z.box[h].isEmpty() && z.box[a].isEmpty() ? QString()
                                                            : z.box[h] + QStringLiteral(" : ") + z.box[a];
        };
        QStringList werte;
        for (const auto& [name, h, a] : {std::tuple{QStringLiteral("Endergebnis "), EndeHeim, EndeAusw},
                                         std::tuple{QStringLiteral("nach 90 Minuten "), M90Heim, M90Ausw},
                                         std::tuple{QStringLiteral("zur Halbzeit "), HzHeim, HzAusw}})
            if (const QString t = stand(h, a); !t.isEmpty()) werte << name + t;
        if (!z.box[ZusatzBox].trimmed().isEmpty()) werte << z.box[ZusatzBox].trimmed();
        saetze << QStringLiteral(
                      "Spiel Nr. %1 ist so gespeichert, wie es sich hier nicht eingeben lässt (%2). "
                      "Es bleibt so gespeichert, bis Sie seine Ergebnisse ändern.")
                      .arg(z.SpielNr)
                      .arg(werte.join(QStringLiteral(", ")));
    }
    if (!entfernt.isEmpty())
        saetze.prepend(
            QStringLiteral("Unvollständige Eingaben bei Spiel Nr. %1 wurden entfernt: ein Ergebnis "
                           "braucht die Tore beider Mannschaften.")
                .arg(entfernt.join(QStringLiteral(", "))));
    m_gesagt = saetze.join(QLatin1Char(' '));
    if (!saetze.isEmpty() && meldung) meldung(m_gesagt);
    if (m_falsch.first >= 0 && zeigen) zeigen(m_falsch.first, m_falsch.second);
}

void ErgebnisLogik::setBox(int i, Box b, const QString& text) {
    if (i < 0 || i >= m_zeilen.size() || m_zeilen[i].box[b] == text) return;
    m_zeilen[i].box[b] = text;
    m_eingegeben.insert(m_zeilen[i].SpielNr);
}

void ErgebnisLogik::Taste(int i, Box b, QChar& c) {
    if (i < 0 || i >= m_zeilen.size()) {
        c = QChar();
        return;
    }
    if (i + 1 != m_aktSpiel) PokalErgebnisseAuswerten();
    m_aktSpiel = i + 1;
    Zeile& z = m_zeilen[i];
    PokalSpiel* g = m_g.spiel(z.SpielNr);
    if (b == ZuschauerBox) {
        if (!(c == QChar(8) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')))) c = QChar();
        return;
    }
    const QChar k = c.toUpper();
    // A letter that fills the game's boxes is input to the game; a digit is, once it stands in the
    // box (setBox).
    if (b == ZusatzBox ? k == QLatin1Char('E') || k == QLatin1Char('V')
                       : k == QLatin1Char('A') || k == QLatin1Char('V') || k == QLatin1Char('X'))
        m_eingegeben.insert(z.SpielNr);
    if (b == ZusatzBox) {
        if (k == QLatin1Char('E'))
            z.box[ZusatzBox] = QStringLiteral("n.E.");
        else if (k == QLatin1Char('V'))
            z.box[ZusatzBox] = QStringLiteral("n.V.");
        if (c != QChar(8)) c = QChar();
        return;
    }
    const bool ziffer = c == QChar(8) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
    // The 0 against an "X" is part of the decision, not a score of its own.
    if (ziffer && (b == EndeHeim || b == EndeAusw) && istX(z.box[b == EndeHeim ? EndeAusw : EndeHeim]) &&
        !istX(z.box[b])) {
        c = QChar();
        if (meldung)
            meldung(
                QStringLiteral("Spiel Nr. %1 ist am grünen Tisch gewertet (%2 : %3); die Gegenseite behält "
                               "die 0. Für ein Ergebnis überschreiben Sie zuerst das \"X\".")
                    .arg(z.SpielNr)
                    .arg(z.box[EndeHeim], z.box[EndeAusw]));
        return;
    }
    if (ziffer) return;
    c = QChar();
    const bool torBox = b != EndeHeim && b != EndeAusw;
    if (k == QLatin1Char('A') || k == QLatin1Char('V')) {
        z.box[EndeHeim] = k == QLatin1Char('A') ? kAusg : kVerl;
        if (g)
            leeren(z, *g);
        else
            for (Box x : {EndeAusw, ZusatzBox, M90Heim, M90Ausw, HzHeim, HzAusw})
                z.box[x].clear();
        if (torBox && meldung)
            meldung(
                QStringLiteral("Spiel Nr. %1 ist jetzt %2; die übrigen Felder des Spiels wurden geleert.")
                    .arg(z.SpielNr)
                    .arg(k == QLatin1Char('A') ? QStringLiteral("ausgefallen") : QStringLiteral("verlegt")));
    } else if (k == QLatin1Char('X')) {
        const bool auswaerts = b == EndeAusw;
        z.box[EndeHeim] = auswaerts ? QStringLiteral("0") : QStringLiteral("X");
        z.box[EndeAusw] = auswaerts ? QStringLiteral("X") : QStringLiteral("0");
        if (torBox && meldung)
            meldung(
                QStringLiteral("Spiel Nr. %1 wurde für die Heimmannschaft gewertet (X : 0).").arg(z.SpielNr));
    }
}

bool ErgebnisLogik::EinfuegenPruefen(Box b, const QString& eingefuegt, const QString& danach) {
    static const QRegularExpression ziffern(QStringLiteral("^[0-9]+$"));
    const QString t = eingefuegt.trimmed();
    bool gut = false;
    QString regel;
    if (b == ZuschauerBox) {
        gut = ziffern.match(danach).hasMatch() && danach.size() <= ziffernGrenze(b);
        regel = QStringLiteral("nur eine Zahl mit höchstens sechs Ziffern");
    } else if (b == ZusatzBox) {
        gut = t.compare(QLatin1String("e"), Qt::CaseInsensitive) == 0 ||
              t.compare(QLatin1String("v"), Qt::CaseInsensitive) == 0 || mitVerlaengerung(t) ||
              mitElfmetern(t);
        regel = QStringLiteral("nur \"n.V.\" oder \"n.E.\" (Tasten \"V\" und \"E\")");
    } else {
        gut = (ziffern.match(danach).hasMatch() && danach.size() <= ziffernGrenze(b)) ||
              (t.size() == 1 && QStringLiteral("AVX").contains(t.at(0).toUpper()));
        regel = QStringLiteral(
            "nur Tore mit höchstens drei Ziffern oder einen der Buchstaben \"A\", \"V\", \"X\"");
    }
    if (!gut && meldung) meldung(widgets::pasteRefusedText(eingefuegt, regel));
    return gut;
}

void ErgebnisLogik::Betreten(int i, Box b) {
    if (b != EndeHeim) return;
    if (i + 1 != m_aktSpiel) PokalErgebnisseAuswerten();
    m_aktSpiel = i + 1;
}

void ErgebnisLogik::EndeVerlassen(int i) {
    if (i < 0 || i >= m_zeilen.size()) return;
    Zeile& z = m_zeilen[i];
    const QString& h = z.box[EndeHeim];
    const QString& a = z.box[EndeAusw];
    const bool xh = istX(h), xa = istX(a);
    if ((!IstZahl(h) || !IstZahl(a)) && !xh && !xa) {
        z.HeimRot = z.AuswRot = false;
        // A result emptied in both boxes takes its 90 minutes and half time with it at once, as
        // it is stored.
        if (h.isEmpty() && a.isEmpty()) PokalErgebnisseAuswerten();
        return;
    }
    z.HeimRot = z.AuswRot = false;
    if (IstZahl(h) && IstZahl(a)) {
        z.HeimRot = zahl(h) > zahl(a);
        z.AuswRot = zahl(a) > zahl(h);
    }
    if (xh) {
        z.HeimRot = true;
        z.AuswRot = false;
    }
    if (xa) {
        z.HeimRot = false;
        z.AuswRot = true;
    }
    if (gleich(h, a)) z.HeimRot = z.AuswRot = false;
    PokalErgebnisseAuswerten();
}

void ErgebnisLogik::Markieren(int spielNr) {
    m_markiert = m_markiert == spielNr ? 0 : spielNr;
}

void ErgebnisLogik::navigieren(int ziel) {
    if (m_aktSpiel > 0) EndeVerlassen(m_aktSpiel - 1);
    // The boxes are what counts, also when no box was left.
    PokalErgebnisseAuswerten();
    SiegerUebertragen();
    if (ziel != m_runde && ziel >= 1 && ziel <= rundenZahl()) {
        m_runde = ziel;
        RundeAnzeigen();
    }
}

void ErgebnisLogik::ErsteRunde() {
    navigieren(m_runde >= 2 ? 1 : m_runde);
}
void ErgebnisLogik::RundeZurueck() {
    navigieren(m_runde >= 2 ? m_runde - 1 : m_runde);
}
void ErgebnisLogik::RundeVor() {
    navigieren(m_runde < rundenZahl() ? m_runde + 1 : m_runde);
}
void ErgebnisLogik::LetzteRunde() {
    navigieren(m_runde < rundenZahl() ? rundenZahl() : m_runde);
}
void ErgebnisLogik::RundeWaehlen(int r) {
    if (r < 1 || r > rundenZahl()) return;
    m_runde = r;
    RundeAnzeigen();
}
void ErgebnisLogik::RundeGewaehlt(int r) {
    if (r < 1 || r > rundenZahl()) return;
    navigieren(r);
}
void ErgebnisLogik::RundeAuffrischen() {
    navigieren(m_runde);
    RundeAnzeigen();
}

void ErgebnisLogik::SiegerUebertragen() {
    // A final result with one side missing is no result, unless the game was cancelled or postponed.
    for (Zeile& z : m_zeilen) {
        if ((z.box[EndeHeim].isEmpty() || z.box[EndeAusw].isEmpty()) && z.box[EndeHeim] != kAusg &&
            z.box[EndeHeim] != kVerl) {
            z.box[EndeHeim].clear();
            z.box[EndeAusw].clear();
            if (PokalSpiel* g = m_g.spiel(z.SpielNr)) {
                g->ToreHeim.clear();
                g->ToreAusw.clear();
                g->Sieger.clear();
                g->ErgText.clear();
            }
        }
    }
    uebertragen(0, true);
}

void ErgebnisLogik::RundeUebertragen(int r) {
    uebertragen(r, false);
}

void ErgebnisLogik::zurueck(int n) {
    PokalSpiel* g = m_g.spiel(n);
    const PokalSpiel* alt = m_gespeichert.spiel(n);
    if (!g || !alt) return;
    g->ToreHeim = alt->ToreHeim;
    g->ToreAusw = alt->ToreAusw;
    g->Sieger = alt->Sieger;
    g->ErgText = alt->ErgText;
    g->Zusatz = alt->Zusatz;
    g->Tore90Heim = alt->Tore90Heim;
    g->Tore90Ausw = alt->Tore90Ausw;
    g->ToreHzHeim = alt->ToreHzHeim;
    g->ToreHzAusw = alt->ToreHzAusw;
    for (Zeile& z : m_zeilen) {
        if (z.SpielNr != n) continue;
        boxenZeigen(z, *g);
        z.HeimRot = g->Sieger == kH;
        z.AuswRot = g->Sieger == kA;
    }
}

bool ErgebnisLogik::kaskade() {
    // The stored games, as the window holds their clubs, against the results typed since.
    const QSet<int> mitBericht = SpieleMitBericht(AktPlanID);
    pokalfolge::Spiele vorher;
    QHash<int, QPair<int, int>> neu;
    for (const PokalSpiel& g : std::as_const(m_g)) {
        pokalfolge::Spiel s;
        s.SpielNr = g.SpielNr;
        s.Runde = g.Runde;
        s.Verein1 = g.Verein1;
        s.Verein2 = g.Verein2;
        s.Verein1Stamm = g.Verein1Stamm;
        s.Verein2Stamm = g.Verein2Stamm;
        s.PokalHeim = g.PokalHeim;
        s.PokalAusw = g.PokalAusw;
        s.Heim = g.Heim;
        s.Ausw = g.Ausw;
        s.Bericht = mitBericht.contains(g.SpielNr) && !m_paarungWeg.contains(g.SpielNr);
        const Speicherwerte jetzt = SpeicherwerteVon(g);
        const PokalSpiel* alt = m_gespeichert.spiel(g.SpielNr);
        const Speicherwerte bisher = alt ? SpeicherwerteVon(*alt) : jetzt;
        s.ToreV1 = bisher.ToreV1;
        s.ToreV2 = bisher.ToreV2;
        vorher.insert(s.SpielNr, s);
        // A drawn entry is refused when stored: the later game keeps what the stored result gave it.
        if (abgelehnt(g, jetzt)) continue;
        if (jetzt.ToreV1 != bisher.ToreV1 || jetzt.ToreV2 != bisher.ToreV2)
            neu.insert(g.SpielNr, {jetzt.ToreV1, jetzt.ToreV2});
    }
    const pokalfolge::Folge f = pokalfolge::Berechnen(vorher, neu);
    if (!f.weg.isEmpty() && (!frage || !frage(pokalfolge::Frage(f)))) {
        // Nein: the games that caused it go back to what was stored.
        for (int n : f.ursachen)
            zurueck(n);
        return false;
    }
    for (int n : f.paarung) {
        PokalSpiel* g = m_g.spiel(n);
        const pokalfolge::Spiel s = f.nachher.value(n);
        if (!g) continue;
        g->Verein1 = s.Verein1;
        g->Verein2 = s.Verein2;
        g->Verein1Stamm = s.Verein1Stamm;
        g->Verein2Stamm = s.Verein2Stamm;
        g->Heim = s.Heim;
        g->Ausw = s.Ausw;
    }
    for (int n : f.weg) {
        if (PokalSpiel* g = m_g.spiel(n)) ergebnisLeeren(*g);
        m_paarungWeg.insert(n);
        for (Zeile& z : m_zeilen)
            if (z.SpielNr == n)
                for (Box b : {EndeHeim, EndeAusw, ZusatzBox, M90Heim, M90Ausw, HzHeim, HzAusw})
                    z.box[b].clear();
    }
    return true;
}

void ErgebnisLogik::uebertragen(int nurRunde, bool mitKaskade) {
    // What a changed result takes with it goes through the cup's cascade and its question; after
    // Nein the games that caused it are as stored again, and the cascade finds nothing to take.
    if (mitKaskade && !kaskade()) kaskade();
    // A decided game's winner fills the slots still waiting for it; a slot that holds a club stays.
    const QHash<int, QList<int>> spaeter = Folgespiele(m_g);
    for (int d = 0; d < m_g.anzahl(); ++d) {
        const PokalSpiel D = m_g[d];
        if (nurRunde > 0 && D.Runde != nurRunde) continue;
        const auto it = spaeter.constFind(D.SpielNr);
        if (it == spaeter.cend() || D.ToreHeim.isEmpty() || D.ToreAusw.isEmpty() || D.Sieger.isEmpty())
            continue;
        const bool h = D.Sieger == kH;
        for (int li : *it) {
            PokalSpiel& L = m_g[li];
            if (L.PokalHeim == D.SpielNr && L.Verein1 == 0) {
                L.Heim = h ? D.Heim : D.Ausw;
                L.Verein1 = h ? D.Verein1 : D.Verein2;
                L.Verein1Stamm = h ? D.Verein1Stamm : D.Verein2Stamm;
            }
            if (L.PokalAusw == D.SpielNr && L.Verein2 == 0) {
                L.Ausw = h ? D.Heim : D.Ausw;
                L.Verein2 = h ? D.Verein1 : D.Verein2;
                L.Verein2Stamm = h ? D.Verein1Stamm : D.Verein2Stamm;
            }
        }
    }
    // The rows of the shown round follow their games.
    for (Zeile& z : m_zeilen) {
        const PokalSpiel* g = m_g.spiel(z.SpielNr);
        if (!g) continue;
        z.Heim = g->Heim;
        z.Ausw = g->Ausw;
    }
}

void ErgebnisLogik::SpielfreiErmitteln(int r) {
    if (r < 1 || r > rundenZahl()) return;
    const QVector<PoolZeile> p = Pool(m_g, m_runden, r, LetzteGeplanteRunde(m_g, rundenZahl()));
    if (r == m_runde) m_pool = p;
    m_runden[r].Spielfrei = PoolText(p);
}

QList<int> ErgebnisLogik::PokalErgebnisseSpeichern() {
    QList<int> verweigert;
    QList<db::TableRef> tabellen{{SpielplanVerz, QStringLiteral("Spielplan")},
                                 {SpielplanVerz, QStringLiteral("Termine")},
                                 {SpielplanVerz, QStringLiteral("PSpielFrei")}};
    for (const QString& t : BerichtTabellen())
        tabellen.append({SpielplanVerz, t});
    for (const db::TableRef& t : spieldauer::Tabellen())
        if (!tabellen.contains(t)) tabellen.append(t);
    const bool mitSpielen = m_runde >= 1 && m_runde <= rundenZahl() && m_runden[m_runde].Spiele > 0;
    QList<spieldauer::Aenderung> laengen;
    QList<berichttore::Tor> torWeg;
    QList<int> berichtWeg;
    if (mitSpielen) {
        PokalErgebnisseAuswerten();
        // No club stays in a later game that did not win the earlier one.
        SiegerUebertragen();
        // Extra time added or removed changes the game's length: the stored minutes of its report
        // follow, after the question, asked before the tables are locked; No keeps the stored
        // "Zusatz".
        QHash<int, QString> zusaetze, behalten;
        for (const PokalSpiel& g : std::as_const(m_g)) {
            const Speicherwerte w = SpeicherwerteVon(g);
            if (!abgelehnt(g, w)) zusaetze.insert(g.SpielNr, w.Zusatz);
        }
        laengen = spieldauer::ZusaetzeFragen(AktPlanID, zusaetze, frage, &behalten);
        for (auto it = behalten.cbegin(); it != behalten.cend(); ++it)
            if (PokalSpiel* g = m_g.spiel(it.key())) {
                g->Zusatz = it.value();
                for (Zeile& z : m_zeilen)
                    if (z.SpielNr == it.key()) z.box[ZusatzBox] = g->Zusatz;
            }
        // A result below the goals of its report: asked first, naming them; Nein keeps the stored
        // result of those games.
        QHash<int, QPair<int, int>> neu;
        for (const PokalSpiel& g : std::as_const(m_g)) {
            const Speicherwerte w = SpeicherwerteVon(g);
            if (!abgelehnt(g, w)) neu.insert(g.SpielNr, {w.ToreV1, w.ToreV2});
        }
        QSet<int> bleibt;
        torWeg = berichttore::Fragen(AktPlanID, neu, frage, &bleibt);
        for (int n : std::as_const(bleibt))
            zurueck(n);
        // A result cleared in a game with a report: asked first, naming the report; Nein keeps the
        // stored result of those games.
        // Games the cascade took the clubs of lose their reports with it, asked there.
        for (int n : std::as_const(bleibt))
            neu.remove(n);
        for (int n : std::as_const(m_paarungWeg))
            neu.remove(n);
        bleibt.clear();
        berichtWeg = berichttore::BerichteFragen(AktPlanID, neu, frage, &bleibt);
        for (int n : std::as_const(bleibt))
            zurueck(n);
    }
    db::Transaction tr(tabellen);
    // Games that lost their clubs lose their match reports, and the byes follow the games.
    if (!mitSpielen) {
        for (int n : std::as_const(m_paarungWeg))
            BerichtZeilenLoeschen(AktPlanID, n);
        if (!m_paarungWeg.isEmpty()) freiloseSpeichern();
        tr.commit();
        m_paarungWeg.clear();
        return verweigert;
    }
    // Only what was typed here (and what the cup's rules derive from it) is written, each game
    // only while it still holds what this window read; a winner carried into a waiting slot only
    // while the slot still waits.
    db::GuardedWrite schreiben(m_gelesen);
    QHash<int, QList<int>> quellen; // game -> the games whose winners it takes
    for (const PokalSpiel& g : std::as_const(m_g)) {
        const PokalSpiel* alt = m_gespeichert.spiel(g.SpielNr);
        if (!alt) continue;
        const Speicherwerte w = SpeicherwerteVon(g);
        const Speicherwerte b = SpeicherwerteVon(*alt);
        db::RowValues werte;
        auto wenn = [&werte](const char* f, const QVariant& neu, const QVariant& bisher) {
            if (neu != bisher) werte.insert(QString::fromLatin1(f), neu);
        };
        auto tor = [](int t) { return QVariant(t); };
        if (abgelehnt(g, w)) {
            // Not stored: the result stored before stays, as the message says.
            verweigert << g.SpielNr;
        } else {
            wenn("ToreV1", tor(w.ToreV1), tor(b.ToreV1));
            wenn("ToreV2", tor(w.ToreV2), tor(b.ToreV2));
            wenn("ErgText", w.ErgText, b.ErgText);
            wenn("Zusatz", w.Zusatz, b.Zusatz);
            wenn("Tore90V1", tor(w.Tore90V1), tor(b.Tore90V1));
            wenn("Tore90V2", tor(w.Tore90V2), tor(b.Tore90V2));
            wenn("ToreHzV1", tor(w.ToreHzV1), tor(b.ToreHzV1));
            wenn("ToreHzV2", tor(w.ToreHzV2), tor(b.ToreHzV2));
            if (w.mitErgebnis)
                wenn("Zuschauer", w.Zuschauer, b.mitErgebnis ? b.Zuschauer : zahl(alt->Zuschauer));
        }
        // A slot that waited and now holds the winner is carried; any other change of a slot
        // follows a result typed here.
        for (int seite = 0; seite < 2; ++seite) {
            const int v = seite ? g.Verein2 : g.Verein1, vs = seite ? g.Verein2Stamm : g.Verein1Stamm;
            const int av = seite ? alt->Verein2 : alt->Verein1,
                      avs = seite ? alt->Verein2Stamm : alt->Verein1Stamm;
            if (v == av && vs == avs) continue;
            const QString fv = seite ? QStringLiteral("Verein2") : QStringLiteral("Verein1");
            if (av == 0 && v != 0)
                quellen[g.SpielNr] << (seite ? g.PokalAusw : g.PokalHeim);
            else {
                werte.insert(fv, v);
                werte.insert(fv + QStringLiteral("Stamm"), vs);
            }
        }
        schreiben.change({g.SpielNr}, werte);
    }
    schreiben.run();
    const auto geaendert = [&schreiben](int n) { return schreiben.wasChangedMeanwhile({n}); };
    db::GuardedWrite tragen(m_gelesen);
    for (auto it = quellen.cbegin(); it != quellen.cend(); ++it) {
        const PokalSpiel* g = m_g.spiel(it.key());
        if (!g || geaendert(g->SpielNr)) continue;
        for (int q : it.value()) {
            if (geaendert(q)) continue;
            const bool heim = g->PokalHeim == q;
            const QString fv = heim ? QStringLiteral("Verein1") : QStringLiteral("Verein2");
            tragen.fillIf({g->SpielNr}, {{fv, 0}},
                          {{fv, heim ? g->Verein1 : g->Verein2},
                           {fv + QStringLiteral("Stamm"), heim ? g->Verein1Stamm : g->Verein2Stamm}});
        }
    }
    tragen.run();
    // Games that lost their clubs lose their match reports; what a changed result takes from its
    // report goes only where the result was stored.
    for (int n : std::as_const(m_paarungWeg))
        if (!geaendert(n)) BerichtZeilenLoeschen(AktPlanID, n);
    torWeg.erase(std::remove_if(torWeg.begin(), torWeg.end(),
                                [&](const berichttore::Tor& t) { return geaendert(t.spielNr); }),
                 torWeg.end());
    laengen.erase(std::remove_if(laengen.begin(), laengen.end(),
                                 [&](const spieldauer::Aenderung& l) { return geaendert(l.spielNr); }),
                  laengen.end());
    berichttore::Entfernen(AktPlanID, torWeg);
    berichttore::BerichteLoeschen(AktPlanID, berichtWeg);
    const QStringList minutenFehler = spieldauer::Neuberechnen(AktPlanID, laengen);
    // The byes follow the games as stored now, once this save stored any.
    if (!schreiben.written().isEmpty() || !quellen.isEmpty() || !m_paarungWeg.isEmpty()) freiloseSpeichern();
    tr.commit();
    m_paarungWeg.clear();
    m_eingegeben.clear();
    if (!minutenFehler.isEmpty() && minutenWarnung) minutenWarnung(spieldauer::Warnung(minutenFehler));
    // The window shows what the table holds, as opening it again reads it ("02" typed is 2
    // stored); a refused game keeps what was typed.
    const Spiele gelesen = SpieleLesen(AktPlanID);
    const Spiele getippt = m_g;
    m_g = gelesen;
    merken();
    m_gelesen.read();
    for (int n : std::as_const(verweigert)) {
        PokalSpiel* g = m_g.spiel(n);
        const PokalSpiel* t = getippt.spiel(n);
        if (!g || !t) continue;
        g->ToreHeim = t->ToreHeim;
        g->ToreAusw = t->ToreAusw;
        g->Sieger = t->Sieger;
        g->ErgText = t->ErgText;
        g->Zusatz = t->Zusatz;
        g->Tore90Heim = t->Tore90Heim;
        g->Tore90Ausw = t->Tore90Ausw;
        g->ToreHzHeim = t->ToreHzHeim;
        g->ToreHzAusw = t->ToreHzAusw;
        g->Zuschauer = t->Zuschauer;
    }
    for (Zeile& z : m_zeilen)
        if (const PokalSpiel* g = m_g.spiel(z.SpielNr)) {
            z.Heim = g->Heim;
            z.Ausw = g->Ausw;
            boxenZeigen(z, *g);
            z.HeimRot = g->Sieger == kH;
            z.AuswRot = g->Sieger == kA;
        }
    if (!schreiben.changedMeanwhile().isEmpty()) {
        QList<QPair<QString, QString>> anders;
        for (const db::RowKey& k : schreiben.changedMeanwhile()) {
            const int n = k.value(0).toInt();
            const PokalSpiel* g = m_g.spiel(n);
            const PokalSpiel* t = getippt.spiel(n);
            anders.append({QStringLiteral("Das Spiel Nr. %1 (%2 - %3)")
                               .arg(n)
                               .arg(t ? t->Heim : QString(), t ? t->Ausw : QString()),
                           g ? ergebnisText(*g) : QString()});
        }
        QStringList gespeichert;
        for (const db::RowKey& k : schreiben.written())
            gespeichert << QStringLiteral("Spiel Nr. %1").arg(k.value(0).toInt());
        m_anderswo = db::changedMeanwhileMessage(anders, gespeichert);
        if (anderswoGeaendert) anderswoGeaendert(m_anderswo);
    } else {
        m_anderswo.clear();
    }
    return verweigert;
}

void ErgebnisLogik::freiloseSpeichern() {
    const Spiele gespeichert = SpieleLesen(AktPlanID);
    const int lgr = LetzteGeplanteRunde(gespeichert, rundenZahl());
    for (int r = 1; r <= rundenZahl(); ++r) {
        const QVector<PoolZeile> p = Pool(gespeichert, m_runden, r, lgr);
        m_runden[r].Spielfrei = PoolText(p);
        FreiloseSpeichern(AktPlanID, r, p);
        m_freiGespeichert.resize(qMax(m_freiGespeichert.size(), qsizetype(r + 1)));
        m_freiGespeichert[r] = m_runden[r].Spielfrei;
    }
}

void ErgebnisLogik::TempFuellen() {
    TempSchreiben(DruckZeilen(m_g, m_runden, true));
}

bool ErgebnisLogik::Drucken(const ui::Asker& fragen, QObject* owner) {
    TempFuellen();
    return PErgebnisseDrucken(fragen, QStringLiteral("Ergebnisse"), owner);
}

} // namespace pokal
